// Traps (right and wrong forms at every kind), the entry marker's guard, and the hazards.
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

struct PassCase {
    TypeTrap kind;
    TypeHuman form;
    characterState hero;
};

class RunnerTrapPass : public RunnerTrap, public ::testing::WithParamInterface<PassCase> {};

TEST_P(RunnerTrapPass, TheRightFormCrossesInItsHeroStateAndComesBackToItsOwnForm) {
    const PassCase& c = GetParam();
    LayTrap(c.kind, c.form);
    Ready();
    ASSERT_EQ(runner->type_owner, TypeHuman::Human);
    ASSERT_GE(FramesUntil([&] { return runner->typeHuman == c.form; }, 60), 0) << "pickup not taken";
    EXPECT_TRUE(ClothsShown(c.form));
    EXPECT_FALSE(ClothsShown(TypeHuman::Human));
    EXPECT_EQ(State(), characterState::Run);

    ASSERT_GE(FramesUntil([&] { return State() == c.hero; }, 120), 0) << "hero state never entered";
    const nlohmann::json* trapEvent = LastEvent("trap");
    ASSERT_NE(trapEvent, nullptr);
    EXPECT_EQ((*trapEvent)["passed"], true);
    EXPECT_FLOAT_EQ(runner->Speed, data.speedHero);

    ASSERT_GE(FramesUntil([&] { return runner->typeTrap == TypeTrap::None; }, 600), 0) << "exit never reached";
    EXPECT_EQ(runner->typeHuman, TypeHuman::Human);
    EXPECT_TRUE(ClothsShown(TypeHuman::Human));
    EXPECT_FALSE(ClothsShown(c.form));
    EXPECT_EQ(State(), characterState::Run);
    Seconds(data.jumpTime + 0.1f);
    EXPECT_EQ(State(), characterState::Run);
    EXPECT_FLOAT_EQ(runner->Speed, data.BaseSpeed) << "the hero speed is given back";
    EXPECT_TRUE(runner->CanVacham);
}

INSTANTIATE_TEST_SUITE_P(
    EveryPassingForm, RunnerTrapPass,
    ::testing::Values(PassCase{TypeTrap::Water, TypeHuman::Aquaman, characterState::Swim},
                      PassCase{TypeTrap::Water, TypeHuman::King_Shark, characterState::SwimKingShark},
                      PassCase{TypeTrap::Water, TypeHuman::Frozen_Man, characterState::FrozenMan},
                      PassCase{TypeTrap::HighWall, TypeHuman::Spider_Man2, characterState::Climb},
                      PassCase{TypeTrap::HighWall, TypeHuman::Bat_Man, characterState::ClimbBatMan},
                      PassCase{TypeTrap::HighWall, TypeHuman::Black_Panther, characterState::ClimbBlackPanther},
                      PassCase{TypeTrap::Wall, TypeHuman::Hulk, characterState::Punch},
                      PassCase{TypeTrap::Wall, TypeHuman::Rock_Man, characterState::PunchRockMan},
                      PassCase{TypeTrap::Enermy, TypeHuman::Thor, characterState::AttackThor},
                      PassCase{TypeTrap::Abyss, TypeHuman::Super_Man, characterState::Fly},
                      PassCase{TypeTrap::Abyss, TypeHuman::Iron_Man, characterState::FlyIronMan},
                      PassCase{TypeTrap::Abyss, TypeHuman::Doctor_Strange, characterState::FlyDoctorStrange}),
    [](const auto& info) {
        return std::string(EnumName(info.param.kind)) + "_" + std::string(EnumName(info.param.form));
    });

struct FailCase {
    TypeTrap kind;
    bool falls;  // false: dies on the spot
};

class RunnerTrapFail : public RunnerTrap, public ::testing::WithParamInterface<FailCase> {};

TEST_P(RunnerTrapFail, AWrongFormDiesOnTheSpotOrFallsAndThenDies) {
    const FailCase& c = GetParam();
    LayTrap(c.kind, TypeHuman::Human);  // no pickup: the plain runner passes no trap
    Ready();
    ASSERT_GE(FramesUntil([&] { return LastEvent("trap") != nullptr; }, 120), 0) << "entry never reached";
    EXPECT_EQ((*LastEvent("trap"))["passed"], false);
    EXPECT_FALSE(runner->isMove);
    if (!c.falls) {
        EXPECT_EQ(State(), characterState::Die);
        return;
    }
    EXPECT_EQ(State(), characterState::Run) << "a fall is not a death yet";
    const int frames = FramesUntil([&] { return State() == characterState::Die; }, 120);
    EXPECT_NEAR(frames * kFrame, data.jumpTime, 2 * kFrame);
    EXPECT_NEAR(Position().y, -6.0f, 0.3f);
    EXPECT_NEAR(runner->transform().eulerAngles().x, 90.0f, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(EveryTrapKind, RunnerTrapFail,
                         ::testing::Values(FailCase{TypeTrap::Water, true}, FailCase{TypeTrap::HighWall, false},
                                           FailCase{TypeTrap::Wall, false}, FailCase{TypeTrap::Abyss, true},
                                           FailCase{TypeTrap::Enermy, false}),
                         [](const auto& info) { return std::string(EnumName(info.param.kind)); });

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

struct HazardCase {
    const char* tag;
    float stun;
};

class RunnerHazard : public RunnerScene, public ::testing::WithParamInterface<HazardCase> {};

TEST_P(RunnerHazard, StunsOncePerContactForItsTime) {
    const HazardCase& c = GetParam();
    Marker(c.tag, {0, 0, 2}, {10, 4, 0.5f});
    Marker(c.tag, {0, 0, 2.2f}, {10, 4, 0.5f});  // touched together with the first
    Ready();
    runner->SetSword();
    ASSERT_GE(FramesUntil([&] { return State() == characterState::Trap; }, 60), 0);
    EXPECT_FALSE(runner->canmove());
    EXPECT_FALSE(runner->hasWeapon) << "a hazard ends the sword";
    const int stunned = FramesUntil([&] { return State() == characterState::Run; }, 600);
    EXPECT_NEAR(stunned * kFrame, c.stun + 0.01f, 2 * kFrame);
    EXPECT_TRUE(runner->canmove());
    Seconds(0.3f);
    EXPECT_EQ(CountEvents("hazard"), 1);

    // Out of the first hazards, a new one stuns again.
    Marker(c.tag, {0, 0, Position().z + 2}, {10, 4, 0.5f});
    ASSERT_GE(FramesUntil([&] { return State() == characterState::Trap; }, 60), 0);
    EXPECT_EQ(CountEvents("hazard"), 2);
}

INSTANTIATE_TEST_SUITE_P(EveryHazard, RunnerHazard,
                         ::testing::Values(HazardCase{"Banana", 3.5f}, HazardCase{"Puddle", 3.5f},
                                           HazardCase{"Wind", 4.0f}),
                         [](const auto& info) { return std::string(info.param.tag); });

}  // namespace
}  // namespace vexaroo::runner_test
