// The player's trap cases beyond the rule tables of runner_rules_test: a missing list, the first pickup
// deciding, the entry marker's guard.
#include <gtest/gtest.h>

#include "engine/physics/rigidbody.hpp"
#include "runner_fixture.hpp"

namespace vexaroo::runner_test {
namespace {

// A trap segment: pickup, trap zone, entry marker (pass point, fall point) and exit marker (landing).
class RunnerTrap : public RunnerScene {
protected:
    static constexpr float kEnterZ = 6.0f;
    static constexpr float kPassZ = 9.0f;

    void LayTrap(TypeTrap kind, TypeHuman pickup) {
        if (pickup != TypeHuman::Human) Marker(HeroTag(pickup), {0, 0, 2}, {2, 2, 0.5f});
        Marker(TrapTag(kind), {0, 0, 4}, {10, 4, 0.5f});
        engine::GameObject& enter = Marker("EnterTrap", {0, 0, kEnterZ}, {10, 4, 0.5f});
        ChildPoint(enter, "Pass", {0, 0, kPassZ});
        ChildPoint(enter, "Fall", {0, -6, kPassZ});
        // Climbers leave at the top of the wall, everyone else further along the track.
        const bool climbs = kind == TypeTrap::HighWall;
        engine::GameObject& exit = climbs ? Marker("ExitTrap", {0, 6, 8}, {10, 1, 6})
                                          : Marker("ExitTrap", {0, 0, 16}, {10, 4, 0.5f});
        ChildPoint(exit, "Land", {0, climbs ? 7.0f : 0.0f, 20});
    }
};

TEST_F(RunnerTrap, AMissingTrapListIsLoggedAndFails) {
    LayTrap(TypeTrap::Wall, TypeHuman::Hulk);
    data.ListTrap.resize(2);
    Ready();
    ASSERT_GE(FramesUntil([&] { return LastEvent("trap") != nullptr; }, 120), 0);
    EXPECT_EQ((*LastEvent("trap"))["passed"], false);
    EXPECT_EQ(State(), characterState::Die);
    EXPECT_TRUE(engine::Log::Contains("no hero forms listed for trap kind 3", engine::LogLevel::Error));
}

TEST_F(RunnerTrap, TheFirstPickupBeforeATrapDecidesTheForm) {
    Marker(HeroTag(TypeHuman::Hulk), {0, 0, 2}, {2, 2, 0.5f});
    Marker(HeroTag(TypeHuman::Thor), {0, 0, 3.5f}, {2, 2, 0.5f});
    Ready();
    Seconds(0.5f);
    EXPECT_EQ(runner->typeHuman, TypeHuman::Hulk);
    EXPECT_TRUE(runner->ChangeHero);
    EXPECT_FALSE(runner->CanVacham);
}

TEST_F(RunnerTrap, ASecondEntryMarkerWhileInsideTheFirstDoesNothing) {
    LayTrap(TypeTrap::Wall, TypeHuman::Hulk);
    // A second entry marker met while the first is still being handled (the same contact step).
    engine::GameObject& again = Marker("EnterTrap", {0, 0, kEnterZ}, {10, 4, 0.5f});
    ChildPoint(again, "Pass", {0, 0, kPassZ});
    ChildPoint(again, "Fall", {0, -6, kPassZ});
    Ready();
    ASSERT_GE(FramesUntil([&] { return State() == characterState::Punch; }, 120), 0);
    Seconds(1.2f);  // the punch ends and the runner runs on through both markers
    EXPECT_EQ(CountEvents("trap"), 1);
}

}  // namespace
}  // namespace vexaroo::runner_test
