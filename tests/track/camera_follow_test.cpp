// The damped follow of the game camera and of CameraFollow, driven through a real world: both trail
// their target on a critically damped spring (no overshoot, lag set by smoothTime), keep their offset,
// never turn, and hold still without a target or while the game is paused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "track/camera_controller.hpp"
#include "track/camera_follow.hpp"

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::World;
using vexaroo::CameraController;
using vexaroo::CameraFollow;

constexpr float kDt = 0.02f;

void Aim(CameraController& c, GameObject* t) { c.target = t ? t->handle() : nullptr; }
void Aim(CameraFollow& c, GameObject* t) { c.Player = t ? t->handle() : nullptr; }

template <class Follower>
class DampedFollowTest : public ::testing::Test {
protected:
    World world;
    GameObject& self = world.CreateObject("follower");
    Follower& follower = self.AddComponent<Follower>();
    GameObject& runner = world.CreateObject("runner");
    const Vector3 offset{0, 20, -30};

    void SetUp() override {
        follower.offset = offset;
        follower.smoothTime = 0.2f;
        Aim(follower, &runner);
        world.Step(kDt);  // Start
    }
    void Run(float seconds) {
        for (long i = std::lround(seconds / kDt); i > 0; --i) world.Step(kDt);
    }
    Vector3 Goal() const { return runner.transform().position() + offset; }
    Vector3 At() const { return self.transform().position(); }
};

using Followers = ::testing::Types<CameraController, CameraFollow>;
TYPED_TEST_SUITE(DampedFollowTest, Followers);

TYPED_TEST(DampedFollowTest, ChasesAMovingTargetWithoutEverPassingItThenSettlesOnTheOffset) {
    this->self.transform().setPosition(this->Goal());
    float lastZ = this->At().z;
    // The runner accelerates down the track, then stops dead.
    for (int frame = 0; frame < 150; ++frame) {
        const float speed = frame < 100 ? 0.2f * static_cast<float>(frame) : 0.0f;
        this->runner.transform().Translate(Vector3{0, 0, speed * kDt});
        this->world.Step(kDt);
        ASSERT_LE(this->At().z, this->Goal().z + 1e-4f) << "passed the goal at frame " << frame;
        ASSERT_GE(this->At().z, lastZ - 1e-4f) << "swung back at frame " << frame;
        lastZ = this->At().z;
    }
    this->Run(3.0f);
    EXPECT_NEAR(glm::length(this->At() - this->Goal()), 0.0f, 1e-3f);
    EXPECT_NEAR(this->At().y - this->runner.transform().position().y, 20.0f, 1e-3f);
    EXPECT_NEAR(this->At().z - this->runner.transform().position().z, -30.0f, 1e-3f);
}

// A critically damped spring of time T has 3/e^2 (about 41 %) of a step left after T; a spring that
// ignored smoothTime, or an underdamped one, misses this by far.
TYPED_TEST(DampedFollowTest, LagAfterOneSmoothTimeIsThatOfACriticallyDampedSpring) {
    for (float smoothTime : {0.1f, 0.2f, 0.5f}) {
        SCOPED_TRACE(smoothTime);
        this->follower.smoothTime = smoothTime;
        this->follower.velocity = Vector3{0, 0, 0};
        this->self.transform().setPosition(this->Goal());
        this->runner.transform().Translate(Vector3{10, 0, 0});
        this->Run(smoothTime);
        EXPECT_NEAR((this->Goal().x - this->At().x) / 10.0f, 3.0f / std::exp(2.0f), 0.03f);
        this->Run(10 * smoothTime);
        EXPECT_NEAR(this->At().x, this->Goal().x, 1e-3f);
    }
}

TYPED_TEST(DampedFollowTest, FollowingNeverTurnsTheFollower) {
    const engine::Quaternion tilted = engine::math::Euler(26, 10, 3);
    this->self.transform().setRotation(tilted);
    this->runner.transform().setPosition(Vector3{5, -2, 40});
    this->Run(1.0f);
    EXPECT_LT(engine::math::Angle(this->self.transform().rotation(), tilted), 1e-3f);
}

TYPED_TEST(DampedFollowTest, HoldsStillWithoutATarget) {
    const Vector3 start{7, 8, 9};
    this->self.transform().setPosition(start);
    Aim(this->follower, nullptr);
    this->Run(0.5f);
    EXPECT_EQ(this->At(), start);

    // The level scene goes: its runner is destroyed under the follower.
    Aim(this->follower, &this->runner);
    this->world.Destroy(this->runner);
    this->world.Step(kDt);  // the runner goes at the end of this frame
    const Vector3 left = this->At();
    this->Run(0.5f);
    EXPECT_EQ(this->At(), left);
}

TYPED_TEST(DampedFollowTest, APausedGameHoldsTheFollower) {
    const Vector3 start = this->At();
    this->runner.transform().Translate(Vector3{0, 0, 50});
    this->world.time().setTimeScale(0);
    this->Run(1.0f);
    EXPECT_EQ(this->At(), start);
    this->world.time().setTimeScale(1);
    this->Run(3.0f);
    EXPECT_NEAR(glm::length(this->At() - this->Goal()), 0.0f, 1e-3f);
}

TEST(CameraControllerFollow, StopsWhenToldAndPicksUpAgain) {
    World world;
    GameObject& self = world.CreateObject("camera");
    auto& cam = self.AddComponent<CameraController>();
    GameObject& runner = world.CreateObject("runner");
    cam.target = runner.handle();
    world.Step(kDt);

    cam.isFollow = false;
    const Vector3 held = self.transform().position();
    runner.transform().setPosition(Vector3{0, 0, 100});
    for (int i = 0; i < 50; ++i) world.Step(kDt);
    EXPECT_EQ(self.transform().position(), held);

    cam.isFollow = true;
    for (int i = 0; i < 150; ++i) world.Step(kDt);
    EXPECT_NEAR(glm::length(self.transform().position() - (Vector3{0, 0, 100} + cam.offset)), 0.0f, 1e-3f);
}

// The spring's lag grows with the runner's speed; the camera holds the runner framed at every speed the
// game reaches (a late level's base speed with a pad and a hero state on top), and a shake moves the
// picture for its time only, then leaves the follow exactly where it would be.
TEST(CameraControllerFollow, KeepsTheRunnerFramedAtEverySpeedAndShakesOnlyForAWhile) {
    for (float speed : {10.0f, 40.0f, 80.0f, 160.0f}) {
        SCOPED_TRACE(speed);
        World world;
        GameObject& self = world.CreateObject("camera");
        auto& cam = self.AddComponent<CameraController>();
        GameObject& runner = world.CreateObject("runner");
        cam.target = runner.handle();
        world.Step(kDt);
        self.transform().setPosition(runner.transform().position() + cam.offset);
        float worst = 0;
        for (int i = 0; i < 200; ++i) {
            runner.transform().Translate(Vector3{0, 0, speed * kDt});
            world.Step(kDt);
            const float trail = runner.transform().position().z + cam.offset.z - self.transform().position().z;
            ASSERT_GE(trail, -1e-3f) << "the camera passed the runner";
            worst = std::max(worst, trail);
        }
        EXPECT_LE(worst, cam.maxTrail + 1e-3f);
        if (speed <= 10) { EXPECT_LT(worst, cam.maxTrail) << "slow runs keep the plain spring"; }
    }

    World world;
    GameObject& self = world.CreateObject("camera");
    auto& cam = self.AddComponent<CameraController>();
    GameObject& runner = world.CreateObject("runner");
    cam.target = runner.handle();
    world.Step(kDt);
    for (int i = 0; i < 100; ++i) world.Step(kDt);
    const Vector3 rest = self.transform().position();
    cam.Shake(0.6f, 0.4f);
    float moved = 0;
    for (int i = 0; i < 10; ++i) {
        world.Step(kDt);
        moved = std::max(moved, glm::length(self.transform().position() - rest));
        EXPECT_LE(glm::length(self.transform().position() - rest), 0.6f * 1.5f + 1e-3f);
    }
    EXPECT_GT(moved, 0.1f);
    for (int i = 0; i < 20; ++i) world.Step(kDt);
    EXPECT_FALSE(cam.shaking());
    EXPECT_NEAR(glm::length(self.transform().position() - rest), 0.0f, 1e-4f) << "nothing of the shake stays";
}

}  // namespace
