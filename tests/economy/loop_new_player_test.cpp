// A new player's first session, played by input scripts through the game's input path (the same player
// as --script): five levels won, a key picked up in the run-up of every other one, the chests the lobby
// then offers, a skin bought in the shop, the free spin of the wheel and, eight hours later, the free
// spin back. What was saved is read back with `vexaroo prefs`, as a tester would.
#include "loop_fixture.hpp"

#include "../app/run_command.hpp"
#include "content/input_script.hpp"
#include "content/script_player.hpp"
#include "economy/data_shop.hpp"
#include "economy/ui/lucky_wheel.hpp"
#include "economy/ui/popup_chest_key.hpp"
#include "economy/ui/popup_reward_end_game.hpp"
#include "economy/ui/ui_main_lobby.hpp"
#include "engine/ui/button.hpp"
#include "foundation/date_time.hpp"

namespace vexaroo::looptest {
namespace {

class NewPlayerTest : public LoopTest {
protected:
    testing_support::ScratchDir dir;

    void BootAt(const char* now) {
        HostOptions o;
        o.dataDir = dir.str();
        o.seed = 11;
        o.nowSerialSeconds = ToSerialSeconds(*ParseDateTime(now));
        Boot(o);
    }
    // Plays a script to its end; a step that cannot be done fails the test with its line.
    void Play(const std::string& text, int maxFrames = 3000) {
        std::string error;
        auto script = ParseInputScript(text, "player.txt", error);
        ASSERT_TRUE(script) << error;
        host->script().Play(std::move(*script));
        FramesUntil([&] { return host->script().finished() || host->script().failed(); }, maxFrames);
        ASSERT_TRUE(host->script().finished()) << host->script().error();
    }
    std::string LastText(const std::string& screen, const std::string& path) const {
        std::string out = "(none)";
        for (const auto& e : Events("ui_text"))
            if (e.value("screen", "") == screen && e.value("path", "") == path) out = e.value("text", "");
        return out;
    }
    std::map<std::string, std::string> SavedPrefs() {
        const app_test::RunResult r = app_test::RunGame("prefs --data-dir " + dir.str());
        EXPECT_EQ(r.code, 0) << r.out;
        std::map<std::string, std::string> prefs;
        std::istringstream in(r.out);
        for (std::string line; std::getline(in, line);)
            if (const auto eq = line.find('='); eq != std::string::npos) prefs[line.substr(0, eq)] = line.substr(eq + 1);
        return prefs;
    }
    // A race run for real until the runner has passed the run-up's key (or the place it would be), then
    // ended as a win: the script's player does not steer, and the trap ahead would end the run.
    void RunUpThenWin() {
        Play("wait screen UiMainLobby\ntap BtnPlay\n");
        const float keyZ = gm().CurrentLevelManager()->keyPickup->transform().position().z;
        ASSERT_TRUE(FramesUntil([&] { return gm().CurrentLevelManager()->player->transform().position().z > keyZ + 1; }));
        StopTheRace(LevelResult::Win);
        gm().EndCurrentLevel(LevelResult::Win);
        Play("wait screen UiWin\ntap BtnCollectGold\nwait screen UiMainLobby\n");
        UntilTheAdvertCloses();
    }
};

TEST_F(NewPlayerTest, WinsLevelsGathersKeysOpensChestsBuysASkinAndSpinsTheWheel) {
    BootAt("03/01/2026 10:00:00");
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        ASSERT_EQ(gm().dataLevel().displayLevel, level);
        RunUpThenWin();
        EXPECT_EQ(gm().profile().GetKey(), (level + 1) / 2);  // levels 1, 3 and 5 carry a key
    }
    ASSERT_EQ(Events("key_collected").size(), 3u);
    // Three keys: the lobby of level 6 offers the chests; every key opens one.
    Play("wait screen PopupChestKey\ntap Chest0/BtnChest\nwait 5\ntap Chest4/BtnChest\nwait 5\ntap Chest8/BtnChest\n"
         "wait 5\ntap PopupChestKey/BtnClose\nwait screen UiMainLobby\n");
    const auto chests = Events("chest_opened");
    ASSERT_EQ(chests.size(), 3u);
    int chestCoins = 0;
    for (const auto& c : chests) chestCoins += c.value("coins", 0);
    EXPECT_GE(chestCoins, 300);
    EXPECT_EQ(gm().profile().GetKey(), 0);
    const int gold = gm().profile().GetGold();
    EXPECT_EQ(gold, 5 * 100 + chestCoins);

    // The free spin: paid once the wheel stops, and the clock counts the seven hours down.
    Play("tap BtnLuckySpin\nwait screen LuckyWheel\ntap BtnFreeSpin\nwait 240\n");
    ASSERT_EQ(Events("wheel_prize").size(), 1u);
    EXPECT_EQ(LastText("LuckyWheel", "ClockFreeSpin"), "06H 59M");
    if (ui().popupRewardEndGame->IsShow()) Play("tap BtnClaim\nwait 5\n");
    Play("tap LuckyWheel/BtnClose\nwait screen UiMainLobby\n");
    const int goldAfterSpin = gm().profile().GetGold();
    EXPECT_EQ(goldAfterSpin, gold + Events("wheel_prize")[0].value("coins", 0));

    // The first skin of the shop's first page still for sale, with coins.
    int cell = 0;
    while (data().GetUnlockSkin(TypeEquipment::SKIN, data().dataShopSkin->listDataShopSkins.at(cell).idSkin)) ++cell;
    const DataShop skin = data().dataShopSkin->listDataShopSkins.at(cell);  // a copy: the game is closed below
    ASSERT_LE(skin.numberCoinUnlock, goldAfterSpin);
    ASSERT_LT(cell, 6);
    Play("tap BtnSkin\nwait screen ShopCharacter\ntap ContentSkin/Pages/Page0/Item" + std::to_string(cell) +
         "/BtnCoin\nwait 5\ntap ShopCharacter/BtnClose\nwait screen UiMainLobby\n");
    EXPECT_EQ(gm().profile().GetGold(), goldAfterSpin - skin.numberCoinUnlock);
    EXPECT_EQ(static_cast<int>(gm().CurrentLevelManager()->player->type_owner), skin.idSkin);
    ASSERT_EQ(Events("purchase").size(), 1u);

    // The race wears the skin too.
    Play("tap BtnPlay\nwait 30\n");
    EXPECT_EQ(static_cast<int>(gm().CurrentLevelManager()->player->type_owner), skin.idSkin);
    const int goldAtTheEnd = gm().profile().GetGold();

    Trace::ClearSink();
    host.reset();
    const auto saved = SavedPrefs();
    EXPECT_EQ(saved.at("GOLD"), std::to_string(goldAtTheEnd));
    EXPECT_EQ(saved.at("KEY"), "0");
    EXPECT_EQ(saved.at("DataTypeSkinSKIN" + std::to_string(skin.idSkin)), "1");
    EXPECT_EQ(saved.at("DataEquipSkinSKIN"), std::to_string(skin.idSkin));
    EXPECT_EQ(saved.at("FreeSpin"), "0");
    EXPECT_NE(saved.at("DataLevel").find("\"displayLevel\":6"), std::string::npos) << saved.at("DataLevel");

    // Eight hours later the free spin is back.
    trace.clear();
    BootAt("03/01/2026 18:00:00");
    Play("tap BtnLuckySpin\nwait screen LuckyWheel\nwait usable BtnFreeSpin\n");
    EXPECT_FALSE(ui().luckeyWheel->objClockFreeSpin->activeInHierarchy());
}

}  // namespace
}  // namespace vexaroo::looptest
