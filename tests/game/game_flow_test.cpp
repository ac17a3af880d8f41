// The game flow end to end: boot, lobby, race start through the play button, win, loss, revive, and the
// level record across a restart.
#include "game_host_fixture.hpp"

#include "audio/sound_manager.hpp"
#include "economy/data_level.hpp"
#include "economy/player_data_manager.hpp"
#include "economy/ui/ui_lose.hpp"
#include "economy/ui/ui_win.hpp"
#include "engine/media/audio_source.hpp"
#include "game/game_controller.hpp"

namespace vexaroo {
namespace {

using testing_support::GameHostTest;
using testing_support::ScratchDir;

// Any missing link on the way to the clip gives an empty name, so a comparison fails with a
// readable message instead of dereferencing null.
std::string MusicClip() {
    SoundManager* sound = SoundManager::Instance();
    if (!sound || !sound->bgMusic || !sound->bgMusic->clip) return "";
    return sound->bgMusic->clip->name;
}

// Loading takes several frames, and gameState() stays at -1 until the level has reported. Code
// that runs before then cannot count on a current level.
TEST_F(GameHostTest, NoStateUntilTheLevelReportsThenLobby) {
    Start();
    EXPECT_EQ(gameState(), -1);
    EXPECT_TRUE(gm().IsLevelLoading() || gm().CurrentLevelManager() == nullptr);
    Frames(1);  // the game manager's first frame asks for the level scene
    EXPECT_EQ(gameState(), -1) << "the level scene completes on a later frame";
    EXPECT_TRUE(gm().IsLevelLoading());
    ASSERT_TRUE(FramesUntil([&] { return InLobby(); }, 10));
    EXPECT_FALSE(gm().IsLevelLoading());
    EXPECT_EQ(gm().GameStateController().CurrentGameState, GameState::LOBBY);
    // A single event means that boot went straight to the lobby, with no other state traced on the
    // way.
    const auto states = Events("game_state");
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0]["state"], "LOBBY");
    EXPECT_FALSE(gm().uiController->Loading->activeInHierarchy());
}

TEST_F(GameHostTest, PlayButtonStartsTheRaceWithTheTrackOfTheDisplayLevel) {
    Start();
    ASSERT_TRUE(FramesUntil([&] { return InLobby(); }));
    // The lobby has its own music, entry 0, which the race replaces with entry 1 or 2 by the
    // parity of the display level.
    EXPECT_EQ(MusicClip(), SoundManager::Instance()->soundData.AudioBgs.at(0)->name);
    TapPlay();
    EXPECT_EQ(gameState(), static_cast<int>(GameState::IN_GAME));
    EXPECT_TRUE(gm().CurrentLevelManager()->isStartGame);
    // Display level 1 is odd: track 2.
    EXPECT_EQ(MusicClip(), SoundManager::Instance()->soundData.AudioBgs.at(2)->name);
    EXPECT_FALSE(gm().uiController->uiMainLobby->IsShow());
}

TEST_F(GameHostTest, EvenDisplayLevelPlaysTrackOne) {
    Start();
    ASSERT_TRUE(FramesUntil([&] { return InLobby(); }));
    // Changed in the live record once the lobby is up, which works because the race's track is
    // chosen when play is tapped.
    gm().dataLevel().displayLevel = 2;
    TapPlay();
    EXPECT_EQ(MusicClip(), SoundManager::Instance()->soundData.AudioBgs.at(1)->name);
}

TEST_F(GameHostTest, WinOpensTheWinScreenLogsTheEventThenAdvancesAndSaves) {
    ScratchDir dir;
    HostOptions options;
    options.dataDir = dir.str();
    Start(options);
    ASSERT_TRUE(FramesUntil([&] { return InLobby(); }));
    // Awaited before the race, since the analytics event is checked right after the level ends,
    // with no frames run in between.
    WaitForAnalytics();
    TapPlay();
    gm().CurrentLevelManager()->result = LevelResult::Win;
    gm().EndCurrentLevel(LevelResult::Win);

    EXPECT_EQ(gameState(), static_cast<int>(GameState::END_GAME));
    ASSERT_TRUE(gm().uiController->uiWin);
    EXPECT_TRUE(gm().uiController->uiWin->IsShow());
    EXPECT_EQ(gm().uiController->uiWin->_gold, 100);
    // The name carries display level 1, although the record has already moved on to 2 by the time
    // this is checked.
    EXPECT_TRUE(HasAnalytics("level_win_001"));
    // The win event carries the level just played; the record moves on after it.
    const auto ends = Events("level_end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["displayLevel"], 1);
    EXPECT_EQ(gm().dataLevel().displayLevel, 2);
    EXPECT_EQ(gm().dataLevel().level, 3) << "a fresh install's first win picks the two-runner level M + 2";

    // A new process on the same saved data reads the advanced record back.
    Trace::ClearSink();
    // The old host is destroyed before the new one starts. The options still name the same
    // directory, so the saved files are what carries the record over.
    host.reset();
    Start(options);
    EXPECT_EQ(gm().dataLevel().level, 3);
    EXPECT_EQ(gm().dataLevel().displayLevel, 2);
    // The highest level reached follows level, which is 3, and not displayLevel, which is 2.
    EXPECT_EQ(gm().playerDataManager->GetMaxLevelReached(), 3);
}

TEST_F(GameHostTest, LossOpensTheLoseScreenAndReviveEndsInTheLobby) {
    Start();
    ASSERT_TRUE(FramesUntil([&] { return InLobby(); }));
    WaitForAnalytics();
    TapPlay();
    // ChangeState takes no result, so the loss has to be set on the level before the state
    // changes.
    gm().CurrentLevelManager()->result = LevelResult::Lose;
    gm().GameStateController().ChangeState(GameState::END_GAME);
    EXPECT_TRUE(gm().uiController->uiLose->IsShow());
    EXPECT_TRUE(HasAnalytics("level_lose_001"));
    EXPECT_EQ(gm().dataLevel().displayLevel, 1) << "a loss does not advance the level";

    gm().Revive();
    EXPECT_EQ(gameState(), static_cast<int>(GameState::LOBBY));
    // After a revive the two readings differ on purpose: gameState() gives LOBBY while the state
    // machine holds REVIVE.
    EXPECT_EQ(gm().GameStateController().CurrentGameState, GameState::REVIVE);
    EXPECT_TRUE(gm().uiController->uiMainLobby->IsShow());
    EXPECT_TRUE(gm().uiController->uiMainLobby->btnHide->activeSelf());
    // Pause and resume read the machine's state: in the lobby the joystick stays off.
    gm().Pause();
    EXPECT_EQ(host->world().time().timeScale(), 0.0f);
    gm().Resume();
    EXPECT_EQ(host->world().time().timeScale(), 1.0f);
}

// At 60 frames a second the delay is 30 frames. The checks fall at 20 frames (0.33 s), still
// racing, and at 35 (0.58 s), ended.
TEST_F(GameHostTest, DelayedEndgameWaitsHalfASecondOfGameTime) {
    Start();
    ASSERT_TRUE(FramesUntil([&] { return InLobby(); }));
    TapPlay();
    gm().CurrentLevelManager()->result = LevelResult::Win;
    gm().DelayedEndgame(LevelResult::Win);
    Frames(20);  // a third of a second
    EXPECT_EQ(gameState(), static_cast<int>(GameState::IN_GAME));
    Frames(15);
    EXPECT_EQ(gameState(), static_cast<int>(GameState::END_GAME));
}

// The banner count is followed through one full round: one request by the end of the splash, a
// second at the race start and a third by the next lobby.
TEST_F(GameHostTest, TheSplashAsksTheCollapsibleBannerTheFirstLobbyNoneLaterLobbiesDo) {
    Start();
    ASSERT_TRUE(FramesUntil([&] { return InLobby() && SplashFinished(); }));
    // The splash's fade asks for the collapsible banner; the first lobby leaves it at that.
    ASSERT_EQ(Events("banner").size(), 1u);
    EXPECT_EQ(Events("banner")[0]["collapsible"], true);
    TapPlay();
    // Starting the race asks for a plain banner, the only one of the three that is not
    // collapsible.
    ASSERT_EQ(Events("banner").size(), 2u);
    EXPECT_EQ(Events("banner")[1]["collapsible"], false);
    gm().CurrentLevelManager()->result = LevelResult::Win;
    gm().EndCurrentLevel(LevelResult::Win);
    gm().LoadLevel();
    ASSERT_TRUE(FramesUntil([&] { return InLobby(); }));
    // Still only one more than at the race start, so the win and the load together added a single
    // request.
    ASSERT_EQ(Events("banner").size(), 3u);
    EXPECT_EQ(Events("banner")[2]["collapsible"], true);
}

}  // namespace
}  // namespace vexaroo
