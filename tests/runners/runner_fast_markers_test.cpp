// Late in a session the speeds (raised with every win, never capped) carry a runner metres in one physics
// step, past or through several thin markers at once. Each case is one trap or the finish at such a speed;
// before, the runner jumped the marker, climbed beside the wall for ever, or was set running while dead.
#include <gtest/gtest.h>

#include "runner_fixture.hpp"

namespace vexaroo::runner_test {
namespace {

struct FastCase {
    const char* label;
    float speed;  // world units per second, running and in hero states alike
    TypeTrap kind;
    TypeHuman pickup;
    // What the runner ends in, and that it stays there.
    characterState end;
};

class RunnerFastMarkers : public RunnerScene, public ::testing::WithParamInterface<FastCase> {
protected:
    void LayTrap(TypeTrap kind, TypeHuman pickup) {
        Marker(HeroTag(pickup), {0, 0, 3}, {2, 2, 0.5f});
        Marker(TrapTag(kind), {0, 0, 5}, {10, 4, 0.5f});
        engine::GameObject& enter = Marker("EnterTrap", {0, 0, 7}, {10, 4, 0.5f});
        ChildPoint(enter, "Pass", {0, 0, 9});
        ChildPoint(enter, "Fall", {0, -6, 9});
        // A climber leaves at the top of the wall, just past its face; everyone else further along.
        const bool climbs = kind == TypeTrap::HighWall;
        engine::GameObject& exit = climbs ? Marker("ExitTrap", {0, 6, 8}, {10, 1, 3})
                                          : Marker("ExitTrap", {0, 0, 14}, {10, 4, 0.5f});
        ChildPoint(exit, "Land", {0, climbs ? 7.0f : 0.0f, 16});
        Marker("Win", {0, 5, 60}, {10, 20, 0.5f});  // on the ground and atop the wall
    }
};

TEST_P(RunnerFastMarkers, EveryMarkerActsInTheOrderItWasMet) {
    const FastCase& c = GetParam();
    data.BaseSpeed = c.speed;
    data.speedHero = c.speed;
    LayTrap(c.kind, c.pickup);
    Ready();
    ASSERT_GE(FramesUntil([&] { return State() == c.end; }, 600), 0)
        << "ended in " << EnumName(State()) << " at " << Position().y << ", " << Position().z;
    Frames(60);
    EXPECT_EQ(State(), c.end) << "at " << Position().y << ", " << Position().z;
    EXPECT_LT(Position().y, 20.0f) << "climbed past the top of the wall";
}

INSTANTIATE_TEST_SUITE_P(
    Traps, RunnerFastMarkers,
    ::testing::Values(
        // The climb begins at the wall, not wherever the step ended, and leaves at its top.
        FastCase{"climb", 600, TypeTrap::HighWall, TypeHuman::Spider_Man, characterState::Boxing},
        // A pass through water and an abyss, then the finish marker, all met at speed.
        FastCase{"swim", 600, TypeTrap::Water, TypeHuman::Aquaman, characterState::Boxing},
        FastCase{"fly", 400, TypeTrap::Abyss, TypeHuman::Super_Man, characterState::Boxing},
        // Killed at the entry; the exit met in the same step must not set the dead runner running.
        FastCase{"dead at a wall", 600, TypeTrap::Wall, TypeHuman::Aquaman, characterState::Die},
        FastCase{"dead at the enemies", 900, TypeTrap::Enermy, TypeHuman::Aquaman, characterState::Die}),
    [](const auto& info) {
        std::string name = info.param.label;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

}  // namespace
}  // namespace vexaroo::runner_test
