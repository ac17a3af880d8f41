// Rigidbodies: gravity, resting contact, forces, kinematic switching, joints, and steady-state steps.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/alloc_counter.hpp"
#include "engine/physics/joint.hpp"
#include "physics_test_support.hpp"

namespace {

using engine::Vector3;
using namespace physics_test;

TEST(PhysicsBody, SphereFallsOntoABoxAndRestsWithOneCollisionEnter) {
    engine::World world;
    ContactLog log;
    Box(world, "ground", {0, -0.5f, 0}, {10, 1, 10}, false).AddComponent<Recorder>(log);  // top at y 0
    engine::GameObject& ball = Sphere(world, "ball", {0, 3, 0}, 0.5f, false);
    auto& body = ball.AddComponent<engine::Rigidbody>();
    auto& rec = ball.AddComponent<Recorder>(log);

    Steps(world, 20);
    EXPECT_NEAR(ball.transform().position().y, 3.0f - 0.5f * 9.81f * 0.4f * 0.4f, 0.05f);  // free fall
    Steps(world, 130);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(body.velocity().y, 0.0f, 0.05f);
    EXPECT_EQ(log.Count("ball", "hit", "ground"), 1);
    EXPECT_EQ(log.Count("ground", "hit", "ball"), 1);
    EXPECT_EQ(log.Count("ball", "part") + log.Count("ground", "part"), 0);
    EXPECT_GT(rec.lastHit.normal.y, 0.9f);  // from the ground towards the ball
    EXPECT_EQ(rec.lastHit.rigidbody, nullptr);
    EXPECT_LT(rec.lastHit.relativeVelocity.y, -3.0f);  // the ball was falling when they met
}

// A body of one collider at its origin collides as that shape; once its colliders stop being just
// that (the centre moved off the origin, a second collider joined, then left again) it must collide
// where its colliders are.
TEST(PhysicsBody, RestsWhereItsCollidersAreAsTheyMoveJoinAndLeave) {
    engine::World world;
    Box(world, "ground", {0, -0.5f, 0}, {10, 1, 10}, false);  // top at y 0
    engine::GameObject& brick = Box(world, "brick", {0, 2, 0}, {1, 1, 1}, false);
    brick.AddComponent<engine::Rigidbody>();
    auto* box = brick.GetComponent<engine::BoxCollider>();
    Steps(world, 150);
    EXPECT_NEAR(brick.transform().position().y, 0.5f, 0.03f);

    box->center = Vector3{0, 1, 0};  // the box now sits a unit above the body's origin
    Steps(world, 150);
    EXPECT_NEAR(brick.transform().position().y, -0.5f, 0.03f);

    box->center = Vector3{0, 0, 0};
    engine::GameObject& foot = world.CreateObject("foot", &brick.transform());
    foot.transform().setLocalPosition({0, -1, 0});
    foot.AddComponent<engine::BoxCollider>().size = Vector3{1, 1, 1};
    brick.transform().setPosition({0, 3, 0});
    Steps(world, 150);
    EXPECT_NEAR(brick.transform().position().y, 1.5f, 0.03f);  // standing on its foot

    world.Destroy(foot);
    Steps(world, 150);
    EXPECT_NEAR(brick.transform().position().y, 0.5f, 0.03f);
}

TEST(PhysicsBody, SwitchingFromKinematicToDynamicMakesItFall) {
    engine::World world;
    engine::GameObject& bone = world.CreateObject("bone");
    bone.transform().setPosition({0, 5, 0});
    bone.AddComponent<engine::CapsuleCollider>();
    auto& body = bone.AddComponent<engine::Rigidbody>();
    body.isKinematic = true;
    Steps(world, 10);
    EXPECT_FLOAT_EQ(bone.transform().position().y, 5.0f);

    body.isKinematic = false;
    Steps(world, 10);
    EXPECT_LT(bone.transform().position().y, 4.9f);
    EXPECT_LT(body.velocity().y, -1.0f);
}

struct ForceCase {
    const char* label;
    engine::ForceMode mode;
    float amount;
    float expectedSpeed;  // after one step, mass 2, no gravity
};

void PrintTo(const ForceCase& c, std::ostream* os) { *os << c.label; }

class ForceModes : public ::testing::TestWithParam<ForceCase> {};

TEST_P(ForceModes, ChangeVelocityAsTheModeSays) {
    const ForceCase c = GetParam();
    engine::World world;
    engine::GameObject& o = Sphere(world, "o", {0, 0, 0}, 0.5f, false);
    auto& body = o.AddComponent<engine::Rigidbody>();
    body.mass = 2.0f;
    body.useGravity = false;
    body.AddForce({c.amount, 0, 0}, c.mode);
    Steps(world, 1);
    EXPECT_NEAR(body.velocity().x, c.expectedSpeed, 1e-4f);
    EXPECT_NEAR(o.transform().position().x, c.expectedSpeed * 0.02f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceModes,
                         ::testing::Values(ForceCase{"Impulse", engine::ForceMode::Impulse, 4.0f, 2.0f},
                                           ForceCase{"VelocityChange", engine::ForceMode::VelocityChange, 4.0f, 4.0f},
                                           ForceCase{"Force", engine::ForceMode::Force, 100.0f, 1.0f},
                                           ForceCase{"Acceleration", engine::ForceMode::Acceleration, 50.0f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(PhysicsBody, ImpulseChangesVelocityAtOnce) {
    engine::World world;
    auto& body = Sphere(world, "o", {0, 0, 0}, 0.5f, false).AddComponent<engine::Rigidbody>();
    body.mass = 4.0f;
    body.setVelocity({1, 0, 0});
    body.AddForce({0, 0, 8}, engine::ForceMode::Impulse);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-6f);
    EXPECT_NEAR(body.velocity().z, 2.0f, 1e-6f);
}

TEST(PhysicsBody, SolidContactsBetweenIgnoredLayersDoNotHappen) {
    engine::World world;
    ContactLog log;
    world.physics().IgnoreLayerCollision(3, 4);
    engine::GameObject& ground = Box(world, "ground", {0, -0.5f, 0}, {10, 1, 10}, false);
    ground.layer = 4;
    ground.AddComponent<Recorder>(log);
    engine::GameObject& ball = Sphere(world, "ball", {0, 1, 0}, 0.5f, false);
    ball.layer = 3;
    ball.AddComponent<engine::Rigidbody>();
    ball.AddComponent<Recorder>(log);
    Steps(world, 50);
    EXPECT_LT(ball.transform().position().y, -1.0f);  // fell through
    EXPECT_TRUE(log.entries.empty());
}

TEST(PhysicsBody, DynamicChildOfAMovingParentFollowsItsWorldPose) {
    engine::World world;
    engine::GameObject& holder = world.CreateObject("holder");
    holder.transform().setPosition({10, 0, 0});
    holder.transform().setLocalScale({2, 2, 2});
    engine::GameObject& crate = world.CreateObject("crate", &holder.transform());
    crate.transform().setLocalPosition({0, 1, 0});
    crate.AddComponent<engine::BoxCollider>();
    auto& body = crate.AddComponent<engine::Rigidbody>();
    body.useGravity = false;
    body.setVelocity({0, 0, 1});
    Steps(world, 50);  // one second
    EXPECT_NEAR(crate.transform().position().x, 10.0f, 1e-3f);
    EXPECT_NEAR(crate.transform().position().y, 2.0f, 1e-3f);
    EXPECT_NEAR(crate.transform().position().z, 1.0f, 1e-2f);
}

// Each joint, anchored at the top of a hanging body, keeps it where it hangs under gravity.
class Joints : public ::testing::TestWithParam<int> {};

TEST_P(Joints, HoldABodyAtItsAnchor) {
    engine::World world;
    engine::GameObject& parentBone = world.CreateObject("upper");
    parentBone.transform().setPosition({0, 5, 0});
    parentBone.AddComponent<engine::BoxCollider>().size = {0.3f, 1, 0.3f};
    parentBone.AddComponent<engine::Rigidbody>().isKinematic = true;
    engine::GameObject& bone = world.CreateObject("lower");
    bone.transform().setPosition({0, 4, 0});
    bone.AddComponent<engine::BoxCollider>().size = {0.3f, 1, 0.3f};
    bone.AddComponent<engine::Rigidbody>();
    engine::Joint* joint = nullptr;
    switch (GetParam()) {
        case 0: joint = &bone.AddComponent<engine::FixedJoint>(); break;
        case 1: joint = &bone.AddComponent<engine::HingeJoint>(); break;
        default: joint = &bone.AddComponent<engine::ConeTwistJoint>(); break;
    }
    joint->anchor = {0, 0.5f, 0};
    joint->connectedBody = parentBone.GetComponent<engine::Rigidbody>()->handleAs<engine::Rigidbody>();
    Steps(world, 50);
    EXPECT_TRUE(joint->built());
    EXPECT_NEAR(bone.transform().position().y, 4.0f, 0.05f);
    EXPECT_NEAR(bone.transform().position().x, 0.0f, 0.05f);

    // Without the joint it drops.
    joint->setEnabled(false);
    Steps(world, 25);
    EXPECT_LT(bone.transform().position().y, 3.0f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Joints, ::testing::Values(0, 1, 2), [](const auto& info) {
    return std::string(info.param == 0 ? "Fixed" : info.param == 1 ? "Hinge" : "ConeTwist");
});

// A ragdoll while its runner lives: kinematic limbs with their shapes switched off. A shapeless
// kinematic anchor still holds what hangs from it; a limb thrown (shape on, dynamic) falls and lands.
TEST(PhysicsBody, ShapelessKinematicBodiesHoldTheirJointsAndLandOnceThrown) {
    engine::World world;
    ContactLog log;
    Box(world, "ground", {0, -0.5f, 0}, {10, 1, 10}, false);
    engine::GameObject& anchor = world.CreateObject("anchor");
    anchor.transform().setPosition({0, 5, 0});
    anchor.AddComponent<engine::BoxCollider>().setEnabled(false);
    anchor.AddComponent<engine::Rigidbody>().isKinematic = true;
    engine::GameObject& hanging = Box(world, "hanging", {0, 4, 0}, {0.3f, 1, 0.3f}, false);
    hanging.AddComponent<engine::Rigidbody>();
    auto& joint = hanging.AddComponent<engine::ConeTwistJoint>();
    joint.anchor = {0, 0.5f, 0};
    joint.connectedBody = anchor.GetComponent<engine::Rigidbody>()->handleAs<engine::Rigidbody>();
    engine::GameObject& limb = Box(world, "limb", {3, 2, 0}, {0.3f, 0.3f, 0.3f}, false);
    limb.GetComponent<engine::BoxCollider>()->setEnabled(false);
    auto& limbBody = limb.AddComponent<engine::Rigidbody>();
    limbBody.isKinematic = true;
    limb.AddComponent<Recorder>(log);
    Steps(world, 50);
    EXPECT_NEAR(hanging.transform().position().y, 4.0f, 0.05f);
    EXPECT_EQ(limb.transform().position().y, 2.0f);

    limbBody.isKinematic = false;
    limb.GetComponent<engine::BoxCollider>()->setEnabled(true);
    Steps(world, 90);
    EXPECT_NEAR(limb.transform().position().y, 0.15f, 0.05f);
    EXPECT_EQ(log.Count("limb", "hit", "ground"), 1);
}

// A running runner's ragdoll: a hip and a limb below it, kinematic, shapes off, carried along by the
// runner's transform. Steps do not look at them while they are parked; switched on later, the limb is
// where the runner has taken it, and follows the runner's next moves.
TEST(PhysicsBody, ParkedLimbsCostNoStepsAndAreWhereTheRunnerTookThemWhenSwitchedOn) {
    engine::World world;
    ContactLog log;
    for (const auto& [name, x] : {std::pair{"start", 0.0f}, std::pair{"there", 15.0f}, std::pair{"further", 20.0f}})
        Box(world, name, {x, 0.5f, 0}, {1, 1, 1}, true).AddComponent<Recorder>(log);
    engine::GameObject& runner = Sphere(world, "runner", {0, 0, -5}, 0.3f, true);
    runner.AddComponent<engine::Rigidbody>().isKinematic = true;
    engine::GameObject& hip = world.CreateObject("hip");
    hip.transform().SetParent(&runner.transform(), false);
    hip.transform().setLocalPosition({0, 1, 5});
    hip.AddComponent<engine::BoxCollider>().setEnabled(false);
    hip.AddComponent<engine::Rigidbody>().isKinematic = true;
    engine::GameObject& limb = world.CreateObject("limb");
    limb.transform().SetParent(&hip.transform(), false);
    limb.transform().setLocalPosition({0, -0.5f, 0});
    auto& limbShape = limb.AddComponent<engine::BoxCollider>();
    limbShape.size = {0.2f, 0.2f, 0.2f};
    limbShape.setEnabled(false);
    limb.AddComponent<engine::Rigidbody>().isKinematic = true;
    Steps(world, 3);

    std::size_t looked = 0;
    for (int i = 0; i < 30; ++i) {
        runner.transform().Translate({0.5f, 0, 0});
        world.Step(0.02f);
        looked += world.physics().bodiesLookedAt();
    }
    EXPECT_EQ(looked, 0u);
    EXPECT_EQ(log.Count("start", "enter"), 0);

    limbShape.setEnabled(true);
    Steps(world, 2);
    EXPECT_EQ(log.Count("start", "enter"), 0);
    EXPECT_EQ(log.Count("there", "enter", "limb"), 1);
    runner.transform().Translate({5, 0, 0});
    Steps(world, 2);
    EXPECT_EQ(log.Count("there", "exit", "limb"), 1);
    EXPECT_EQ(log.Count("further", "enter", "limb"), 1);
}

// A world at rest (a wall of sleeping bricks, a trigger resting on a pad) walks nothing per step, yet
// keeps every contact as it was: stays go on, a listener added to a touching object hears them from
// the next step, and a brick marked for destruction ends its contact at the next step, before it is
// gone.
TEST(PhysicsBody, AWorldAtRestWalksNothingAndKeepsItsContacts) {
    engine::World world;
    ContactLog log;
    Box(world, "ground", {0, -0.5f, 0}, {40, 1, 4}, false).AddComponent<Recorder>(log);
    std::vector<engine::GameObject*> bricks;
    for (int i = 0; i < 12; ++i) {
        bricks.push_back(&Box(world, "brick", {-15.0f + 2.5f * static_cast<float>(i), 0.5f, 0}, {1, 1, 1}, false));
        bricks.back()->AddComponent<engine::Rigidbody>();
    }
    engine::GameObject& pad = Box(world, "pad", {0, 0.5f, 3}, {1, 1, 1}, false);
    Box(world, "marker", {0, 0.5f, 3}, {0.5f, 0.5f, 0.5f}, true).AddComponent<Recorder>(log);
    Steps(world, 120);  // the bricks settle and fall asleep
    const std::size_t touching = world.physics().touchingPairCount();
    ASSERT_EQ(touching, 13u);  // twelve bricks on the ground, the marker in the pad

    const int restingBefore = world.physics().restingStepCount();
    const int staysBefore = log.Count("marker", "stay", "pad");
    Steps(world, 50);
    EXPECT_EQ(world.physics().restingStepCount() - restingBefore, 50);
    EXPECT_EQ(log.Count("marker", "stay", "pad") - staysBefore, 50);
    EXPECT_EQ(world.physics().touchingPairCount(), touching);

    pad.AddComponent<Recorder>(log);
    Steps(world, 5);
    EXPECT_EQ(log.Count("pad", "stay", "marker"), 5);
    // A listener that was switched off while the pair began hears from the step after it is enabled.
    engine::GameObject& sensor = Box(world, "sensor", {0, 0.5f, 3}, {0.2f, 0.2f, 0.2f}, true);
    auto& late = sensor.AddComponent<Recorder>(log);
    late.setEnabled(false);
    Steps(world, 5);
    EXPECT_EQ(log.Count("sensor", "stay", "pad"), 0);
    late.setEnabled(true);
    Steps(world, 3);
    EXPECT_EQ(log.Count("sensor", "stay", "pad"), 3);

    world.Destroy(*bricks[3]);
    world.physics().Step(0.02f);  // before the end of the frame takes it away
    EXPECT_EQ(log.Count("ground", "part", "brick"), 1);
}

// A fragment knocked off the edge stops once below the world's fall limit instead of falling for
// ever; put back above by its transform, it falls again.
TEST(PhysicsBody, ABodyBelowTheFallLimitStopsUntilMovedBack) {
    engine::World world;
    world.physics().setFallLimit(-5.0f);
    engine::GameObject& ball = Sphere(world, "ball", {0, 0, 0}, 0.5f, false);
    auto& body = ball.AddComponent<engine::Rigidbody>();
    Steps(world, 60);
    const float stoppedAt = ball.transform().position().y;
    EXPECT_LT(stoppedAt, -5.0f);
    EXPECT_GT(stoppedAt, -7.0f);
    EXPECT_TRUE(body.IsSleeping());
    EXPECT_EQ(body.velocity().y, 0.0f);
    Steps(world, 30);
    EXPECT_EQ(ball.transform().position().y, stoppedAt);
    ball.transform().setPosition({0, 0, 0});
    Steps(world, 10);
    EXPECT_LT(ball.transform().position().y, -0.1f);
    EXPECT_FALSE(body.IsSleeping());
}

// A kinematic body at rest still touches what touches it, reports no motion, and pushes again once
// it moves.
TEST(PhysicsBody, AKinematicBodyAtRestKeepsItsContactsAndMovesOthersWhenItMovesAgain) {
    engine::World world;
    ContactLog log;
    engine::GameObject& paddle = Box(world, "paddle", {0, 0, 0}, {1, 1, 1}, false);
    auto& paddleBody = paddle.AddComponent<engine::Rigidbody>();
    paddleBody.isKinematic = true;
    paddle.AddComponent<Recorder>(log);
    Box(world, "zone", {0, 0, 0}, {2, 2, 2}, true).AddComponent<Recorder>(log);
    engine::GameObject& ball = Sphere(world, "ball", {2, 0, 0}, 0.5f, false);
    auto& ballBody = ball.AddComponent<engine::Rigidbody>();
    ballBody.useGravity = false;
    for (int i = 0; i < 40; ++i) {
        paddle.transform().Translate({0.01f, 0, 0});
        world.Step(0.02f);
    }
    Steps(world, 40);  // resting
    EXPECT_EQ(paddleBody.velocity(), Vector3(0.0f));
    const int staysBefore = log.Count("zone", "stay", "paddle");
    Steps(world, 10);
    EXPECT_EQ(log.Count("zone", "stay", "paddle"), staysBefore + 10);
    EXPECT_EQ(log.Count("zone", "exit"), 0);
    for (int i = 0; i < 40; ++i) {
        paddle.transform().Translate({0.05f, 0, 0});
        world.Step(0.02f);
    }
    EXPECT_GT(ball.transform().position().x, 2.05f);  // pushed along
    EXPECT_EQ(log.Count("paddle", "hit", "ball"), 1);
}

// Steps with nothing awake only test contacts; a kinematic body that moves into a sleeper still wakes
// it, and the sleeper then falls, collides and settles as in any other step.
TEST(PhysicsBody, StepsWithNothingAwakeStillReportContactsAndWakeWhatAMoverTouches) {
    engine::World world;
    ContactLog log;
    Box(world, "ground", {0, -0.5f, 0}, {10, 1, 10}, false);
    engine::GameObject& ball = Sphere(world, "ball", {0, 0.5f, 0}, 0.5f, false);
    auto& ballBody = ball.AddComponent<engine::Rigidbody>();
    Box(world, "marker", {3, 0.5f, 0}, {0.5f, 1, 1}, true).AddComponent<Recorder>(log);
    engine::GameObject& runner = Box(world, "runner", {1.5f, 0.5f, 0}, {0.4f, 0.4f, 0.4f}, true);
    runner.AddComponent<engine::Rigidbody>().isKinematic = true;
    engine::GameObject& pusher = Box(world, "pusher", {-3, 0.5f, 0}, {1, 1, 1}, false);
    pusher.AddComponent<engine::Rigidbody>().isKinematic = true;
    Steps(world, 80);
    ASSERT_TRUE(ballBody.IsSleeping());
    const int quietBefore = world.physics().quietStepCount();
    for (int i = 0; i < 50; ++i) {  // the runner crosses the marker
        runner.transform().Translate({0.06f, 0, 0});
        world.Step(0.02f);
    }
    EXPECT_EQ(world.physics().quietStepCount() - quietBefore, 50);
    EXPECT_EQ(log.Count("marker", "enter", "runner"), 1);
    EXPECT_EQ(log.Count("marker", "exit", "runner"), 1);
    EXPECT_TRUE(ballBody.IsSleeping());
    for (int i = 0; i < 60; ++i) {  // the pusher sweeps the ball along
        pusher.transform().Translate({0.05f, 0, 0});
        world.Step(0.02f);
    }
    EXPECT_GT(ball.transform().position().x, 0.3f);
    EXPECT_FALSE(ballBody.IsSleeping());
    EXPECT_LT(world.physics().quietStepCount() - quietBefore, 50 + 60);  // awake, it is simulated in full
}

// A body left alone at rest is skipped by the steps until something happens to it; whatever happens
// must reach it at the next step.
struct WakeCase {
    const char* label;
    bool kinematic;
    void (*poke)(engine::Rigidbody& body);
};

class BodyAtRest : public ::testing::TestWithParam<WakeCase> {};

TEST_P(BodyAtRest, MovesAgainWhenPoked) {
    engine::World world;
    Box(world, "ground", {0, -0.5f, 0}, {20, 1, 20}, false);
    engine::GameObject& crate = Box(world, "crate", {0, 0.5f, 0}, {1, 1, 1}, false);
    auto& body = crate.AddComponent<engine::Rigidbody>();
    body.isKinematic = GetParam().kinematic;
    Steps(world, 120);
    if (!GetParam().kinematic) {
        ASSERT_TRUE(body.IsSleeping());
    }
    const Vector3 before = crate.transform().position();
    GetParam().poke(body);
    Steps(world, 10);
    EXPECT_GT(glm::length(crate.transform().position() - before), 0.2f);
}

INSTANTIATE_TEST_SUITE_P(
    Pokes, BodyAtRest,
    ::testing::Values(
        WakeCase{"Impulse", false, [](engine::Rigidbody& b) { b.AddForce({0, 8, 0}, engine::ForceMode::Impulse); }},
        WakeCase{"Velocity", false, [](engine::Rigidbody& b) { b.setVelocity({5, 0, 0}); }},
        WakeCase{"Torque", false, [](engine::Rigidbody& b) { b.AddTorque({0, 0, 40}, engine::ForceMode::Impulse); }},
        WakeCase{"GroundRemoved", false,
                 [](engine::Rigidbody& b) { b.world().Find("ground")->SetActive(false); }},
        WakeCase{"MadeKinematicAndMoved", false,
                 [](engine::Rigidbody& b) {
                     b.isKinematic = true;
                     b.MovePosition(b.transform().position() + Vector3{1, 0, 0});
                 }},
        WakeCase{"KinematicMovePosition", true,
                 [](engine::Rigidbody& b) { b.MovePosition(b.transform().position() + Vector3{0, 1, 0}); }},
        WakeCase{"KinematicLetGo", true,
                 [](engine::Rigidbody& b) {
                     b.transform().setPosition({0, 3, 0});
                     b.isKinematic = false;
                 }}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(PhysicsBody, SteadyStepsAllocateNothing) {
    engine::World world;
    ContactLog log;
    Box(world, "ground", {0, -0.5f, 0}, {10, 1, 10}, false).AddComponent<Recorder>(log);
    Sphere(world, "ball", {0, 0.6f, 0}, 0.5f, false).AddComponent<engine::Rigidbody>();
    Box(world, "marker", {3, 2, 0}, {1, 1, 1}, true);
    engine::GameObject& runner = Sphere(world, "runner", {3, 2, 0}, 0.3f, true);
    runner.AddComponent<engine::Rigidbody>().isKinematic = true;
    Steps(world, 80);
    for (int i = 0; i < 20; ++i) {
        runner.transform().Translate({0.001f, 0, 0});
        world.Step(0.02f);
    }
    ASSERT_EQ(world.physics().touchingPairCount(), 2u);  // ball on ground, runner in marker
    std::size_t allocations = 0;
    {
        testing_support::AllocationCount count;
        for (int i = 0; i < 20; ++i) {
            runner.transform().Translate({0.001f, 0, 0});
            world.physics().Step(0.02f);
        }
        count.Stop();
        allocations = count.allocations();
    }
    EXPECT_EQ(allocations, 0u);
}

}  // namespace
