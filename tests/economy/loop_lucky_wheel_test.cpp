// The lucky wheel in the running game, played through the input path: the free spin and its 7-hour
// clock, video spins, prizes, and the three ways the wheel could pay twice, pay nothing or wait forever.
#include "loop_fixture.hpp"

#include "../game/game_host_fixture.hpp"
#include "economy/data_shop.hpp"
#include "economy/ui/lucky_wheel.hpp"
#include "economy/ui/popup_reward_end_game.hpp"
#include "economy/ui/ui_main_lobby.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/ui/button.hpp"
#include "foundation/date_time.hpp"

namespace vexaroo::looptest {
namespace {

class LuckyWheelTest : public LoopTest {
protected:
    LuckyWheel& wheel() { return *ui().luckeyWheel; }
    void OpenWheel() {
        TapButton(*ui().uiMainLobby->btnLuckySpin);
        ASSERT_TRUE(wheel().IsShow());
    }
    bool FreeUsable() { return wheel().btnFreeSpin->IsInteractable(); }
    bool VideoUsable() { return wheel().btnVideoSpin->IsInteractable(); }
    int Prizes() const { return static_cast<int>(Events("wheel_prize").size()); }
    void ClaimIfShown() {
        if (ui().popupRewardEndGame->IsShow()) TapButton(*ui().popupRewardEndGame->btnClaim);
    }
    static LocalDateTime At(const char* text) { return *ParseDateTime(text); }
};

TEST_F(LuckyWheelTest, TheFreeSpinPaysOnceAndItsClockCountsSevenHoursDown) {
    HostOptions options;
    options.nowSerialSeconds = ToSerialSeconds(At("03/01/2026 10:00:00"));
    Boot(options);
    OpenWheel();
    EXPECT_TRUE(FreeUsable());
    EXPECT_FALSE(wheel().objClockFreeSpin->activeInHierarchy());
    const int gold = gm().profile().GetGold();
    TapButton(*wheel().btnFreeSpin);
    EXPECT_FALSE(FreeUsable());
    EXPECT_FALSE(VideoUsable());
    Seconds(3.5f);
    ASSERT_EQ(Prizes(), 1);
    const auto prize = Events("wheel_prize")[0];
    if (prize.contains("coins")) EXPECT_EQ(gm().profile().GetGold(), gold + prize.value("coins", 0));
    else EXPECT_TRUE(data().GetUnlockSkin(EnumFromName<TypeEquipment>(prize.value("kind", "")).value_or(TypeEquipment::SKIN), prize.value("id", -1)));
    ClaimIfShown();
    EXPECT_EQ(TextOf(wheel().txtClockFreeSpin), "06H 59M");
    EXPECT_FALSE(FreeUsable());
    EXPECT_TRUE(VideoUsable());  // three video spins a day
    EXPECT_EQ(data().GetNumberWatchVideoSpin(), 1);
    // Tapping the spent free spin does nothing.
    TapButton(*wheel().btnFreeSpin);
    Seconds(3.5f);
    EXPECT_EQ(Prizes(), 1);
}

// Fails on the literal clock: with the free spin available and no countdown, its once-a-second step
// made the free spin usable again during a paid spin, and a tap then started a second spin.
TEST_F(LuckyWheelTest, NeitherSpinButtonIsUsableUntilTheSpinInProgressHasPaid) {
    Boot();
    OpenWheel();
    ASSERT_TRUE(FreeUsable());
    TapButton(*wheel().btnVideoSpin);
    videos.WatchToTheEnd();
    Frames(1);
    ASSERT_TRUE(wheel().spinning());
    for (int second = 0; second < 3 && wheel().spinning(); ++second) {
        Seconds(0.9f);
        EXPECT_FALSE(FreeUsable()) << "second " << second;
        EXPECT_FALSE(VideoUsable()) << "second " << second;
        TapButton(*wheel().btnFreeSpin);
    }
    Seconds(2);
    EXPECT_EQ(Prizes(), 1);
    EXPECT_EQ(Events("wheel_spin").size(), 1u);
    ClaimIfShown();
    EXPECT_TRUE(FreeUsable());  // the free spin was never used
    EXPECT_EQ(data().GetNumberWatchDailyVideo(), 2);
}

// Fails on the literal rule: a stamp ahead of now gave more than seven hours to wait, and one that
// cannot be read gave no answer at all.
TEST_F(LuckyWheelTest, AFreeSpinStampThatCannotBeReadOrLiesAheadCountsAsLongPast) {
    HostOptions options;
    options.nowSerialSeconds = ToSerialSeconds(At("03/01/2026 10:00:00"));
    Boot(options);
    struct Case {
        std::string stamp;
        bool past;  // the free spin is usable at once
    };
    const LocalDateTime now = Now();
    for (const Case& c : {Case{FormatDateTime(AddSeconds(now, 5 * 3600)), true}, Case{"31/31/31 99:99", true},
                          Case{FormatDateTime(AddSeconds(now, -3600)), false}}) {
        data().SetFreeSpin(false);
        data().SetTimeLoginSpinFreeWheel(c.stamp);
        OpenWheel();
        EXPECT_EQ(FreeUsable(), c.past) << c.stamp;
        EXPECT_EQ(wheel().objClockFreeSpin->activeInHierarchy(), !c.past) << c.stamp;
        EXPECT_GE(wheel().totalTimeReset, 0) << c.stamp;
        EXPECT_LE(wheel().totalTimeReset, LuckyWheel::kFreeSpinCooldownSeconds) << c.stamp;
        if (!c.past) {
            EXPECT_TRUE(TextOf(wheel().txtClockFreeSpin) == "06H 00M" || TextOf(wheel().txtClockFreeSpin) == "05H 59M")
                << TextOf(wheel().txtClockFreeSpin);
        }
        wheel().OnBackPressed();
        Frames(2);
    }
}

class LuckyWheelOnDiskTest : public LuckyWheelTest {
protected:
    testing_support::ScratchDir dir;
    HostOptions OnDisk(const char* now) {
        HostOptions o;
        o.dataDir = dir.str();
        o.nowSerialSeconds = ToSerialSeconds(At(now));
        return o;
    }
    void Restart(const char* now) {
        Trace::ClearSink();
        host.reset();
        trace.clear();
        Boot(OnDisk(now));
    }
};

// Fails on the literal order (the slot was drawn and paid only in memory): a game closed mid-spin lost
// the prize of a spin it had already counted.
TEST_F(LuckyWheelOnDiskTest, ASpinCutShortByClosingTheGameIsPaidAtTheNextOpening) {
    Boot(OnDisk("03/01/2026 10:00:00"));
    OpenWheel();
    TapButton(*wheel().btnFreeSpin);
    Seconds(1);
    ASSERT_TRUE(wheel().spinning());
    const int slot = wheel().slotWheel;
    Restart("03/01/2026 10:05:00");
    EXPECT_EQ(Prizes(), 0);
    OpenWheel();
    ASSERT_EQ(Prizes(), 1);
    EXPECT_EQ(Events("wheel_prize")[0].value("slot", -1), slot);
    EXPECT_EQ(host->world().prefs().GetInt(LuckyWheel::kPendingSlotKey, -1), -1);
    ClaimIfShown();
    wheel().OnBackPressed();
    OpenWheel();
    EXPECT_EQ(Prizes(), 1);  // paid once
}

TEST_F(LuckyWheelOnDiskTest, EightHoursLaterTheFreeSpinIsUsableAtOnceAndANewDayRefillsTheVideoSpins) {
    Boot(OnDisk("03/01/2026 20:00:00"));
    OpenWheel();
    TapButton(*wheel().btnFreeSpin);
    Seconds(3.5f);
    ClaimIfShown();
    // The day's three video spins.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(VideoUsable()) << i;
        TapButton(*wheel().btnVideoSpin);
        videos.WatchToTheEnd();
        Seconds(3.5f);
        ClaimIfShown();
    }
    EXPECT_FALSE(VideoUsable());
    EXPECT_EQ(TextOf(wheel().txtNumberDaily), "0");
    Restart("03/02/2026 04:00:00");
    OpenWheel();
    EXPECT_TRUE(FreeUsable());
    EXPECT_FALSE(wheel().objClockFreeSpin->activeInHierarchy());
    EXPECT_TRUE(VideoUsable());
    EXPECT_EQ(TextOf(wheel().txtNumberDaily), "3");
    EXPECT_EQ(data().GetNumberWatchVideoSpin(), 4);
}

}  // namespace
}  // namespace vexaroo::looptest
