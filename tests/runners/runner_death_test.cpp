// Death as a ragdoll, the lose 1.5 s later, and the revival at the checkpoint.
#include <gtest/gtest.h>

#include "engine/anim/animator.hpp"
#include "engine/physics/rigidbody.hpp"
#include "runner_fixture.hpp"

namespace vexaroo::runner_test {
namespace {

// Takes a runner through death and revival by way of its state machine. Entering Die hands the
// body to physics at once and leaves the level undecided for a while before it is lost;
// SetCharacterWhenRevice undoes this at a given position. The tests read the flags straight after
// each call, then let time pass to check the delayed effects.
class RunnerDeath : public RunnerScene {};

TEST_F(RunnerDeath, DeathMakesARagdollAndTheLoseComesOneAndAHalfSecondsLater) {
    Ready();
    Seconds(0.2f);
    runner->characterFSM->ChageState(characterState::Die);
    EXPECT_FALSE(runner->ri->isKinematic);
    EXPECT_FALSE(runner->collider->isTrigger);
    ASSERT_FALSE(runner->RigidbodiesRagdoll.empty());
    for (engine::Rigidbody* limb : runner->RigidbodiesRagdoll) EXPECT_FALSE(limb->isKinematic);
    EXPECT_FALSE(runner->animator->enabled());
    EXPECT_FALSE(runner->canmove());
    ASSERT_EQ(CountEvents("runner_died"), 1);
    EXPECT_EQ(LastEvent("runner_died")->value("runner", ""), "player");

    const float y0 = Position().y;
    // At 1.4 s the result must still be open, and the further 0.15 s brings the total to 1.55 s,
    // just past the 1.5 s delay.
    Seconds(1.4f);
    EXPECT_LT(Position().y, y0 - 1.0f) << "the body falls under physics";
    EXPECT_EQ(level->result, LevelResult::NotDecided) << "not lost at once";
    Seconds(0.15f);
    EXPECT_EQ(level->result, LevelResult::Lose);
    EXPECT_EQ(CountEvents("runner_died"), 1) << "one death, traced when it happens";
}

TEST_F(RunnerDeath, RevivalPutsTheRunnerTogetherAtTheCheckpointInIdle) {
    Marker("PositionRevice", {0, 0.5f, 3}, {10, 4, 0.5f});
    Ready();
    runner->move({1.0f, 0, 0});  // the checkpoint keeps the x of the previous one, not the runner's
    // The saved position starts with z at or below 0, so a positive z shows that the marker at z 3
    // was taken.
    ASSERT_GE(FramesUntil([&] { return runner->PositionRevive.z > 0; }, 60), 0);
    EXPECT_EQ(runner->PositionRevive, (engine::Vector3{0, 0.5f, 3}));
    // Recorded before the death, because the ragdoll carries the hip away from its rest position.
    const engine::Vector3 hipRest = runner->Hip->transform().localPosition();

    runner->characterFSM->ChageState(characterState::Die);
    // One second is short of the 1.5 s delay, so the revival comes before the level is lost.
    Seconds(1.0f);
    runner->SetCharacterWhenRevice(runner->PositionRevive);
    EXPECT_EQ(State(), characterState::Idle);
    EXPECT_EQ(Position(), (engine::Vector3{0, 0.5f, 3}));
    EXPECT_NEAR(engine::math::Angle(runner->transform().rotation(), engine::Quaternion{1, 0, 0, 0}), 0.0f, 1e-3f);
    EXPECT_TRUE(runner->ri->isKinematic);
    EXPECT_TRUE(runner->collider->isTrigger);
    for (engine::Rigidbody* limb : runner->RigidbodiesRagdoll) EXPECT_TRUE(limb->isKinematic);
    EXPECT_EQ(runner->Hip->transform().localPosition(), hipRest);
    EXPECT_TRUE(runner->animator->enabled());
    EXPECT_TRUE(runner->isFall);
    EXPECT_TRUE(runner->batRa);
    EXPECT_FALSE(runner->CanVacham);
    EXPECT_EQ(runner->typeHuman, runner->type_owner);

    Seconds(0.6f);
    EXPECT_FALSE(runner->isFall) << "hazards count again 0.5 s after the revival";
    EXPECT_EQ(Position(), (engine::Vector3{0, 0.5f, 3})) << "standing: the body is held again";
    // The race restarts from the lobby.
    runner->setCanmove(true);
    // Movement must be allowed again as well, since dying makes canmove() false. Getting from z 3
    // past z 5 in half a second takes an average of more than 4 units a second.
    runner->characterFSM->ChageState(characterState::Run);
    Seconds(0.5f);
    EXPECT_GT(Position().z, 5.0f);
}

}  // namespace
}  // namespace vexaroo::runner_test
