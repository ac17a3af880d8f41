// The camera's set-piece framings, flown through a real world: where each one lands and how it faces
// once its flight is over, which ones hand the camera back to the follow, the ring's two-step turn, the
// boss the camera sticks to, a new level's reset, and framings that replace each other.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/tween/tween_manager.hpp"
#include "track/camera_controller.hpp"

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::World;
using vexaroo::CameraController;
namespace math = engine::math;

constexpr float kDt = 0.02f;  // divides every flight time, so a flight ends on a frame
constexpr float kNear = 1e-3f;

// The master scene's camera and the few objects of a level it looks at.
struct Rig {
    World world;
    GameObject& cameraObject = world.CreateObject("Main Camera");
    engine::Camera& lens = cameraObject.AddComponent<engine::Camera>();
    CameraController& cam = cameraObject.AddComponent<CameraController>();
    GameObject& runner = world.CreateObject("Player");
    GameObject& finish = world.CreateObject("PositionWin");
    GameObject& hips = world.CreateObject("Hips");
    engine::Transform& view = cameraObject.transform();

    Rig() {
        cameraObject.setTag("MainCamera");
        runner.transform().setPosition(Vector3{3, 0, 50});
        finish.transform().setPosition(Vector3{0, 1, 400});
        hips.transform().setPosition(Vector3{1, 5, 398});
        view.setPosition(runner.transform().position() + cam.offset);
        view.setRotation(cam.Goc);
        cam.SetLevel(&runner.transform(), &finish.transform(), 1);
        cam.target = runner.handle();  // as the lobby introduction leaves it
        world.Step(kDt);  // Start
    }
    void Run(float seconds) {
        for (long i = std::lround(seconds / kDt); i > 0; --i) world.Step(kDt);
    }
    Vector3 At() const { return view.position(); }
    float DegreesFrom(const Vector3& euler) const { return math::Angle(view.rotation(), math::Euler(euler)); }
};

float Gap(const Vector3& a, const Vector3& b) { return glm::length(a - b); }

TEST(CameraControllerTest, TakesTheEngineCameraOfItsObject) {
    Rig rig;
    EXPECT_EQ(rig.cam.Camera(), &rig.lens);
    EXPECT_EQ(engine::Camera::main(rig.world), rig.cam.Camera());
}

TEST(CameraControllerTest, InitRestoresTheStandardValuesWithoutMovingTheCamera) {
    Rig rig;
    rig.cam.isFollow = false;
    rig.cam.smoothTime = 0;
    rig.cam.offset = Vector3{25, 10, 2};
    rig.cam.Goc = math::Euler(0, 90, 0);
    rig.cam.velocity = Vector3{5, 5, 5};
    rig.view.setPosition(Vector3{-4, 60, 7});
    rig.cam.target.Reset();  // nothing to follow, so nothing may move it

    rig.cam.Init();
    rig.Run(0.2f);

    EXPECT_TRUE(rig.cam.isFollow);
    EXPECT_FLOAT_EQ(rig.cam.smoothTime, 0.2f);
    EXPECT_EQ(rig.cam.offset, (Vector3{0, 20, -30}));
    EXPECT_LT(math::Angle(rig.cam.Goc, math::Euler(26, 0, 0)), 1e-3f);
    EXPECT_LT(math::Angle(rig.cam.Goc * math::kForward, Vector3{0, -std::sin(26 * math::kDeg2Rad),
                                                              std::cos(26 * math::kDeg2Rad)}), 1e-3f)
        << "the standard angle looks down the track";
    EXPECT_EQ(rig.cam.velocity, (Vector3{0, 0, 0}));
    EXPECT_EQ(rig.At(), (Vector3{-4, 60, 7}));
}

struct Framing {
    std::string name;
    std::function<void(Rig&)> fly;
    float seconds;
    std::function<Vector3(Rig&)> landing;
    Vector3 angles;
    bool followsAfter;
    bool followsDuring = false;  // then the follow may bring it there before the flight ends
};

// Every framing, from the same level: where it lands and how it faces once its flight is over, not a
// frame before, and whether the follow has the camera again.
TEST(CameraControllerTest, EachFramingLandsOnItsPointFacingItsAngleWhenItsFlightEnds) {
    const Vector3 revivePoint{-2, 0, 120};
    const std::vector<Framing> framings = {
        {"lobby introduction", [](Rig& r) { r.cam.SetupCamera(); }, 1.0f,
         [](Rig& r) { return r.runner.transform().position() + Vector3{0, 20, -30}; }, {26, 0, 0}, true, true},
        {"boxing ring", [](Rig& r) { r.cam.SetCameraWhenBoxing(); }, 1.3f,
         [](Rig& r) { return r.finish.transform().position() + CameraController::kRingOffset; }, {20, -90, 0}, false},
        {"falling boss",
         [](Rig& r) {
             r.cam.isFollow = false;  // as the ring left it
             r.cam.SetCamWhenBossLose(&r.hips.transform());
         },
         0.5f, [](Rig& r) { return r.hips.transform().position() + CameraController::kBossFallOffset; }, {26, 0, 0}, false},
        {"two-runner loss", [](Rig& r) { r.cam.SetCameraWhenLose2Player(); }, 1.0f,
         [](Rig& r) { return r.finish.transform().position() + Vector3{0, 20, -30}; }, {26, 0, 0}, false},
        {"revival",
         [&](Rig& r) {
             r.cam.SetCameraWhenRevive(revivePoint);
             r.runner.transform().setPosition(revivePoint);  // the runner is put back right after
         },
         1.0f,
         [&](Rig&) { return revivePoint + Vector3{0, 20, -30}; }, {26, 0, 0}, true},
    };
    for (const Framing& f : framings) {
        SCOPED_TRACE(f.name);
        Rig rig;
        rig.view.setPosition(Vector3{30, 70, -200});  // somewhere else entirely
        f.fly(rig);
        const Vector3 landing = f.landing(rig);

        rig.Run(f.seconds - kDt);
        if (!f.followsDuring) {
            EXPECT_GT(Gap(rig.At(), landing), 0.01f) << "landed early";
        }
        rig.Run(kDt);
        EXPECT_LT(Gap(rig.At(), landing), 0.05f);
        EXPECT_LT(rig.DegreesFrom(f.angles), 0.05f);
        EXPECT_FALSE(rig.cam.moveTween().IsActive());
        EXPECT_FALSE(rig.cam.turnTween().IsActive());
        EXPECT_EQ(rig.cam.isFollow, f.followsAfter);

        rig.Run(1.0f);  // and it stays
        EXPECT_LT(Gap(rig.At(), landing), 0.05f);
    }
}

TEST(CameraControllerTest, IntroductionDropsFromFourOffsetsUpAndReportsOnceWhenItArrives) {
    Rig rig;
    rig.view.setRotation(math::Euler(0, 45, 10));
    int arrived = 0;
    rig.cam.SetupCamera([&] { ++arrived; });
    EXPECT_EQ(rig.At(), rig.runner.transform().position() + Vector3(0, 80, -120));
    EXPECT_LT(rig.DegreesFrom({26, 0, 0}), 1e-3f);
    EXPECT_EQ(rig.cam.target.Get(), &rig.runner);
    EXPECT_TRUE(rig.cam.isFollow);

    rig.Run(1.0f - kDt);
    EXPECT_EQ(arrived, 0);
    rig.Run(kDt);
    EXPECT_EQ(arrived, 1);
    rig.Run(1.0f);
    EXPECT_EQ(arrived, 1);

    // The runner is the target from now on.
    rig.runner.transform().Translate(Vector3{0, 0, 30});
    rig.Run(2.0f);
    EXPECT_LT(Gap(rig.At(), rig.runner.transform().position() + Vector3{0, 20, -30}), kNear);
}

TEST(CameraControllerTest, IntroductionWithoutARunnerLeavesTheCameraAndStillReports) {
    Rig rig;
    rig.world.Destroy(rig.runner);
    rig.Run(kDt);
    const Vector3 before = rig.At();
    int arrived = 0;
    rig.cam.SetupCamera([&] { ++arrived; });
    EXPECT_EQ(arrived, 1);
    rig.Run(1.0f);
    EXPECT_EQ(rig.At(), before);
}

// The game manager resets the camera right after the lobby has begun its introduction.
TEST(CameraControllerTest, InitDoesNotCutTheIntroductionShort) {
    Rig rig;
    int arrived = 0;
    rig.cam.SetupCamera([&] { ++arrived; });
    rig.Run(0.3f);
    rig.cam.Init();
    rig.Run(0.7f);
    EXPECT_EQ(arrived, 1);
    EXPECT_LT(Gap(rig.At(), rig.runner.transform().position() + Vector3{0, 20, -30}), 0.05f);
}

TEST(CameraControllerTest, RingTurnsSidewaysKeepingTheRollThenSettlesCloseBy) {
    Rig rig;
    rig.view.setRotation(math::Euler(26, 0, 12));
    rig.cam.offset = Vector3{0, 18, -30};
    rig.cam.SetCameraWhenBoxing();
    EXPECT_FALSE(rig.cam.isFollow);
    EXPECT_EQ(rig.cam.offset, CameraController::kRingOffset);

    rig.Run(0.8f);
    EXPECT_LT(rig.DegreesFrom({0, -70, 12}), 0.05f);
    rig.Run(0.5f);
    EXPECT_LT(rig.DegreesFrom({20, -90, 0}), 0.05f);
    EXPECT_LT(Gap(rig.At(), rig.finish.transform().position() + CameraController::kRingOffset), 0.05f);
    EXPECT_EQ(rig.cam.offset, CameraController::kRingOffset);
}

TEST(CameraControllerTest, RingDoesNothingInATwoRunnerLevel) {
    Rig rig;
    rig.cam.SetLevel(&rig.runner.transform(), &rig.finish.transform(), 2);
    const Vector3 before = rig.At();
    rig.cam.SetCameraWhenBoxing();
    EXPECT_TRUE(rig.cam.isFollow);
    EXPECT_EQ(rig.cam.offset, (Vector3{0, 20, -30}));
    EXPECT_EQ(rig.world.tweens().activeCount(), 0u);
    rig.Run(1.5f);
    EXPECT_LT(Gap(rig.At(), before), kNear);
    EXPECT_LT(rig.DegreesFrom({26, 0, 0}), 1e-3f);
}

// After its flight the camera is glued to the boss's body part (no damping) as soon as the duel's end
// turns following on; the next level's reset and introduction bring the standard camera back.
TEST(CameraControllerTest, FallingBossIsTrackedWithoutLagUntilTheNextLevelResetsTheCamera) {
    Rig rig;
    rig.cam.SetCameraWhenBoxing();
    rig.Run(1.3f);
    rig.cam.SetCamWhenBossLose(&rig.hips.transform());
    rig.Run(0.5f);
    EXPECT_FLOAT_EQ(rig.cam.smoothTime, 0.0f);
    EXPECT_EQ(rig.cam.target.Get(), &rig.hips);
    EXPECT_EQ(rig.cam.offset, CameraController::kBossFallOffset);

    rig.cam.isFollow = true;  // the finishing blow lands
    for (int frame = 0; frame < 60; ++frame) {
        rig.hips.transform().Translate(Vector3{0, 2.0f, 6.0f});  // knocked away fast
        rig.world.Step(kDt);
        ASSERT_LT(Gap(rig.At(), rig.hips.transform().position() + CameraController::kBossFallOffset), 0.01f)
            << frame;
    }
    rig.cam.isFollow = false;  // the player's win

    // Next level: a new runner, the old level's objects gone.
    GameObject& next = rig.world.CreateObject("Player (next level)");
    next.transform().setPosition(Vector3{0, 0, 10});
    rig.world.Destroy(rig.hips);
    rig.world.Destroy(rig.runner);
    rig.cam.SetLevel(&next.transform(), nullptr, 1);
    rig.cam.Init();
    EXPECT_FLOAT_EQ(rig.cam.smoothTime, 0.2f);
    EXPECT_EQ(rig.cam.offset, (Vector3{0, 20, -30}));
    EXPECT_TRUE(rig.cam.isFollow);
    rig.cam.SetupCamera();
    EXPECT_EQ(rig.cam.target.Get(), &next);
    rig.Run(1.0f);
    EXPECT_LT(Gap(rig.At(), Vector3{0, 20, -20}), 0.05f);
}

TEST(CameraControllerTest, WithFollowingOffTheCameraStaysWhereTheFlightLeftIt) {
    Rig rig;
    rig.cam.SetCameraWhenLose2Player();
    rig.Run(1.0f);
    const Vector3 landed = rig.At();
    rig.runner.transform().Translate(Vector3{0, 0, 80});  // the target runs on
    rig.Run(2.0f);
    EXPECT_EQ(rig.At(), landed);
}

TEST(CameraControllerTest, RevivalHoldsTheFollowDuringItsFlightThenFollowsAgain) {
    Rig rig;
    const Vector3 revivePoint{0, 0, 200};
    rig.cam.SetCameraWhenRevive(revivePoint);
    rig.runner.transform().setPosition(Vector3{50, 0, 0});  // would drag a following camera away
    rig.Run(1.0f - kDt);
    EXPECT_FALSE(rig.cam.isFollow);
    EXPECT_LT(Gap(rig.At(), revivePoint + Vector3{0, 20, -30}), 0.2f) << "pulled off its flight";
    rig.Run(kDt);
    EXPECT_TRUE(rig.cam.isFollow);

    rig.Run(3.0f);
    EXPECT_LT(Gap(rig.At(), Vector3{50, 20, -30}), kNear);
}

// The lobby shows (and starts its introduction) before the runner is put back for a revival: the
// revival flight must win, and the introduction's report must never come.
TEST(CameraControllerTest, ANewFramingReplacesTheFlightUnderWay) {
    Rig rig;
    int arrived = 0;
    rig.cam.SetupCamera([&] { ++arrived; });
    rig.Run(0.2f);
    const Vector3 revivePoint{0, 0, 10};
    rig.runner.transform().setPosition(revivePoint);
    rig.cam.SetCameraWhenRevive(revivePoint);
    rig.Run(2.0f);
    EXPECT_EQ(arrived, 0);
    EXPECT_LT(Gap(rig.At(), revivePoint + Vector3{0, 20, -30}), kNear);

    // A boss flight cut short by the next level's introduction leaves no stale glue behind.
    rig.cam.SetCamWhenBossLose(&rig.hips.transform());
    rig.Run(0.2f);
    rig.cam.SetupCamera();
    rig.Run(1.0f);
    EXPECT_FLOAT_EQ(rig.cam.smoothTime, 0.2f);
    EXPECT_EQ(rig.cam.target.Get(), &rig.runner);
}

TEST(CameraControllerTest, FlightsRunOnGameTime) {
    Rig rig;
    const Vector3 before = rig.At();
    rig.world.time().setTimeScale(0);
    rig.cam.SetCameraWhenRevive(Vector3{0, 0, 300});
    rig.runner.transform().setPosition(Vector3{0, 0, 300});
    rig.Run(2.0f);
    EXPECT_EQ(rig.At(), before);
    EXPECT_FALSE(rig.cam.isFollow);
    rig.world.time().setTimeScale(1);
    rig.Run(1.0f);
    EXPECT_LT(Gap(rig.At(), Vector3{0, 20, 270}), kNear);
    EXPECT_TRUE(rig.cam.isFollow);
}

}  // namespace
