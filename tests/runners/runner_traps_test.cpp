// The player's trap cases beyond the rule tables of runner_rules_test: a missing list, the first pickup
// deciding, the entry marker's guard.
#include <gtest/gtest.h>

#include "engine/physics/rigidbody.hpp"
#include "runner_fixture.hpp"

namespace vexaroo::runner_test {
namespace {

class RunnerTrap : public RunnerScene {};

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
    LayTrapEntry();
    Ready();
    ASSERT_GE(FramesUntil([&] { return State() == characterState::Punch; }, 120), 0);
    Seconds(1.2f);  // the punch ends and the runner runs on through both markers
    EXPECT_EQ(CountEvents("trap"), 1);
}

}  // namespace
}  // namespace vexaroo::runner_test
