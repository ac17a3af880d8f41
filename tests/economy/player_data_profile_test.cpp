/*
 * Covers the profile layer on top of the player data manager: the starting skill it grants when
 * created, and the coin and key wallet. A wallet change stores the new balance, may raise the
 * top-bar event and leaves one trace entry, and the wallet fixture captures the last two for
 * comparison with the store. The remaining tests look at the order of storing and raising, at sums
 * beyond the int range and at a wallet without listeners.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/player_data_fixture.hpp"
#include "economy/profile.hpp"
#include "game/trace.hpp"

namespace vexaroo {
namespace {

using testing::PlayerDataTest;

TEST_F(PlayerDataTest, FreshInstallOwnsAndEquipsTheFirstSkillOnly) {
    // Creating the profile is the whole action: its constructor writes the skill keys checked
    // below.
    Profile profile(*data);
    EXPECT_EQ(store->GetInt("DataTypeSkinSKILL0"), 1);
    EXPECT_EQ(store->GetInt("DataEquipSkinSKILL"), 0);
    EXPECT_EQ(data->GetIdEquipSkin(TypeEquipment::SKIN), -1);
    EXPECT_EQ(data->GetIdEquipSkin(TypeEquipment::HAT), -1);
    EXPECT_EQ(data->GetIdEquipSkin(TypeEquipment::PET), -1);
    EXPECT_EQ(profile.GetGold(), 0);
    EXPECT_EQ(profile.GetKey(), 0);
}

TEST_F(PlayerDataTest, ProfileCreationKeepsAnExistingPlayersSkillChoice) {
    struct Case {
        int unlocked0;  // -1: absent
        int equipped;   // -2: absent
        int expectedEquipped;
    };
    const Case cases[] = {
        {1, 2, 2},    // the player moved on to skill 2: stays
        {1, -1, 0},   // owned but nothing equipped: the first skill goes back on
        {1, -2, 0},   // owned, equip key lost
        {0, 3, 0},    // flag lost: unlocking re-equips the first skill, as every unlock does
        {-1, -2, 0},  // fresh install
    };
    for (const Case& c : cases) {
        store->DeleteAll();
        if (c.unlocked0 >= 0) store->SetInt("DataTypeSkinSKILL0", c.unlocked0);
        // -1 is written as a real "nothing equipped" value, while -2 skips the write, so a present
        // and an absent key are both covered.
        if (c.equipped >= -1) store->SetInt("DataEquipSkinSKILL", c.equipped);
        Profile profile(*data);
        EXPECT_TRUE(data->GetUnlockSkin(TypeEquipment::SKILL, 0));
        EXPECT_EQ(data->GetIdEquipSkin(TypeEquipment::SKILL), c.expectedEquipped)
            << c.unlocked0 << "/" << c.equipped;
    }
}

class WalletTest : public PlayerDataTest {
protected:
    void SetUp() override {
        // The sink is shared by the whole program and captures this fixture, so TearDown has to
        // clear it before the fixture is destroyed.
        Trace::SetSink([this](const nlohmann::json& e) {
            if (e.value("event", "") == "wallet") traced.push_back(e);
        });
        data->actionUITop.Subscribe([this](TypeItem item) { raised.push_back(item); });
    }
    void TearDown() override { Trace::ClearSink(); }

    // Built from the manager that the base constructor has already created, and before SetUp runs,
    // so the writes of the starting skill reach neither recorder.
    Profile profile{*data};
    std::vector<TypeItem> raised;
    std::vector<nlohmann::json> traced;
};

TEST_F(WalletTest, ChangesStoreTheNewBalanceAndOnlySomeTellTheTopBar) {
    struct Step {
        bool gold;
        int amount;
        int expectedBalance;
        std::vector<TypeItem> expectedRaised;
    };
    // Balances carry over from step to step, separately for coins and keys: coins go 0, 100, 70,
    // 70, -30 and keys 3, 4, 3, 3.
    const Step steps[] = {
        {false, 3, 3, {}},                    // a chest's worth of keys: no top-bar event
        {false, 1, 4, {TypeItem::Key}},       // exactly one key
        {false, -1, 3, {}},                   // spending a key
        {false, 0, 3, {}},
        {true, 100, 100, {TypeItem::Coin}},   // every coin change, whatever the amount
        {true, -30, 70, {TypeItem::Coin}},
        {true, 0, 70, {TypeItem::Coin}},
        {true, -100, -30, {TypeItem::Coin}},  // no bound: callers check the balance
    };
    for (const Step& s : steps) {
        raised.clear();
        traced.clear();
        if (s.gold)
            profile.AddGold(s.amount, "test_source");
        else
            profile.AddKey(s.amount, "test_source");
        const char* item = s.gold ? "Coin" : "Key";
        EXPECT_EQ(store->GetInt(s.gold ? "GOLD" : "KEY"), s.expectedBalance) << item << " " << s.amount;
        EXPECT_EQ(raised, s.expectedRaised) << item << " " << s.amount;
        // One entry is expected even for steps that raise nothing or change nothing; the check is
        // fatal because traced[0] is read next.
        ASSERT_EQ(traced.size(), 1u) << item << " " << s.amount;
        EXPECT_EQ(traced[0]["item"], item);
        EXPECT_EQ(traced[0]["amount"], s.amount);
        EXPECT_EQ(traced[0]["balance"], s.expectedBalance);
        EXPECT_EQ(traced[0]["source"], "test_source");
    }
    // The source names where the change came from in the trace and must not end up as a store key.
    EXPECT_FALSE(store->HasKey("test_source"));
    EXPECT_EQ(profile.GetGold(), -30);
    EXPECT_EQ(profile.GetKey(), 3);
}

TEST_F(WalletTest, TopBarSeesTheNewBalanceWhenItHears) {
    int seen = -1;
    // Reads the balance from inside the event, so the value has to be stored before listeners are
    // called; the other order would show 0.
    data->actionUITop.Subscribe([&](TypeItem) { seen = profile.GetGold(); });
    profile.AddGold(25, "gift_box");
    EXPECT_EQ(seen, 25);
}

TEST_F(WalletTest, HugeSumsClampInsteadOfWrapping) {
    // Five below the top, so adding 100 would overflow an int; the sum stops at INT_MAX, and the
    // key case does the same at the lower end.
    data->SetGold(INT_MAX - 5);
    profile.AddGold(100, "test");
    EXPECT_EQ(profile.GetGold(), INT_MAX);
    data->SetKey(INT_MIN + 1);
    profile.AddKey(-10, "test");
    EXPECT_EQ(profile.GetKey(), INT_MIN);
}

TEST_F(PlayerDataTest, WalletWithNoListenersStillStores) {
    // This fixture is the plain one, so nothing is subscribed when the event is raised.
    Profile profile(*data);
    profile.AddGold(10, "x");
    profile.AddKey(1, "x");
    EXPECT_EQ(data->GetGold(), 10);
    EXPECT_EQ(data->GetKey(), 1);
}

}  // namespace
}  // namespace vexaroo
