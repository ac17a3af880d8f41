// The pet trailing its runner: where its spot lies, how often it moves, how it closes in and turns.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "pet_fixture.hpp"

namespace vexaroo::runner_test {
namespace {

using PetFollow = PetScene;

// Angle in degrees between two ground directions.
float AngleBetween(engine::Vector3 a, engine::Vector3 b) {
    a.y = b.y = 0;
    const float c = glm::dot(glm::normalize(a), glm::normalize(b));
    return std::acos(std::clamp(c, -1.0f, 1.0f)) * engine::math::kRad2Deg;
}

TEST_F(PetFollow, EverySpotLiesOnTheRadiusInTheHalfCircleBehindTheRunner) {
    PetController& pet = ReadyWithPet();
    for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f, 33.0f, -120.0f}) {
        SCOPED_TRACE(yaw);
        runner->transform().setEulerAngles({0, yaw, 0});
        const engine::Vector3 backward = -runner->transform().forward();
        float widest = 0;
        bool left = false, right = false;
        for (int i = 0; i < 400; ++i) {
            pet.offsetTimeCounter = 0;
            const engine::Vector3 spot = pet.GetOffsetPositionTowardOwner();
            ASSERT_NEAR(glm::length(spot), pet.radiusBehindOwner, 1e-4f);
            ASSERT_EQ(spot.y, 0.0f);
            const float off = AngleBetween(spot, backward);
            ASSERT_LE(off, 90.0f + 1e-3f);
            widest = std::max(widest, off);
            const float side = glm::cross(backward, spot).y;
            left = left || side > 0.5f;
            right = right || side < -0.5f;
        }
        // The whole half circle is used, on both sides of straight behind.
        EXPECT_GT(widest, 85.0f);
        EXPECT_TRUE(left && right);
    }
}

TEST_F(PetFollow, ASpotIsKeptUntilItsBudgetIsSpent) {
    PetController& pet = ReadyWithPet();
    pet.offsetTimeCounter = 0;
    const engine::Vector3 first = pet.GetOffsetPositionTowardOwner();
    EXPECT_FLOAT_EQ(pet.offsetTimeCounter, pet.offsetTimeDelay);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(pet.GetOffsetPositionTowardOwner(), first);
    EXPECT_EQ(pet.offsetLastPosition, first);
}

TEST_F(PetFollow, ANewSpotIsDrawnAboutEverySecondOfPlay) {
    PetController& pet = ReadyWithPet();
    std::vector<int> drawFrames;
    float before = pet.offsetTimeCounter;
    for (int frame = 0; frame < 5 * 60; ++frame) {
        world->Step(kFrame);
        if (pet.offsetTimeCounter > before) drawFrames.push_back(frame);
        before = pet.offsetTimeCounter;
    }
    // The 2 s budget is spent twice a frame, so a spot lasts one second of play, not two.
    ASSERT_GE(drawFrames.size(), 4u);
    for (std::size_t i = 1; i < drawFrames.size(); ++i) {
        EXPECT_GE(drawFrames[i] - drawFrames[i - 1], 59);
        EXPECT_LE(drawFrames[i] - drawFrames[i - 1], 62);
    }
}

TEST_F(PetFollow, TurnsTowardsItsGoalByAtMostTenDegreesAFrame) {
    PetController& pet = ReadyWithPet();
    pet.speedPet = 0.3f;  // slow, so the turn is over long before it arrives
    // Far ahead of the runner and facing away from it: the goal is straight behind the pet.
    pet.transform().setPosition(Position() + engine::Vector3{0, 0, 40});
    pet.transform().setRotation(engine::math::Euler(0, 0, 0));
    engine::Quaternion previous = pet.transform().rotation();
    float largest = 0;
    for (int i = 0; i < 30; ++i) {
        world->Step(kFrame);
        const engine::Quaternion now = pet.transform().rotation();
        largest = std::max(largest, engine::math::Angle(previous, now));
        previous = now;
    }
    EXPECT_LE(largest, PetController::kMaxTurnDegreesPerFrame + 1e-2f);
    EXPECT_GT(largest, PetController::kMaxTurnDegreesPerFrame - 0.5f);  // it did turn at full rate
    const engine::Vector3 toGoal = Position() + pet.offsetLastPosition - pet.transform().position();
    EXPECT_LT(AngleBetween(pet.transform().forward(), toGoal), 1.0f);
}

TEST_F(PetFollow, ClosesInOnItsSpotBehindAStandingRunner) {
    PetController& pet = ReadyWithPet();
    pet.transform().setPosition(Position() + engine::Vector3{15, 0, -25});
    Seconds(4);
    // Just before the next draw the pet has had a full second to settle on its current spot.
    ASSERT_GE(FramesUntil([&] { return pet.offsetTimeCounter < 0.1f; }, 120), 0);
    const engine::Vector3 spot = Position() + pet.offsetLastPosition;
    EXPECT_LT(engine::math::Distance(pet.transform().position(), spot), 0.05f);
    EXPECT_EQ(pet.target, spot);
    EXPECT_NEAR(engine::math::Distance(pet.transform().position(), Position()), pet.radiusBehindOwner, 0.05f);
}

TEST_F(PetFollow, KeepsUpWithARunningRunner) {
    PetController& pet = ReadyWithPet(0, true);
    Seconds(3);
    EXPECT_GT(Position().z, 20.0f);
    // Trailing, not overtaking: the pet stays behind the runner and not far off its radius.
    EXPECT_LT(pet.transform().position().z, Position().z);
    EXPECT_LT(engine::math::Distance(pet.transform().position(), Position()), pet.radiusBehindOwner + 4.0f);
}

struct RunCase {
    const char* name;
    float speedPet;
    bool runnerRuns;
    bool runWhileSettled;  // the flag on frames that draw no new spot
};

class PetRunFlag : public PetScene, public ::testing::WithParamInterface<RunCase> {};

TEST_P(PetRunFlag, IsUpWhileThePetMovesAndDownOnlyExactlyAtItsGoal) {
    const RunCase& c = GetParam();
    PetController& pet = ReadyWithPet(1, c.runnerRuns);
    pet.speedPet = c.speedPet;
    if (!c.runnerRuns) {
        // Facing -x, away from the origin: every goal coordinate keeps clear of zero, where a lerp by
        // the whole way can land a rounding step short of the goal.
        runner->TelePort({2, 0, 50});
        runner->transform().setEulerAngles({0, -90, 0});
    }
    Frames(5);
    int checked = 0;
    float before = pet.offsetTimeCounter;
    for (int frame = 0; frame < 150; ++frame) {
        world->Step(kFrame);
        const bool drew = pet.offsetTimeCounter > before;
        before = pet.offsetTimeCounter;
        if (drew) continue;  // a fresh spot is always somewhere else
        ++checked;
        ASSERT_EQ(RunFlag(pet), c.runWhileSettled) << "frame " << frame;
        if (!c.runWhileSettled) {
            EXPECT_EQ(pet.transform().position(), Position() + pet.offsetLastPosition);
        }
    }
    EXPECT_GT(checked, 140);
}

INSTANTIATE_TEST_SUITE_P(Cases, PetRunFlag,
                         ::testing::Values(RunCase{"StandingRunnerNeverQuiteReached", 3, false, true},
                                           RunCase{"RunningRunner", 3, true, true},
                                           RunCase{"InstantFollowerSitsOnItsSpot", 1000, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PetFollow, StaysPutOnceItsRunnerIsGone) {
    PetController& pet = ReadyWithPet();
    Frames(10);
    engine::Handle<PetController> handle = pet.handleAs<PetController>();
    world->Destroy(runner->gameObject());
    Frames(1);
    ASSERT_TRUE(handle);
    const engine::Vector3 at = handle->transform().position();
    Frames(30);
    EXPECT_EQ(handle->transform().position(), at);
}

}  // namespace
}  // namespace vexaroo::runner_test
