// The runner's own side of the finish: the finishing blow's force and the lost two-runner race.
#include "runner_fixture.hpp"

#include "engine/anim/animator.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "runners/character_duel.hpp"
#include "runners/runner_animator_keys.hpp"

namespace vexaroo::runner_test {
namespace {

TEST(DuelFinishingForce, OnlyThePartAlongTheTrackGrowsWithTheNeedle) {
    const engine::Vector3 x1{10, 200, 600}, base{1, 100, 300};
    struct Case {
        float force;
        engine::Vector3 expected;
    } cases[] = {{0, {11, 300, 300}}, {0.5f, {11, 300, 600}}, {1, {11, 300, 900}}};
    for (const Case& c : cases) EXPECT_EQ(duel::FinishingForce(c.force, x1, base), c.expected) << c.force;
}

class DuelRunnerTest : public RunnerScene {};

TEST_F(DuelRunnerTest, LosingTheTwoRunnerRacePutsTheRunnerAtSecondPlaceFacingBack) {
    level->numberPlayer = 2;
    engine::GameObject& second = world->CreateObject("vitriso2");
    second.transform().setPosition({2, 0, 40});
    level->vitriso2 = &second.transform();
    Ready();
    Seconds(0.5f);
    // The bot arrived first.
    level->isEndGame = true;
    level->result = LevelResult::Lose;
    runner->ri->isKinematic = false;  // whatever the runner was doing, it is put back together
    runner->collider->isTrigger = false;

    duel::LoseWhen2vs2(*runner);
    Frames(2);
    EXPECT_EQ(State(), characterState::Idle);
    EXPECT_TRUE(runner->animator->GetBool(RunnerAnim::Lose));
    EXPECT_NEAR(glm::distance(Position(), engine::Vector3{2, 0, 40}), 0, 1e-4);
    EXPECT_NEAR(runner->transform().eulerAngles().y, 180, 0.01);
    EXPECT_EQ(level->result, LevelResult::Lose);
    EXPECT_TRUE(runner->batRa);
    EXPECT_FALSE(runner->CanVacham);
    EXPECT_TRUE(runner->ri->isKinematic);
    EXPECT_TRUE(runner->collider->isTrigger);
    for (engine::Rigidbody* limb : runner->RigidbodiesRagdoll) EXPECT_TRUE(limb->isKinematic);
    Seconds(1);
    EXPECT_NEAR(glm::distance(Position(), engine::Vector3{2, 0, 40}), 0, 1e-4) << "it stays there";
}

TEST_F(DuelRunnerTest, TapsOutsideTheDuelThrowNothing) {
    Ready();
    duel::Tap(*runner);
    Seconds(0.2f);
    EXPECT_EQ(CountEvents("punch"), 0);
    runner->characterFSM->ChageState(characterState::Boxing);
    // No boss is down yet and no finishing prompt is up: a tap waits.
    duel::Tap(*runner);
    EXPECT_EQ(CountEvents("punch"), 0);
    EXPECT_EQ(CountEvents("force"), 0);
}

}  // namespace
}  // namespace vexaroo::runner_test
