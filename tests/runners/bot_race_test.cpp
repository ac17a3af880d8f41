// The two-runner race end to end: the game boots on a two-runner level, the player (under the
// autopilot, through the input path) and the bot race, and the first at the finish decides the level.
#include "game/game_host_fixture.hpp"

#include "content/autopilot.hpp"
#include "content/bot_prefab.hpp"
#include "content/game_content.hpp"
#include "economy/data_level.hpp"
#include "economy/ui/ui_lose.hpp"
#include "economy/ui/ui_win.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "game/data_game.hpp"
#include "game/game_controller.hpp"
#include "runners/bot_controll.hpp"
#include "runners/runner_fsm.hpp"
#include "runners/character_controll.hpp"
#include "runners/runner_fsm.hpp"

namespace vexaroo {
namespace {

class BotRaceTest : public testing_support::GameHostTest {
protected:
    GameController* level = nullptr;
    BotControll* bot = nullptr;

    void StartOnTwoRunnerLevel(std::uint32_t seed) {
        ASSERT_NO_FATAL_FAILURE(LoadTwoRunnerLevel(seed, /*waitForBot=*/false));
        level = gm().CurrentLevelManager();
        if (!level->bot) BuildBotIntoLevel();
        bot = level->bot;
        ASSERT_NE(bot, nullptr);
        ASSERT_EQ(bot->currentState(), BotState::Idle);

        auto& pilot = host->world().CreateObject("Autopilot").AddComponent<Autopilot>();
        pilot.input = &host->input();
        pilot.skill = 1.0f;
        pilot.seed = seed;
    }

    // Where the level scene does not hold the bot yet, it is built beside the player as the scene would.
    void BuildBotIntoLevel() {
        engine::World& world = host->world();
        const TrackLayout& track = host->content().segments.track;
        RunnerSetup setup;
        setup.startX = track.runnerStart.x + track.halfWidth * 0.5f;
        setup.startY = track.runnerStart.y;
        setup.startZ = track.runnerStart.z;
        setup.blockL = &world.Find("BlockL")->transform();
        setup.blockR = &world.Find("BlockR")->transform();
        setup.dataGame = level->dataGame;
        BotControll& built = BuildBotRunner(world, setup);
        built.gameController = level->handleAs<GameController>();
        level->bot = &built;
        built.Init();
    }

    CharacterControll& player() { return *level->Player(); }
    bool RaceStarted() { return player().characterFSM->CurrentState() == characterState::Run; }
};

TEST_F(BotRaceTest, TheBotFirstAtTheFinishLosesTheLevelForThePlayer) {
    StartOnTwoRunnerLevel(3);
    level->dataGame->SpaceToBotNgu = 1e6f;  // the bot never errs: it is to win this race
    ASSERT_TRUE(FramesUntil([&] { return RaceStarted(); }, 60 * 5));
    EXPECT_EQ(bot->currentState(), BotState::Run) << "the race start runs both";
    const float botStart = bot->transform().position().z;
    // The player stays behind at the start (the pickups the bot takes are gone for the player too, so a
    // player following it would have to out-steer it, which is not what this race is about). It still
    // creeps on: a runner making no headway at all is taken off the track as fallen.
    player().Speed = 0.5f;

    ASSERT_TRUE(FramesUntil([&] { return gm().uiController->uiLose->IsShow(); }, 60 * 120))
        << "the lose screen never opened";
    EXPECT_EQ(level->result, LevelResult::Lose);
    EXPECT_EQ(bot->currentState(), BotState::Win);
    EXPECT_GT(bot->transform().position().z, botStart + 50);
    for (const auto& died : Events("runner_died"))
        EXPECT_NE(died.value("runner", ""), "player") << "lost by the bot's win, not by a death";
    EXPECT_NE(player().characterFSM->CurrentState(), characterState::Win);
    EXPECT_NE(gameState(), static_cast<int>(GameState::END_GAME)) << "the lose screen opens directly";
    EXPECT_FALSE(gm().uiController->uiWin->IsShow());
    EXPECT_FALSE(Events("bot_target").empty());
    for (const auto& t : Events("trap"))
        if (t.value("runner", "") == "bot") {
            EXPECT_TRUE(t["passed"].get<bool>()) << t.dump();
        }
}

TEST_F(BotRaceTest, ThePlayerFirstAtTheFinishWinsAndTheBotStandsDown) {
    StartOnTwoRunnerLevel(5);
    ASSERT_TRUE(FramesUntil([&] { return RaceStarted(); }, 60 * 5));
    const float botStart = bot->transform().position().z;
    bot->Speed = level->dataGame->BaseSpeed * 0.5f;

    ASSERT_TRUE(FramesUntil([&] { return level->result == LevelResult::Win; }, 60 * 120))
        << "the player never reached the finish";
    EXPECT_GT(bot->transform().position().z, botStart + 10) << "the bot raced too";
    ASSERT_TRUE(FramesUntil([&] { return gm().uiController->uiWin->IsShow(); }, 60 * 5));
    EXPECT_FALSE(gm().uiController->uiLose->IsShow());
    EXPECT_EQ(level->result, LevelResult::Win);
    // Behind the player the bot always aims at a right pickup.
    for (const auto& t : Events("bot_target"))
        if (t["lead"].get<float>() <= level->dataGame->SpaceToBotNgu) {
            EXPECT_EQ(t["aim"], "right") << t.dump();
        }
}

// Side by side, a player and a bot that never errs take different right pickups: the player goes for the
// right one nearest its lane and the bot for the one farthest from it, so neither runs through an empty
// slot into the trap (the player used to pick at random and, when the bot took its slot, look again too
// late; of seeds 1 to 40 at these speeds, 23 ran into the trap so).
TEST_F(BotRaceTest, SideBySideThePlayerAndTheBotTakeDifferentRightPickups) {
    for (std::uint32_t seed : {6u, 14u, 23u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Trace::ClearSink();
        host.reset();
        trace.clear();
        StartOnTwoRunnerLevel(seed);
        level->dataGame->SpaceToBotNgu = 1e6f;  // the bot never errs
        ASSERT_TRUE(FramesUntil([&] { return RaceStarted(); }, 60 * 5));
        // At the speeds of the later levels: a second look at the pickups comes too late there.
        player().Speed = bot->Speed = 45;
        ASSERT_TRUE(FramesUntil([&] { return gm().uiController->uiLose->IsShow() || gm().uiController->uiWin->IsShow(); },
                                60 * 120));
        int playerTraps = 0;
        for (const auto& t : Events("trap"))
            if (t.value("runner", "") == "player") {
                ++playerTraps;
                EXPECT_TRUE(t["passed"].get<bool>()) << t.dump();
            }
        EXPECT_GT(playerTraps, 0);
    }
}

}  // namespace
}  // namespace vexaroo
