// Chests and keys in the running game, played through the input path: the key pickup on the track, the
// lobby's offer at three keys, chests paying coins or the track prize, videos for keys, done and close.
#include "loop_fixture.hpp"

#include "economy/data_chest.hpp"
#include "economy/ui/data_reward_end_game.hpp"
#include "economy/ui/item_chest.hpp"
#include "economy/ui/popup_chest_key.hpp"
#include "economy/ui/ui_main_lobby.hpp"
#include "economy/ui/ui_lose.hpp"
#include "economy/ui/ui_win.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "services/ads/popup_dialog_canvas.hpp"

namespace vexaroo::looptest {
namespace {

class ChestKeyTest : public LoopTest {
protected:
    PopupChestKey& popup() { return *ui().popupChestKey; }
    int Keys() { return gm().profile().GetKey(); }
    void SetKeys(int keys) { gm().profile().AddKey(keys - Keys(), "test"); }
    // The lobby's offer, as the game makes it when a level is ready.
    void Offer() {
        gm().GameStateController().lobbyGameAction->ShowChestKey();
        Frames(2);
        ASSERT_TRUE(popup().IsShow());
    }
    ItemChest& Chest(int i) { return *popup().listChest.at(static_cast<std::size_t>(i)); }
    void OpenChest(int i) { TapButton(*Chest(i).btnChest); }
    bool Shown(const engine::Handle<engine::Button>& b) { return b && b->gameObject().activeInHierarchy(); }
    void WatchVideo() {
        ASSERT_TRUE(Shown(popup().btnVideo));
        TapButton(*popup().btnVideo);
        videos.WatchToTheEnd();
        Frames(2);
    }
    void CloseDialog() {
        PopupDialogCanvas* dialog = PopupDialogCanvas::Instance();
        ASSERT_TRUE(dialog && dialog->IsShow());
        TapButton(*dialog->btnClose);
    }
    const RewardEndGame& TrackItem(int index) { return data().dataRewardEndGame->Datas.at(static_cast<std::size_t>(index)); }
    std::vector<nlohmann::json> Opened() const { return Events("chest_opened"); }
};

TEST_F(ChestKeyTest, ChestsPayCoinsForAKeyEachUntilAVideoThenThePrizeChestOnceThenCoinsAgain) {
    Boot();
    data().SetCurrentIndexRewardEndGame(0);
    data().SetProcessReceiveRewardEndGame(1);
    const RewardEndGame prize = TrackItem(0);
    ASSERT_FALSE(data().GetUnlockSkin(prize.Type, prize.Id));
    SetKeys(2);
    Offer();
    EXPECT_FALSE(Shown(popup().btnVideo));
    EXPECT_FALSE(Shown(popup().btnDone));
    int gold = gm().profile().GetGold();
    for (int i = 0; i < 2; ++i) {
        OpenChest(i);
        ASSERT_EQ(Opened().size(), static_cast<std::size_t>(i + 1));
        const int coins = Opened().back().value("coins", 0);
        EXPECT_GE(coins, 100);
        EXPECT_LE(coins, 249);
        EXPECT_EQ(gm().profile().GetGold(), gold + coins);
        EXPECT_EQ(TextOf(Chest(i).txtAmountCoin), "+" + std::to_string(coins));
        gold += coins;
    }
    EXPECT_EQ(Keys(), 0);
    EXPECT_TRUE(Shown(popup().btnVideo));  // the last key is gone

    // No key: a chest stays shut and pays nothing.
    OpenChest(2);
    EXPECT_EQ(Dialogs().back(), "Not Enough Key");
    CloseDialog();
    EXPECT_TRUE(Chest(2).btnChest->gameObject().activeSelf());
    EXPECT_EQ(Opened().size(), 2u);

    WatchVideo();
    EXPECT_EQ(Keys(), 3);
    EXPECT_FALSE(Shown(popup().btnVideo));
    OpenChest(2);
    EXPECT_TRUE(Opened().back().value("prize", false));
    EXPECT_TRUE(data().GetUnlockSkin(prize.Type, prize.Id));
    EXPECT_EQ(data().GetIdEquipSkin(prize.Type), prize.Id);
    EXPECT_EQ(data().GetCurrentIndexRewardEndGame(), 1);
    EXPECT_EQ(data().GetProcessReceiveRewardEndGame(), 0);  // the wins toward the item are spent on it
    EXPECT_EQ(gm().profile().GetGold(), gold);
    OpenChest(3);
    EXPECT_FALSE(Opened().back().value("prize", false));
    EXPECT_GT(Opened().back().value("coins", 0), 0);
    OpenChest(4);
    EXPECT_EQ(Keys(), 0);
    // The second video: done replaces the video button once the next chest is opened.
    WatchVideo();
    EXPECT_FALSE(Shown(popup().btnDone));
    OpenChest(5);
    EXPECT_FALSE(Opened().back().value("prize", false));  // one prize chest per opening
    EXPECT_TRUE(Shown(popup().btnDone));
    EXPECT_FALSE(Shown(popup().btnVideo));
    TapButton(*popup().btnDone);
    EXPECT_FALSE(popup().IsShow());
    EXPECT_TRUE(ui().uiMainLobby->IsShow());
    EXPECT_EQ(Keys(), 2);  // done keeps them
    EXPECT_EQ(std::vector<std::string>(videos.placements.begin(), videos.placements.end()),
              (std::vector<std::string>{"video_reward_chest_key", "video_reward_chest_key"}));
}

TEST_F(ChestKeyTest, AnOwnedPrizePaysItsCoinsAndStillMovesTheTrackOn) {
    Boot();
    data().SetCurrentIndexRewardEndGame(0);
    data().SetProcessReceiveRewardEndGame(1);
    const RewardEndGame prize = TrackItem(0);
    data().SetUnlockSkin(prize.Type, prize.Id);
    SetKeys(0);
    Offer();
    EXPECT_EQ(popup().imgIconReward->sprite, data().dataTexture->IconCoin);
    // With no key at the start the video is not offered before a chest was opened with the last key.
    EXPECT_FALSE(Shown(popup().btnVideo));
    TapButton(*popup().btnVideo);  // hidden: the tap falls on nothing
    EXPECT_TRUE(videos.placements.empty());
    SetKeys(1);
    OpenChest(0);
    WatchVideo();
    const int gold = gm().profile().GetGold();
    OpenChest(1);
    EXPECT_EQ(gm().profile().GetGold(), gold + prize.NumberCoinReplace);
    EXPECT_EQ(TextOf(Chest(1).txtAmountCoin), "+" + std::to_string(prize.NumberCoinReplace));
    EXPECT_EQ(data().GetCurrentIndexRewardEndGame(), 1);
    EXPECT_EQ(data().GetProcessReceiveRewardEndGame(), 0);
}

// Fails on the literal close, which took every key the player held: keys brought from the track were
// lost with the ones the popup's videos paid.
TEST_F(ChestKeyTest, ClosingGivesUpOnlyTheKeysEarnedHereAndNotSpent) {
    Boot();
    struct Case {
        int brought;
        int openedBeforeVideo;
        int videos;
        int openedAfter;
        int keysAfterClose;
    };
    for (const Case& c : {Case{3, 1, 0, 0, 2}, Case{3, 0, 0, 0, 3}, Case{1, 1, 1, 1, 0}, Case{2, 2, 1, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "brought " << c.brought << ", opened " << c.openedBeforeVideo
                                        << ", videos " << c.videos << ", opened after " << c.openedAfter);
        SetKeys(c.brought);
        Offer();
        int chest = 0;
        for (int i = 0; i < c.openedBeforeVideo; ++i) OpenChest(chest++);
        for (int v = 0; v < c.videos; ++v) WatchVideo();
        for (int i = 0; i < c.openedAfter; ++i) OpenChest(chest++);
        TapButton(*popup().btnClose);
        EXPECT_FALSE(popup().IsShow());
        EXPECT_TRUE(ui().uiMainLobby->IsShow());
        EXPECT_EQ(Keys(), c.keysAfterClose);
    }
}

TEST(ChestKeyShare, KeysAreSpreadEvenlyOverTheLevelsFromTheFirst) {
    struct Case {
        int percent;
        std::vector<int> levelsWithKey;  // of display levels 1 to 10
    };
    for (const Case& c : {Case{50, {1, 3, 5, 7, 9}}, Case{0, {}}, Case{100, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
                          Case{30, {1, 4, 7}}, Case{-5, {}}, Case{250, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}}) {
        std::vector<int> got;
        for (int level = 1; level <= 10; ++level)
            if (DataChestKey::LevelHasKey(level, c.percent)) got.push_back(level);
        EXPECT_EQ(got, c.levelsWithKey) << c.percent << "%";
    }
    EXPECT_FALSE(DataChestKey::LevelHasKey(0, 50));
    EXPECT_TRUE(DataChestKey::LevelHasKey(2'000'000'001, 50));  // no overflow at the end of the range
}

// The key on the track: the player runs through it in the run-up, the record marks it, a retry of the
// same level does not offer it again, and with three keys the next lobby opens the chests.
TEST_F(ChestKeyTest, TheKeyOfTheRunUpIsCollectedOnceALevelAndThreeKeysOpenTheChestsInTheLobby) {
    Boot();
    ASSERT_EQ(gm().dataLevel().displayLevel, 1);
    GameController& level = *gm().CurrentLevelManager();
    ASSERT_NE(level.keyPickup, nullptr);
    ASSERT_TRUE(level.keyPickup->activeSelf());
    SetKeys(2);
    TapPlay();
    ASSERT_TRUE(FramesUntil([&] { return Keys() == 3; }, 600));
    EXPECT_FALSE(level.keyPickup->activeSelf());
    EXPECT_TRUE(gm().dataLevel().isKeyCollected);
    EXPECT_EQ(Events("key_collected").size(), 1u);
    // A loss and a retry: the same level, no key this time.
    StopTheRace(LevelResult::Lose);
    gm().GameStateController().ChangeState(GameState::END_GAME);
    Frames(2);
    TapButton(*ui().uiLose->btnRetry);
    ASSERT_TRUE(FramesUntil([&] { return InLobby() && gm().CurrentLevelManager() != &level; }, 900));
    UntilTheAdvertCloses();  // the interstitial of the retry
    EXPECT_EQ(gm().dataLevel().displayLevel, 1);
    EXPECT_FALSE(gm().CurrentLevelManager()->keyPickup->activeSelf());
    EXPECT_TRUE(popup().IsShow());  // three keys: the lobby offers the chests
    TapButton(*popup().btnClose);
    EXPECT_EQ(Keys(), 3);
    // A win clears the mark for the next level, which carries no key at 50 %.
    WinLevel();
    Frames(2);
    TapButton(*ui().uiWin->btnCollectGold);
    ASSERT_TRUE(FramesUntil([&] { return InLobby() && gm().dataLevel().displayLevel == 2; }, 900));
    UntilTheAdvertCloses();
    EXPECT_FALSE(gm().dataLevel().isKeyCollected);
    EXPECT_FALSE(gm().CurrentLevelManager()->keyPickup->activeSelf());
}

}  // namespace
}  // namespace vexaroo::looptest
