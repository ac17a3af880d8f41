// Every level ends. A runner gone off the track, or making no headway, dies as a fallen one would and the
// level goes to its lose screen (the bot revives itself on the track); a dead runner meets nothing more.
#include "game_host_fixture.hpp"

#include "content/game_content.hpp"
#include "economy/ui/ui_lose.hpp"
#include "engine/physics/collider.hpp"
#include "game/game_controller.hpp"
#include "economy/data_level.hpp"
#include "runners/bot_controll.hpp"
#include "runners/runner_fsm.hpp"
#include "runners/runner_collider_detect.hpp"
#include "runners/character_controll.hpp"
#include "runners/runner_fsm.hpp"
#include "runners/tags.hpp"
#include "runners/track_guard.hpp"

namespace vexaroo {
namespace {

class LevelEndsTest : public testing_support::GameHostTest {
protected:
    GameController& level() { return *gm().CurrentLevelManager(); }
    CharacterControll& runner() { return *level().Player(); }
    characterState state() { return runner().characterFSM->CurrentState(); }

    void StartRace(std::uint32_t seed = 3) {
        HostOptions options;
        options.seed = seed;
        Start(options);
        ASSERT_TRUE(FramesUntil([&] { return InLobby(); }));
        TapPlay();
        ASSERT_TRUE(FramesUntil([&] { return state() == characterState::Run; }, 60 * 3));
    }
    std::vector<nlohmann::json> OffTrack() const { return Events("runner_off_track"); }
};

TEST_F(LevelEndsTest, ARunnerOffTheTrackDiesAsFallenAndTheLevelGoesToItsLoseScreen) {
    struct Case {
        const char* label;
        const char* reason;
        // Where the runner is put, from where it stands and the level's finish.
        engine::Vector3 (*where)(const engine::Vector3& at, const GameController& level);
    } cases[] = {
        {"below the track", "below", [](const engine::Vector3& at, const GameController&) { return at - engine::Vector3{0, 30, 0}; }},
        {"past the finish, not finishing", "past_finish",
         [](const engine::Vector3& at, const GameController& level) {
             return engine::Vector3{at.x, at.y, level.PositionWin->position().z + 20};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        trace.clear();
        StartRace();
        Frames(20);
        ASSERT_TRUE(OffTrack().empty());
        // A revive point off the track would only put the runner back where it dies again.
        runner().PositionRevive = {0, -100, 0};
        JumpRunnerTo(*runner().transform_Character, c.where(runner().transform_Character->position(), level()));
        Frames(2);
        EXPECT_EQ(state(), characterState::Die);
        const auto off = OffTrack();
        ASSERT_EQ(off.size(), 1u);
        EXPECT_EQ(off[0]["reason"], c.reason);
        EXPECT_EQ(off[0]["runner"], "player");
        EXPECT_EQ(runner().PositionRevive, runner().PositionStartBeforeTrap) << "revived at its last checkpoint";
        EXPECT_TRUE(FramesUntil([&] { return gm().uiController->uiLose->IsShow(); }, 60 * 5));
        Trace::ClearSink();
        host.reset();
    }
}

// The bot steers itself with no side limits of its own: gone past one, it dies and revives itself on the
// track, back at its checkpoint, and races on.
TEST_F(LevelEndsTest, ABotBesideTheTrackDiesAndRevivesOnIt) {
    ASSERT_NO_FATAL_FAILURE(LoadTwoRunnerLevel(5));
    BotControll& bot = *level().bot;
    TapPlay();
    ASSERT_TRUE(FramesUntil([&] { return bot.currentState() == BotState::Run; }, 60 * 3));
    Frames(20);
    const engine::Vector3 at = bot.transform_Character->position();
    JumpRunnerTo(*bot.transform_Character, at + engine::Vector3{12, 0, 0});
    Frames(2);
    EXPECT_EQ(bot.currentState(), BotState::Die);
    const auto off = OffTrack();
    ASSERT_EQ(off.size(), 1u);
    EXPECT_EQ(off[0]["reason"], "beside");
    EXPECT_EQ(off[0]["runner"], "bot");
    ASSERT_TRUE(FramesUntil([&] { return bot.currentState() == BotState::Run; }, 60 * 3));
    EXPECT_LE(std::abs(bot.transform_Character->position().x), host->content().segments.track.halfWidth);
    EXPECT_EQ(OffTrack().size(), 1u);
}

// A runner that keeps its state but gets nowhere (its speed gone) is ended after a bounded time, and not
// before; in the lobby, before the race, nobody is watched.
TEST_F(LevelEndsTest, ARunnerMakingNoHeadwayIsEndedAfterABoundedTime) {
    HostOptions options;
    options.seed = 4;
    Start(options);
    ASSERT_TRUE(FramesUntil([&] { return InLobby(); }));
    Frames(static_cast<int>(60 * (TrackGuard::kStillSeconds + 2)));
    EXPECT_TRUE(OffTrack().empty()) << "the lobby is no race";
    TapPlay();
    ASSERT_TRUE(FramesUntil([&] { return state() == characterState::Run; }, 60 * 3));
    Frames(10);
    runner().Speed = 0;
    Frames(static_cast<int>(60 * (TrackGuard::kStillSeconds - 1)));
    EXPECT_EQ(state(), characterState::Run);
    EXPECT_TRUE(OffTrack().empty());
    Frames(60 * 2);
    EXPECT_EQ(state(), characterState::Die);
    const auto off = OffTrack();
    ASSERT_EQ(off.size(), 1u);
    EXPECT_EQ(off[0]["reason"], "no_headway");
    EXPECT_TRUE(FramesUntil([&] { return gm().uiController->uiLose->IsShow(); }, 60 * 5));
}

// Killed at a trap's entry, a fast runner may be swept through the trap's exit in the same step: the exit
// must not set the dead runner running again.
TEST_F(LevelEndsTest, ADeadRunnerMeetsNoMarkers) {
    StartRace();
    Frames(10);
    runner().characterFSM->ChageState(characterState::Die);
    std::vector<engine::Collider*> markers;
    for (engine::Collider* c : host->world().FindObjectsOfType<engine::Collider>())
        if (c->gameObject().tag() == Tags::ExitTrap || c->gameObject().tag() == Tags::Win) markers.push_back(c);
    ASSERT_GE(markers.size(), 2u);
    auto* detect = runner().gameObject().GetComponentInChildren<CharacterColliderDetect>();
    ASSERT_NE(detect, nullptr);
    for (engine::Collider* marker : markers) {
        detect->OnTriggerEnter(*marker);
        EXPECT_EQ(state(), characterState::Die) << marker->gameObject().tag();
    }
}

}  // namespace
}  // namespace vexaroo
