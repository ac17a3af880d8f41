// The lose screen end to end: the revive video while the ring fills, the ring running out, the retry.
#include "loop_fixture.hpp"

#include "economy/ui/ui_lose.hpp"
#include "economy/ui/ui_main_lobby.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"

namespace vexaroo::looptest {
namespace {

// The lose screen is reached by LoseLevel, which puts the game into END_GAME directly, and the
// tests then let frames pass to move the revive ring. A revive and a retry both end in the lobby;
// the number of level_loading events tells them apart, one for a revive and two for a retry.
TEST_F(LoopTest, TheReviveVideoWithinTenSecondsRevivesIntoTheLobby) {
    Boot();
    LoseLevel();
    UiLose& lose = *ui().uiLose;
    ASSERT_TRUE(lose.IsShow());
    Seconds(8);
    EXPECT_TRUE(lose.btnSkipLevel->gameObject().activeInHierarchy());
    // Eight of ten seconds gives 0.8; the tolerance of 0.02 allows 0.2 s, or 12 frames.
    EXPECT_NEAR(lose.imgSkipLevelBg->fillAmount(), 0.8f, 0.02f) << "the ring fills evenly over ten seconds";
    TapButton(*lose.btnSkipLevel);
    EXPECT_EQ(videos.placements, std::vector<std::string>{"video_reward_revive"});
    videos.WatchToTheEnd();
    // The paid callback must not change the state at once; the lobby is expected only after the
    // next 15 frames.
    EXPECT_EQ(gm().GameStateController().CurrentGameState, GameState::END_GAME) << "a short beat before the revive";
    Seconds(0.25f);

    EXPECT_EQ(gameState(), static_cast<int>(GameState::LOBBY));
    EXPECT_FALSE(lose.IsShow());
    EXPECT_TRUE(ui().uiMainLobby->IsShow());
    EXPECT_TRUE(ui().uiMainLobby->btnHide->activeSelf());
    EXPECT_EQ(gm().dataLevel().displayLevel, 1);
    EXPECT_TRUE(Events("level_loading").size() == 1u) << "a revive keeps the level scene";
}

TEST_F(LoopTest, OnceTheRingHasFilledTheReviveIsGoneAndATapDoesNothing) {
    Boot();
    LoseLevel();
    UiLose& lose = *ui().uiLose;
    // Slightly over ten seconds, so the ring's last step has certainly run.
    Seconds(10.2f);
    EXPECT_FLOAT_EQ(lose.imgSkipLevelBg->fillAmount(), 1.0f);
    EXPECT_FALSE(lose.btnSkipLevel->gameObject().activeSelf());
    TapButton(*lose.btnSkipLevel);
    lose.OnClickRevive();  // even a press that got through
    // Calling the handler directly skips the hidden button, so an empty list shows that the
    // handler itself refuses once time is up.
    EXPECT_TRUE(videos.placements.empty());
    EXPECT_TRUE(lose.IsShow());
    EXPECT_EQ(gm().GameStateController().CurrentGameState, GameState::END_GAME);
}

TEST_F(LoopTest, RetryReloadsTheSameLevelAfterAnInterstitial) {
    Boot();
    const int level = gm().dataLevel().level;
    LoseLevel();
    TapButton(*ui().uiLose->btnRetry);
    EXPECT_FALSE(ui().uiLose->IsShow());
    EXPECT_EQ(Interstitials(), std::vector<std::string>{"end_game_lose"});
    ASSERT_TRUE(FramesUntil([&] { return InLobby(); }));
    // One load from the boot and one from the retry.
    EXPECT_EQ(Events("level_loading").size(), 2u);
    EXPECT_EQ(gm().dataLevel().level, level);
    EXPECT_EQ(TextOf(ui().uiMainLobby->txtCurentLevel), "LEVEL 1");
}

TEST_F(LoopTest, EveryShowOffersTheReviveAgainAndTheLostDuelTakesItAway) {
    Boot();
    LoseLevel();
    UiLose& lose = *ui().uiLose;
    Seconds(10.2f);
    lose.Show(false);
    lose.Show(true);
    EXPECT_TRUE(lose.btnSkipLevel->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(lose.imgSkipLevelBg->fillAmount(), 0.0f);
    Seconds(5);
    // Five seconds counted from the second Show give 0.5; time from the first showing must not
    // carry over.
    EXPECT_NEAR(lose.imgSkipLevelBg->fillAmount(), 0.5f, 0.02f) << "the old countdown was killed, not doubled";

    lose.SetWhenLoseEndGame();
    EXPECT_FALSE(lose.btnSkipLevel->gameObject().activeSelf());
    auto* label = lose.btnRetry->transform().GetChild(0).gameObject().GetComponent<engine::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "Try Again!");
}

}  // namespace
}  // namespace vexaroo::looptest
