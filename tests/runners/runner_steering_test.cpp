// Touch steering, the side limits and forward motion of the player's runner.
#include <gtest/gtest.h>

#include "engine/input/input.hpp"
#include "engine/input/scripted_input.hpp"
#include "../foundation/alloc_counter.hpp"
#include "runner_fixture.hpp"

namespace vexaroo::runner_test {
namespace {

class RunnerSteering : public RunnerScene {
protected:
    engine::ScriptedInput& Script() { return world->input().EmplaceSource<engine::ScriptedInput>(); }
    // Steering alone: the runner stands (Idle) but may move sideways.
    void ReadyToSteer() {
        Ready(false);
        runner->setCanmove(true);
    }
};

TEST_F(RunnerSteering, ADragMovesSidewaysByItsLengthTimesTheGainAndStopsWhenLifted) {
    ReadyToSteer();
    engine::ScriptedInput& input = Script();
    input.Press({500, 800}).DragTo({540, 830}, 8).Release().Hold(10);
    Frames(30);
    ASSERT_TRUE(input.finished());
    // Each frame of the drag moves by its own x delta; y plays no part and lifting stops it.
    EXPECT_NEAR(Position().x, 40.0f * data.SpeedTouch * kFrame, 1e-4f);
    EXPECT_FLOAT_EQ(Position().z, 0.0f);
}

TEST_F(RunnerSteering, AHeldFingerKeepsDriftingUntilTheLimitAndStaysThere) {
    ReadyToSteer();
    Script().Press({500, 800}).DragTo({530, 800}, 3).Hold(400);
    Frames(20);
    const float drifting = Position().x;
    EXPECT_GT(drifting, 3 * 10.0f * data.SpeedTouch * kFrame);  // still moving after the drag ended
    Frames(300);
    EXPECT_FLOAT_EQ(Position().x, kRightLimit);
}

TEST_F(RunnerSteering, MoveNeverLeavesTheLimitsAndEndsExactlyOnThem) {
    ReadyToSteer();
    runner->move({-100, 0, 0});
    EXPECT_FLOAT_EQ(Position().x, kLeftLimit);
    runner->move({0.5f, 0, 0});
    EXPECT_FLOAT_EQ(Position().x, kLeftLimit + 0.5f);
    runner->move({100, 0, 0});
    EXPECT_FLOAT_EQ(Position().x, kRightLimit);
    // TelePort is not limited.
    runner->TelePort({10, 0, 0});
    EXPECT_FLOAT_EQ(Position().x, 10.0f);
}

TEST_F(RunnerSteering, OnlyTheFirstFingerSteers) {
    ReadyToSteer();
    engine::Input& in = world->input();
    in.PushPointerDown(0, {500, 800});
    Frames(2);
    in.PushPointerDown(1, {200, 300});
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
        in.PushPointerMove(1, {200.0f + 20.0f * static_cast<float>(i), 300});
        Frames(1);
    }
    EXPECT_FLOAT_EQ(Position().x, 0.0f);
    in.PushPointerMove(0, {510, 800});
    Frames(1);
    in.PushPointerUp(0);
    Frames(1);
    EXPECT_NEAR(Position().x, 10.0f * data.SpeedTouch * kFrame, 1e-5f);
}

TEST_F(RunnerSteering, TouchesDoNotSteerWhileMovementIsLockedButRunningGoesOn) {
    Ready();
    runner->setCanmove(false);
    Script().Press({500, 800}).DragTo({700, 800}, 5).Hold(60);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(Position().x, 0.0f);
    EXPECT_NEAR(Position().z, data.BaseSpeed * 1.0f, 0.2f);
}

TEST_F(RunnerSteering, RunsForwardAtBaseSpeedOnlyWhileRunningAndNotAtTheEnd) {
    Ready(false);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Position().z, 0.0f);  // Idle stands
    runner->characterFSM->ChageState(characterState::Run);
    Frames(60);
    EXPECT_NEAR(Position().z, data.BaseSpeed * 60 * kFrame, 1e-3f);
    level->isEndGame = true;
    const float stopped = Position().z;
    Frames(10);
    EXPECT_FLOAT_EQ(Position().z, stopped);
}

TEST_F(RunnerSteering, ARunningSteeredFrameAllocatesNothing) {
    Ready();
    engine::Input& in = world->input();
    in.PushPointerDown(0, {500, 800});
    Frames(2);
    in.PushPointerMove(0, {502, 800});  // then held still: drifting every frame
    Frames(30);                         // warm-up: first contacts, first tween and animator passes
    testing_support::AllocationCount count;
    for (int i = 0; i < 60; ++i) world->Step(kFrame);
    count.Stop();
    EXPECT_EQ(count.allocations(), 0u);
    EXPECT_GT(Position().x, 0.0f);
    EXPECT_GT(Position().z, 5.0f);
}

}  // namespace
}  // namespace vexaroo::runner_test
