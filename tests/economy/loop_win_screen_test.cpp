// The win screen end to end: collect or the bonus video, then the next level's lobby; and the reward
// track with its popup.
#include "loop_fixture.hpp"

#include "economy/ui/force_bar.hpp"
#include "economy/ui/popup_reward_end_game.hpp"
#include "economy/ui/ui_main_lobby.hpp"
#include "economy/ui/ui_top.hpp"
#include "economy/ui/ui_win.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "services/ads/popup_dialog_canvas.hpp"

namespace vexaroo::looptest {
namespace {

// Reads the number the player sees, not the stored gold, so the tests can check that the two
// agree. It relies on the text starting with plain digits, as stoi throws otherwise.
int TopBarCoins(UiController& ui) { return std::stoi(ui.uiTop->txtGold->text); }

TEST_F(LoopTest, CollectPaysTheLevelCoinsShowsAnInterstitialAndOpensTheNextLevelsLobby) {
    Boot();
    // Measured before the win, so that the +100 below covers the whole trip through the win
    // screen.
    const int coinsBefore = TopBarCoins(ui());
    EXPECT_EQ(TextOf(ui().uiMainLobby->txtCurentLevel), "LEVEL 1");
    WinLevel();
    ASSERT_TRUE(ui().uiWin->IsShow());
    EXPECT_EQ(TextOf(ui().uiWin->txtCoin), "COLLECT 100");

    TapButton(*ui().uiWin->btnCollectGold);
    EXPECT_FALSE(ui().uiWin->btnCollectGold->interactable) << "a second tap must not pay twice";
    EXPECT_TRUE(Interstitials().empty()) << "the screen leaves half a second after the tap";
    // Both conditions are needed: the game must be back in its lobby state and the lobby screen
    // must be showing before its texts are read.
    ASSERT_TRUE(FramesUntil([&] { return InLobby() && ui().uiMainLobby->IsShow(); }));

    EXPECT_FALSE(ui().uiWin->IsShow());
    EXPECT_EQ(Interstitials(), std::vector<std::string>{"end_game_win"});
    EXPECT_EQ(TextOf(ui().uiMainLobby->txtCurentLevel), "LEVEL 2");
    // The display and the stored balance are checked separately, so a top bar left unrefreshed
    // would fail even if the coins were paid.
    EXPECT_EQ(TopBarCoins(ui()), coinsBefore + 100);
    EXPECT_EQ(data().GetGold(), coinsBefore + 100);
    EXPECT_TRUE(videos.placements.empty());
}

TEST_F(LoopTest, TheBonusVideoPaysTheMultipliedCoinsInsteadAndShowsNoInterstitial) {
    Boot();
    const int coinsBefore = data().GetGold();
    ASSERT_EQ(gm().CurrentLevelManager()->numberPlayer, 1);
    // Set before the win because the ratio is already fixed when the win screen is up. The centre
    // of the bar is full force, which pays 5 times in a level with one runner.
    ui().forceBar->positionLocal = 0;  // the needle stopped dead centre: the strongest blow
    WinLevel();
    ASSERT_EQ(ui().uiWin->ratioBonus, 5);
    // 5 times the level's 100 coins.
    EXPECT_EQ(TextOf(ui().uiWin->txtCoinBonus), "+500");

    TapButton(*ui().uiWin->btnX3Coin);
    EXPECT_EQ(videos.placements, std::vector<std::string>{"video_x3_gold_end_game"});
    EXPECT_EQ(data().GetGold(), coinsBefore) << "nothing is paid before the video ends";
    videos.WatchToTheEnd();
    EXPECT_FALSE(ui().uiWin->btnX3Coin->gameObject().activeSelf());
    EXPECT_FALSE(ui().uiWin->btnCollectGold->interactable);
    ASSERT_TRUE(FramesUntil([&] { return InLobby() && ui().uiMainLobby->IsShow(); }));

    // The bonus replaces the normal payment: 500 in total, not 600.
    EXPECT_EQ(data().GetGold(), coinsBefore + 500);
    EXPECT_EQ(TopBarCoins(ui()), coinsBefore + 500);
    EXPECT_TRUE(Interstitials().empty());
    EXPECT_EQ(TextOf(ui().uiMainLobby->txtCurentLevel), "LEVEL 2");
}

TEST_F(LoopTest, ABonusVideoThatCannotBeShownSaysSoAndLeavesCollectOnOffer) {
    VideoDesk::Uninstall();  // the game's own advertising, with no video to show
    Boot();
    const int coinsBefore = data().GetGold();
    WinLevel();
    TapButton(*ui().uiWin->btnX3Coin);
    EXPECT_EQ(Dialogs(), std::vector<std::string>{"No Video!"});
    // A whole second is longer than the half second the screen takes to leave, so finding it still
    // open means the failed video did not start the way out.
    Seconds(1);
    EXPECT_TRUE(ui().uiWin->IsShow());
    EXPECT_TRUE(ui().uiWin->btnCollectGold->interactable);
    EXPECT_EQ(data().GetGold(), coinsBefore);
    // The message covers the screen until the player closes it.
    if (PopupDialogCanvas* dialog = PopupDialogCanvas::Instance()) {
        ASSERT_TRUE(dialog->IsShow());
        ASSERT_TRUE(dialog->btnClose);
        TapButton(*dialog->btnClose);
        EXPECT_FALSE(dialog->IsShow());
    }
    TapButton(*ui().uiWin->btnCollectGold);
    // Just past the half-second delay. Exactly 100 more coins shows that the failed bonus attempt
    // added nothing and did not block the normal payment.
    Seconds(0.6f);
    EXPECT_EQ(data().GetGold(), coinsBefore + 100);
}

// ---- The reward track -----------------------------------------------------------------------------

class RewardTrackTest : public LoopTest {
protected:
    // Skin 5 after 3 wins or 250 coins if owned, then hat 2 after 2 wins or 150 coins. The
    // percentages and amounts expected below come from these numbers.
    DataRewardEndGame track{{RewardEndGame{TypeEquipment::SKIN, 5, 3, 250}, RewardEndGame{TypeEquipment::HAT, 2, 2, 150}}};

    void BootWithTrack() {
        Boot();
        // Attached after Boot, because the data object belongs to the running game. The game keeps
        // a pointer, so the track must stay in the fixture.
        data().dataRewardEndGame = &track;
    }
    // A win, its count-up watched to the end; the popup's one-second delay has not run out yet.
    void WinAndWatch() {
        WinLevel();
        Seconds(0.95f);
    }
    void CollectAndGoOn() {
        TapButton(*ui().uiWin->btnCollectGold);
        ASSERT_TRUE(FramesUntil([&] { return InLobby() && ui().uiMainLobby->IsShow(); }));
        UntilTheAdvertCloses();  // the interstitial on the way out
    }
    PopupRewardEndGame& popup() { return *ui().popupRewardEndGame; }
};

TEST_F(RewardTrackTest, ThreeWinsFillTheBarAndTheThirdOpensThePopupOneSecondLater) {
    BootWithTrack();
    WinAndWatch();
    // One win of three. The text drops the fraction, so 2 / 3 reads 66% and not 67%, while the bar
    // is filled to the exact third.
    EXPECT_EQ(TextOf(ui().uiWin->txtProcessReward), "33%");
    // By now 1.05 s have passed since the win, so the fill has reached its final value and can be
    // compared with the exact fraction.
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(ui().uiWin->imgProcessReward->fillAmount(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(ui().uiWin->iconReward->fillAmount(), 1.0f / 3.0f);
    CollectAndGoOn();
    WinAndWatch();
    EXPECT_EQ(TextOf(ui().uiWin->txtProcessReward), "66%");
    EXPECT_FALSE(popup().IsShow());
    CollectAndGoOn();

    // WinLevel is called directly here, because the stored values have to be read right at the
    // win, before the count-up and the popup's delay have run.
    WinLevel();
    EXPECT_EQ(data().GetProcessReceiveRewardEndGame(), 0) << "the completed entry's wins start again at once";
    EXPECT_EQ(data().GetCurrentIndexRewardEndGame(), 0) << "the index moves only when the popup is done";
    Seconds(0.95f);
    EXPECT_EQ(TextOf(ui().uiWin->txtProcessReward), "100%");
    EXPECT_FALSE(popup().IsShow());
    // Moves the clock from 0.95 s to 1.05 s, across the popup's one-second delay.
    Seconds(0.1f);
    ASSERT_TRUE(popup().IsShow());
    EXPECT_EQ(popup()._reward, track.Datas[0]);
    EXPECT_TRUE(popup().btnVideo->gameObject().activeSelf());
    EXPECT_TRUE(popup().btnClose->gameObject().activeSelf());
    // The prize can be taken by video or turned down; the plain claim button is not on offer.
    EXPECT_FALSE(popup().btnClaim->gameObject().activeSelf());
}

TEST_F(RewardTrackTest, ThePopupsVideoUnlocksAndEquipsTheItemAndMovesTheTrackOn) {
    BootWithTrack();
    // Two wins of the three needed are put in place, so the single win below completes the entry
    // without playing the others.
    data().SetProcessReceiveRewardEndGame(2);
    WinLevel();
    Seconds(1.5f);
    ASSERT_TRUE(popup().IsShow());
    EXPECT_TRUE(popup().objParentRewards->activeSelf());
    EXPECT_FALSE(Shown(popup().txtCoinReplace));
    TapButton(*popup().btnVideo);
    EXPECT_EQ(videos.placements.back(), "video_reward_end_game");
    // Asking for the video unlocks nothing yet; the item is given once it has been watched to the
    // end.
    EXPECT_FALSE(data().GetUnlockSkin(TypeEquipment::SKIN, 5));
    videos.WatchToTheEnd();

    EXPECT_TRUE(data().GetUnlockSkin(TypeEquipment::SKIN, 5));
    EXPECT_EQ(data().GetIdEquipSkin(TypeEquipment::SKIN), 5);
    // Taking the prize moves the track from the skin to the hat at index 1.
    EXPECT_EQ(data().GetCurrentIndexRewardEndGame(), 1);
    EXPECT_FALSE(popup().IsShow());
}

TEST_F(RewardTrackTest, AnOwnedItemShowsAndPaysItsCoins) {
    BootWithTrack();
    data().SetUnlockSkin(TypeEquipment::SKIN, 5);
    data().SetProcessReceiveRewardEndGame(2);
    const int coinsBefore = data().GetGold();
    WinLevel();
    // The win screen announces the coins for an owned item as soon as the win is shown, before the
    // popup opens.
    EXPECT_TRUE(Shown(ui().uiWin->txtCoinReward));
    EXPECT_EQ(TextOf(ui().uiWin->txtCoinReward), "+250");
    Seconds(1.5f);  // the popup opens, then reveals its prize
    ASSERT_TRUE(popup().IsShow());
    EXPECT_TRUE(popup().objParentRewards->activeSelf());
    EXPECT_TRUE(Shown(popup().txtCoinReplace));
    EXPECT_EQ(TextOf(popup().txtCoinReplace), "+250");
    TapButton(*popup().btnVideo);
    videos.WatchToTheEnd();
    // Exactly 250 more: the level's own 100 coins are not included, because Collect has not been
    // tapped.
    EXPECT_EQ(data().GetGold(), coinsBefore + 250);
    EXPECT_EQ(data().GetCurrentIndexRewardEndGame(), 1);
}

TEST_F(RewardTrackTest, ClosingThePopupLosesThePrizeByDefault) {
    BootWithTrack();
    data().SetProcessReceiveRewardEndGame(2);
    WinLevel();
    Seconds(1.1f);
    ASSERT_TRUE(popup().IsShow());
    TapButton(*popup().btnClose);
    EXPECT_FALSE(popup().IsShow());
    EXPECT_EQ(data().GetCurrentIndexRewardEndGame(), 1) << "by default a prize turned down is lost";
    // Losing the prize means the track moves on while the skin stays locked.
    EXPECT_FALSE(data().GetUnlockSkin(TypeEquipment::SKIN, 5));
    EXPECT_TRUE(Interstitials().empty()) << "no interstitial up to display level 10";
}

TEST_F(RewardTrackTest, AfterTheLastEntryTheTrackStartsOver) {
    BootWithTrack();
    data().SetCurrentIndexRewardEndGame(2);  // past the end of a two-entry track
    WinAndWatch();
    // An index of 2 in a two-entry track wraps to the first entry, and the win still counts
    // towards it: 1 of 3, so 33%.
    EXPECT_EQ(data().GetCurrentIndexRewardEndGame(), 0);
    EXPECT_EQ(data().GetProcessReceiveRewardEndGame(), 1);
    EXPECT_EQ(TextOf(ui().uiWin->txtProcessReward), "33%");
}

TEST_F(RewardTrackTest, CollectingBeforeThePopupsDelayEndsKeepsTheEntryForTheNextWins) {
    BootWithTrack();
    data().SetProcessReceiveRewardEndGame(2);
    WinLevel();
    // Tapped at once, so the screen leaves after half a second, before the popup's full second is
    // up.
    TapButton(*ui().uiWin->btnCollectGold);
    // Covers both delays, so a popup step that had survived the screen's closing would have shown
    // itself by now.
    Seconds(1.5f);
    EXPECT_FALSE(popup().IsShow()) << "the win screen's delayed steps stop when it hides";
    // The entry is still the first one but its count is back at 0, since completing it cleared the
    // wins at once. The skin therefore takes three new wins.
    EXPECT_EQ(data().GetCurrentIndexRewardEndGame(), 0);
    EXPECT_EQ(data().GetProcessReceiveRewardEndGame(), 0);
}

}  // namespace
}  // namespace vexaroo::looptest
