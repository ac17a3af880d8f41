// Camera projections in both directions, against each other and against the renderer's matrices.
#include <gtest/gtest.h>

#include <glm/mat4x4.hpp>

#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"

namespace {

using engine::Camera;
using engine::Vector3;
using engine::World;

// The tolerance applies to each axis separately, not to the distance between the points.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// The bool parameter runs each test for both projections: true is orthographic, false is
// perspective.
class CameraTest : public ::testing::TestWithParam<bool> {
protected:
    World world;
    // Members are initialised in declaration order, so world has to stay above cam, whose
    // initialiser creates an object in it.
    Camera& cam = MakeCamera();
    Camera& MakeCamera() {
        auto& obj = world.CreateObject("Main Camera");
        obj.setTag("MainCamera");
        // Off the origin and turned on two axes, so swapped axes or a forgotten rotation can't
        // cancel out.
        obj.transform().setPosition({1, 6, -8});
        obj.transform().setEulerAngles({25, 30, 0});
        auto& c = obj.AddComponent<Camera>();
        c.orthographic = GetParam();
        return c;
    }
};

// The third viewport component is depth along the forward axis, in world units.
TEST_P(CameraTest, ViewportCentreLiesDepthAlongForward) {
    for (float d : {0.5f, 5.0f, 40.0f}) {
        const Vector3 p = cam.ViewportToWorldPoint({0.5f, 0.5f, d});
        ExpectNear(p, cam.transform().position() + cam.transform().forward() * d);
    }
}

TEST_P(CameraTest, WorldToViewportInvertsViewportToWorld) {
    // The last point lies outside the 0 to 1 range on purpose: the conversions must not clamp.
    for (const Vector3 v : {Vector3{0, 0, 3}, Vector3{1, 1, 10}, Vector3{0.2f, 0.9f, 25}, Vector3{1.5f, -0.3f, 7}}) {
        ExpectNear(cam.WorldToViewportPoint(cam.ViewportToWorldPoint(v)), v);
        const Vector3 screen = cam.WorldToScreenPoint(cam.ViewportToWorldPoint(v));
        // The default screen is 1080 by 1920, so viewport (0.2, 0.9) is pixel (216, 1728). The
        // tolerance is wider because pixels magnify rounding errors.
        ExpectNear(screen, {v.x * 1080, v.y * 1920, v.z}, 0.05f);
    }
}

TEST_P(CameraTest, TopRightOfThePortraitScreenIsUpAndRight) {
    const Vector3 centre = cam.ViewportToWorldPoint({0.5f, 0.5f, 10});
    const Vector3 corner = cam.ViewportToWorldPoint({1, 1, 10});
    const Vector3 d = corner - centre;
    const float right = glm::dot(d, cam.transform().right()), up = glm::dot(d, cam.transform().up());
    EXPECT_GT(right, 0);
    EXPECT_GT(up, 0);
    // World units are square, so the half-width over the half-height equals the aspect, 0.5625.
    EXPECT_NEAR(right / up, 1080.0f / 1920.0f, 1e-4f);
}

TEST_P(CameraTest, MatricesProjectWhereTheViewportSays) {
    // Switches to landscape, so the matrices and the viewport conversions must both follow the new
    // aspect.
    cam.SetScreenSize(1920, 1080);
    const glm::mat4 vp = cam.projectionMatrix() * cam.viewMatrix();
    for (const Vector3 v : {Vector3{0.5f, 0.5f, 5}, Vector3{0.1f, 0.8f, 12}, Vector3{0.9f, 0.2f, 50}}) {
        const glm::vec4 clip = vp * glm::vec4(cam.ViewportToWorldPoint(v), 1.0f);
        ASSERT_GT(clip.w, 0) << "in front of the camera";
        // Viewport 0 to 1 maps to clip space -1 to 1: x = 0.1 becomes -0.8 and y = 0.8 becomes
        // 0.6.
        EXPECT_NEAR(clip.x / clip.w, v.x * 2 - 1, 1e-3f);
        EXPECT_NEAR(clip.y / clip.w, v.y * 2 - 1, 1e-3f);
        const float ndcZ = clip.z / clip.w;
        EXPECT_GT(ndcZ, -1.0f);
        EXPECT_LT(ndcZ, 1.0f);
    }
}

TEST_P(CameraTest, ScreenPointRayPassesThroughTheWorldPoint) {
    const Vector3 target = cam.ViewportToWorldPoint({0.3f, 0.7f, 20});
    const engine::Ray ray = cam.ScreenPointToRay(cam.WorldToScreenPoint(target));
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // With a unit direction this dot product is the distance along the ray to the point nearest
    // the target.
    const float along = glm::dot(target - ray.origin, ray.direction);
    ExpectNear(ray.GetPoint(along), target, 1e-2f);
    // The ray starts on the near plane, not at the camera's position.
    EXPECT_NEAR(glm::dot(ray.origin - cam.transform().position(), cam.transform().forward()), cam.nearClipPlane, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Projections, CameraTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Orthographic" : "Perspective"; });

TEST(CameraMain, FirstEnabledTaggedCameraOfThisWorld) {
    // Built before the world under test, so that World::Current() ends up on the later one.
    World other;
    auto& foreign = other.CreateObject("cam");
    foreign.setTag("MainCamera");
    foreign.AddComponent<Camera>();

    World world;
    EXPECT_EQ(Camera::main(world), nullptr) << "another world's camera is not ours";
    world.CreateObject("ui").AddComponent<Camera>();  // untagged
    auto& a = world.CreateObject("a");
    a.setTag("MainCamera");
    auto& camA = a.AddComponent<Camera>();
    auto& b = world.CreateObject("b");
    b.setTag("MainCamera");
    auto& camB = b.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(world), &camA);
    EXPECT_EQ(Camera::main(), &camA) << "World::Current() is the last world built";
    camA.setEnabled(false);
    EXPECT_EQ(Camera::main(world), &camB);
    world.Destroy(b);
    // The lookup comes after a step, so the test asks only that b is gone by then, not that
    // Destroy acts at once. With camA disabled and the "ui" camera untagged, none is left.
    world.Step(0.02f);
    EXPECT_EQ(Camera::main(world), nullptr);
}

}  // namespace
