// Trigger begin/stay/end: counted once per pair, on both objects, including objects that leave the
// world while inside.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "physics_test_support.hpp"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "engine/physics/trigger_overlap.hpp"

namespace {

using engine::Vector3;
using namespace physics_test;

// A runner sweeping through a marker along x, by transform, in the body setups the game uses.
struct SweepCase {
    const char* label;
    bool runnerHasKinematicBody;
    bool runnerIsTrigger;
    bool markerIsTrigger;
};

void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.label; }

class TriggerSweep : public ::testing::TestWithParam<SweepCase> {};

TEST_P(TriggerSweep, OneBeginStaysOneEndOnBothSides) {
    const SweepCase c = GetParam();
    engine::World world;
    ContactLog log;
    engine::GameObject& marker = Box(world, "marker", {0, 0, 0}, {1, 1, 1}, c.markerIsTrigger);
    marker.AddComponent<Recorder>(log);
    engine::GameObject& runner = Sphere(world, "runner", {-3, 0, 0}, 0.5f, c.runnerIsTrigger);
    if (c.runnerHasKinematicBody) runner.AddComponent<engine::Rigidbody>().isKinematic = true;
    runner.AddComponent<Recorder>(log);

    for (int i = 0; i < 24; ++i) {  // -3 .. +3
        runner.transform().Translate({0.25f, 0, 0});
        world.Step(0.02f);
    }
    Steps(world, 5);

    for (const char* who : {"marker", "runner"}) {
        SCOPED_TRACE(who);
        EXPECT_EQ(log.Count(who, "enter"), 1);
        EXPECT_EQ(log.Count(who, "exit"), 1);
        EXPECT_GT(log.Count(who, "stay"), 0);
        EXPECT_LT(log.First(who, "enter"), log.First(who, "stay"));
        EXPECT_LT(log.Last(who, "stay"), log.First(who, "exit"));
    }
    EXPECT_EQ(log.Count("marker", "enter", "runner"), 1);
    EXPECT_EQ(log.Count("runner", "enter", "marker"), 1);
    EXPECT_EQ(log.Count("marker", "hit") + log.Count("runner", "hit"), 0);
}

INSTANTIATE_TEST_SUITE_P(Setups, TriggerSweep,
                         ::testing::Values(SweepCase{"TriggerRunnerNoBody", false, true, true},
                                           SweepCase{"TriggerRunnerKinematic", true, true, true},
                                           SweepCase{"SolidKinematicRunnerIntoTriggerMarker", true, false, true},
                                           SweepCase{"TriggerRunnerIntoSolidMarker", false, true, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(PhysicsTrigger, TwoMovingTriggersPassThroughEachOther) {
    engine::World world;
    ContactLog log;
    engine::GameObject& a = Sphere(world, "a", {-2, 0, 0}, 0.5f, true);
    engine::GameObject& b = Sphere(world, "b", {2, 0, 0}, 0.5f, true);
    a.AddComponent<engine::Rigidbody>().isKinematic = true;
    b.AddComponent<engine::Rigidbody>().isKinematic = true;
    a.AddComponent<Recorder>(log);
    b.AddComponent<Recorder>(log);
    for (int i = 0; i < 20; ++i) {
        a.transform().Translate({0.2f, 0, 0});
        b.transform().Translate({-0.2f, 0, 0});
        world.Step(0.02f);
    }
    for (const char* who : {"a", "b"}) {
        SCOPED_TRACE(who);
        EXPECT_EQ(log.Count(who, "enter"), 1);
        EXPECT_EQ(log.Count(who, "exit"), 1);
        EXPECT_LT(log.First(who, "enter"), log.First(who, "exit"));
    }
}

TEST(PhysicsTrigger, OverlappingBoundsAloneReportNothing) {
    engine::World world;
    ContactLog log;
    // Bounding boxes [-1,1]^3 and [0.6,2.6]x[0.6,2.6]x[-1,1] overlap; the spheres are 2.26 apart.
    Sphere(world, "a", {0, 0, 0}, 1.0f, true).AddComponent<Recorder>(log);
    engine::GameObject& b = Sphere(world, "b", {1.6f, 1.6f, 0}, 1.0f, true);
    b.AddComponent<engine::Rigidbody>().isKinematic = true;
    b.AddComponent<Recorder>(log);
    Steps(world, 5);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(world.physics().touchingPairCount(), 0u);

    b.transform().setPosition({1.2f, 1.2f, 0});  // 1.70 apart: now they do overlap
    Steps(world, 1);
    EXPECT_EQ(log.Count("a", "enter"), 1);
    EXPECT_EQ(log.Count("b", "enter"), 1);
}

class TriggerLeaving : public ::testing::Test {
protected:
    TriggerLeaving() {
        marker.AddComponent<Recorder>(log);
        runner.setTag("Player");
        runner.AddComponent<engine::Rigidbody>().isKinematic = true;
        runner.AddComponent<Recorder>(log);
        Steps(world, 2);
        EXPECT_EQ(log.Count("marker", "enter"), 1);
        log.entries.clear();
    }
    engine::World world;
    ContactLog log;
    engine::GameObject& marker = Box(world, "marker", {0, 0, 0}, {2, 2, 2}, true);
    engine::GameObject& runner = Sphere(world, "runner", {0, 0, 0}, 0.5f, true);
};

TEST_F(TriggerLeaving, DeactivatedInsideEndsOnTheOtherSideOnlyAndBeginsAgainOnReturn) {
    runner.SetActive(false);
    Steps(world, 3);
    EXPECT_EQ(log.Count("marker", "exit", "runner"), 1);
    EXPECT_EQ(log.Count("runner", "exit"), 0);
    EXPECT_EQ(log.Count("marker", "stay"), 0);

    log.entries.clear();
    runner.SetActive(true);
    Steps(world, 1);
    EXPECT_EQ(log.Count("marker", "enter", "runner"), 1);
    EXPECT_EQ(log.Count("runner", "enter", "marker"), 1);
}

TEST_F(TriggerLeaving, DisabledColliderEndsLikeADeactivatedObject) {
    runner.GetComponent<engine::Collider>()->setEnabled(false);
    Steps(world, 2);
    EXPECT_EQ(log.Count("marker", "exit", "runner"), 1);
    EXPECT_EQ(log.Count("runner", "exit"), 0);
}

TEST_F(TriggerLeaving, DestroyedInsideEndsOnTheOtherSideAndIsNeverCalled) {
    world.Destroy(runner);
    Steps(world, 3);
    EXPECT_EQ(log.Count("marker", "exit", "runner"), 1);
    EXPECT_EQ(log.Count("runner", "exit") + log.Count("runner", "stay"), 0);
}

// The collider is gone before the next step: the other side still hears who left.
TEST_F(TriggerLeaving, DestroyedAndFreedBeforeTheNextStepEndsWithItsIdentity) {
    struct TagCheck : engine::Component {
        int playerExits = 0;
        void OnTriggerExit(engine::Collider& o) override {
            if (o.gameObject().CompareTag("Player")) ++playerExits;
            world().Destroy(o.gameObject());  // game code may well do this to what it is handed
        }
    };
    auto& check = marker.AddComponent<TagCheck>();
    world.Destroy(runner);
    world.Step(0.001f);  // no physics step: the runner is freed at the end of this frame
    Steps(world, 3);
    EXPECT_EQ(log.Count("marker", "exit", "runner"), 1);
    EXPECT_EQ(check.playerExits, 1);
    EXPECT_EQ(log.Count("marker", "stay"), 0);
}

// A body leaving hands its colliders to the body further up, then to none: the trigger on the inner
// body touches the outer body's box until both are one body, and touches it again once all is static.
TEST(PhysicsTrigger, CollidersOfABodyThatLeavesJoinTheBodyAboveThenNone) {
    engine::World world;
    ContactLog log;
    engine::GameObject& cart = Box(world, "cart", {0, 0, 0}, {2, 2, 2}, false);
    auto& cartBody = cart.AddComponent<engine::Rigidbody>();
    cartBody.isKinematic = true;
    cart.AddComponent<Recorder>(log);
    engine::GameObject& crate = world.CreateObject("crate", &cart.transform());
    auto& sensor = crate.AddComponent<engine::SphereCollider>();
    sensor.radius = 0.5f;
    sensor.isTrigger = true;
    auto& crateBody = crate.AddComponent<engine::Rigidbody>();
    crateBody.isKinematic = true;
    crate.AddComponent<Recorder>(log);
    Steps(world, 2);
    EXPECT_EQ(log.Count("crate", "enter", "cart"), 1);
    EXPECT_EQ(sensor.attachedRigidbody(), &crateBody);

    world.Destroy(crateBody);
    Steps(world, 2);
    EXPECT_EQ(sensor.attachedRigidbody(), &cartBody);
    EXPECT_EQ(log.Count("crate", "exit", "cart"), 1);  // parts of one body touch nothing

    world.Destroy(cartBody);
    Steps(world, 2);
    EXPECT_EQ(sensor.attachedRigidbody(), nullptr);
    EXPECT_EQ(log.Count("crate", "enter", "cart"), 2);
}

TEST(PhysicsTrigger, CallbacksThatDestroyAndDeactivateDuringDispatchAreSafe) {
    struct Killer : engine::Component {
        engine::GameObject* bystander = nullptr;
        void OnTriggerEnter(engine::Collider& o) override {
            if (o.gameObject().name() != "bystander") world().Destroy(o.gameObject());
            bystander->SetActive(false);
        }
    };
    engine::World world;
    ContactLog log;
    engine::GameObject& marker = Box(world, "marker", {0, 0, 0}, {4, 4, 4}, true);
    marker.AddComponent<Recorder>(log);
    auto& killer = marker.AddComponent<Killer>();
    for (const char* name : {"r1", "r2", "bystander"}) {
        engine::GameObject& r = Sphere(world, name, {0, 0, 0}, 0.5f, true);
        r.AddComponent<engine::Rigidbody>().isKinematic = true;
        r.AddComponent<Recorder>(log);
        if (std::string(name) == "bystander") killer.bystander = &r;
    }
    Steps(world, 1);
    EXPECT_EQ(log.Count("marker", "enter"), 3);
    // Each runner was switched off by the marker's callback before its own side was due.
    for (const char* name : {"r1", "r2", "bystander"}) EXPECT_EQ(log.Count(name, "enter"), 0) << name;

    Steps(world, 3);
    EXPECT_EQ(log.Count("marker", "exit"), 3);
    for (const char* name : {"r1", "r2", "bystander"}) EXPECT_EQ(log.Count("marker", "exit", name), 1) << name;
    EXPECT_EQ(log.Count("marker", "stay"), 0);
    EXPECT_EQ(world.physics().touchingPairCount(), 0u);
}

TEST(PhysicsTrigger, IgnoredLayersReportNothing) {
    engine::World world;
    ContactLog log;
    world.physics().IgnoreLayerCollision(8, 9);
    engine::GameObject& marker = Box(world, "marker", {0, 0, 0}, {1, 1, 1}, true);
    marker.layer = 9;
    marker.AddComponent<Recorder>(log);
    engine::GameObject& runner = Sphere(world, "runner", {0, 0, 0}, 0.5f, true);
    runner.layer = 8;
    runner.AddComponent<Recorder>(log);
    Steps(world, 3);
    EXPECT_TRUE(log.entries.empty());

    runner.layer = 0;  // a layer change takes effect at the next step
    Steps(world, 1);
    EXPECT_EQ(log.Count("marker", "enter"), 1);
}


// The same for every pairing of the collider shapes, against the distance Bullet's GJK finds between
// their cores (a box, a sphere's centre, a capsule's segment) and their radii.
TEST(PhysicsTrigger, TriggerShapesOverlapExactlyWhenTheirCoresComeWithinReach) {
    using engine::bullet_triggers::ShapesOverlap;
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> size(0.1f, 1.5f), place(-2.5f, 2.5f), angle(-3.14f, 3.14f);
    std::uniform_int_distribution<int> kind(0, 4);
    auto make = [&](float& radius) -> std::unique_ptr<btConvexShape> {
        radius = 0;
        switch (kind(rng)) {
            case 0: {
                auto box = std::make_unique<btBoxShape>(btVector3(size(rng), size(rng), size(rng)));
                box->setMargin(0);
                return box;
            }
            case 1: return std::make_unique<btSphereShape>(radius = size(rng));
            case 2: return std::make_unique<btCapsuleShape>(radius = size(rng), 2 * size(rng));
            case 3: return std::make_unique<btCapsuleShapeX>(radius = size(rng), 2 * size(rng));
            default: return std::make_unique<btCapsuleShapeZ>(radius = size(rng), 2 * size(rng));
        }
    };
    int compared = 0, overlapping = 0;
    for (int n = 0; n < 3000; ++n) {
        float ra = 0, rb = 0;
        const auto shapeA = make(ra);
        const auto shapeB = make(rb);
        btQuaternion qa, qb;
        qa.setEulerZYX(angle(rng), angle(rng), angle(rng));
        qb.setEulerZYX(angle(rng), angle(rng), angle(rng));
        const btTransform a(qa, btVector3(place(rng), place(rng), place(rng)));
        const btTransform b(qb, btVector3(place(rng), place(rng), place(rng)));
        btGjkEpaSolver2::sResults result;
        const bool apart = btGjkEpaSolver2::Distance(shapeA.get(), a, shapeB.get(), b, btVector3(1, 0, 0), result);
        const bool boxes = ra == 0 && rb == 0;
        const float slack = boxes ? 0.0f : 0.02f * static_cast<float>(n % 3);  // none, or up to Bullet's
        const float gap = apart ? result.distance - (ra + rb) - slack : -1.0f;
        if (std::fabs(gap) < 1e-3f) continue;  // too close to call for either test
        ++compared;
        overlapping += gap < 0;
        EXPECT_EQ(ShapesOverlap(*shapeA, a, *shapeB, b, slack), gap < 0)
            << "case " << n << ": shapes " << shapeA->getName() << " and " << shapeB->getName();
    }
    EXPECT_GT(compared, 2500);
    EXPECT_GT(overlapping, 500);  // both answers well represented
    EXPECT_LT(overlapping, compared - 500);
}

}  // namespace

// A fast runner's detector (a trigger child of a kinematic body) covers more than its own depth between
// two steps; a thin marker lies where no step sees it. Swept, it is touched once; a jump longer than
// the sweep limit (a revival) passes over without a touch, and so does any move without the setting.
TEST(PhysicsTrigger, AFastTriggerIsSweptThroughThinMarkersButNotAcrossATeleport) {
    struct Case {
        const char* label;
        float continuousUpTo;
        float stepLength;
        bool jumpSaid;  // the move is announced as a jump (SkipNextSweep)
        int expectedEnters;
    } cases[] = {
        {"swept", 4.0f, 1.6f, false, 1},
        {"not swept", 0.0f, 1.6f, false, 0},
        {"teleport", 4.0f, 5.0f, false, 0},
        {"announced jump", 4.0f, 1.6f, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        engine::World world;
        ContactLog log;
        Box(world, "marker", {0.9f, 0, 0}, {0.2f, 2, 2}, true).AddComponent<Recorder>(log);
        engine::GameObject& runner = world.CreateObject("runner");
        runner.AddComponent<engine::Rigidbody>().isKinematic = true;
        engine::GameObject& detect = world.CreateObject("detect", &runner.transform());
        auto& shape = detect.AddComponent<engine::BoxCollider>();
        shape.size = {0.8f, 1, 1};
        shape.isTrigger = true;
        shape.continuousUpTo = c.continuousUpTo;
        detect.AddComponent<Recorder>(log);
        runner.transform().setPosition({-c.stepLength, 0, 0});
        Steps(world, 2);
        // Steps see the detector at 0 and at stepLength: [-0.4, 0.4] and beyond 1.2, the marker at [0.8, 1.0].
        runner.transform().setPosition({0, 0, 0});
        world.Step(0.02f);
        runner.transform().setPosition({c.stepLength, 0, 0});
        if (c.jumpSaid) shape.SkipNextSweep();
        world.Step(0.02f);
        Steps(world, 3);
        EXPECT_EQ(log.Count("detect", "enter", "marker"), c.expectedEnters);
        EXPECT_EQ(log.Count("marker", "enter", "detect"), c.expectedEnters);
        EXPECT_EQ(log.Count("detect", "exit", "marker"), c.expectedEnters);
        EXPECT_EQ(log.Count("detect", "stay"), 0);
    }
}

// A trigger swept past several thin markers in one step hears them in the order its way met them, after
// what it left, whatever order the markers were made in (a trap's zone, entry and exit, late in a run).
TEST(PhysicsTrigger, ASweepPastSeveralMarkersHearsThemInTheOrderOfItsWay) {
    engine::World world;
    ContactLog log;
    // Made far end first, so their ids (the order contacts otherwise come in) run against the way.
    for (const auto& [name, x] : {std::pair{"third", 9.0f}, std::pair{"second", 6.0f}, std::pair{"first", 3.0f}})
        Box(world, name, {x, 0, 0}, {0.2f, 2, 2}, true);
    Box(world, "start", {0, 0, 0}, {0.2f, 2, 2}, true);
    engine::GameObject& runner = world.CreateObject("runner");
    runner.AddComponent<engine::Rigidbody>().isKinematic = true;
    engine::GameObject& detect = world.CreateObject("detect", &runner.transform());
    auto& shape = detect.AddComponent<engine::BoxCollider>();
    shape.size = {0.8f, 1, 1};
    shape.isTrigger = true;
    shape.continuousUpTo = 60.0f;
    detect.AddComponent<Recorder>(log);
    Steps(world, 2);
    ASSERT_EQ(log.Count("detect", "enter", "start"), 1);
    log.entries.clear();
    runner.transform().setPosition({10.5f, 0, 0});
    world.Step(0.02f);
    std::vector<std::string> heard;
    for (const auto& e : log.entries)
        if (e.receiver == "detect") heard.push_back(e.kind + " " + e.other);
    EXPECT_EQ(heard, (std::vector<std::string>{"exit start", "enter first", "enter second", "enter third"}));
}

// Trigger boxes are tested by their overlap alone (fifteen separating axes): plain cases, then
// random boxes in random poses against Bullet's own distance test (GJK), away from the touching edge.
// The physics looks only at what changed since the last step; every kind of change between two steps
// of a world at rest must still reach it. The marker starts clear of a resting runner; one change
// puts them together, and the next step reports it.
struct RestChange {
    const char* label;
    void (*apply)(engine::GameObject& holder, engine::GameObject& marker);
};

class ChangeAtRest : public ::testing::TestWithParam<RestChange> {};

TEST_P(ChangeAtRest, TakesEffectAtTheNextStep) {
    engine::World world;
    ContactLog log;
    world.physics().IgnoreLayerCollision(3, 0);
    engine::GameObject& runner = Sphere(world, "runner", {0, 0, 0}, 0.5f, true);
    runner.AddComponent<engine::Rigidbody>().isKinematic = true;
    engine::GameObject& holder = world.CreateObject("holder");
    holder.transform().setPosition({3, 0, 0});
    engine::GameObject& marker = Box(world, "marker", {3, 0, 0}, {1, 1, 1}, true);
    marker.transform().SetParent(&holder.transform());
    marker.AddComponent<Recorder>(log);
    Steps(world, 60);
    ASSERT_EQ(log.Count("marker", "enter"), 0);
    GetParam().apply(holder, marker);
    world.Step(0.02f);
    EXPECT_EQ(log.Count("marker", "enter", "runner"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ChangeAtRest,
    ::testing::Values(
        RestChange{"ParentMoved", [](engine::GameObject& h, engine::GameObject&) { h.transform().setPosition({0.5f, 0, 0}); }},
        RestChange{"ParentScaled",
                   [](engine::GameObject& h, engine::GameObject&) { h.transform().setLocalScale({6, 1, 1}); }},
        RestChange{"Resized", [](engine::GameObject&, engine::GameObject& m) { m.GetComponent<engine::BoxCollider>()->size = {6, 1, 1}; }},
        RestChange{"CenterShifted",
                   [](engine::GameObject&, engine::GameObject& m) { m.GetComponent<engine::BoxCollider>()->center = {-2.5f, 0, 0}; }},
        RestChange{"Reparented",
                   [](engine::GameObject& h, engine::GameObject& m) {
                       engine::GameObject& other = h.world().CreateObject("other");
                       other.transform().setPosition({0.5f, 0, 0});
                       m.transform().SetParent(&other.transform(), false);
                   }},
        RestChange{"LayerIgnoredThenNot",
                   [](engine::GameObject&, engine::GameObject& m) {
                       m.layer = 3;  // ignores the runner's layer...
                       m.transform().setPosition({0.5f, 0, 0});
                       m.layer = 0;  // ...until it is put back, within the same frame
                   }}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(PhysicsTrigger, TriggerBoxesOverlapExactlyWhenNoAxisSeparatesThem) {
    using engine::bullet_triggers::BoxesOverlap;
    const btVector3 unit(0.5f, 0.5f, 0.5f);
    auto at = [](float x, float y, float z, float yawDegrees = 0, float pitchDegrees = 0) {
        btQuaternion q;
        q.setEulerZYX(0, btRadians(yawDegrees), btRadians(pitchDegrees));
        return btTransform(q, btVector3(x, y, z));
    };
    struct Case {
        const char* label;
        btTransform other;
        bool overlap;
    } cases[] = {
        {"apart along x", at(1.01f, 0, 0), false},
        {"faces touching", at(1.0f, 0, 0), true},
        {"overlapping", at(0.6f, 0.6f, 0), true},
        {"turned 45 degrees, corner short of the face", at(1.25f, 0, 0, 45), false},
        {"turned 45 degrees, corner into the face", at(1.15f, 0, 0, 45), true},
    };
    for (const Case& c : cases) EXPECT_EQ(BoxesOverlap(unit, at(0, 0, 0), unit, c.other), c.overlap) << c.label;

    std::mt19937 rng(5);
    std::uniform_real_distribution<float> size(0.1f, 2.0f), place(-2.5f, 2.5f), angle(-3.14f, 3.14f);
    int compared = 0;
    for (int n = 0; n < 2000; ++n) {
        const btVector3 halfA(size(rng), size(rng), size(rng)), halfB(size(rng), size(rng), size(rng));
        btQuaternion qa, qb;
        qa.setEulerZYX(angle(rng), angle(rng), angle(rng));
        qb.setEulerZYX(angle(rng), angle(rng), angle(rng));
        const btTransform a(qa, btVector3(place(rng), place(rng), place(rng)));
        const btTransform b(qb, btVector3(place(rng), place(rng), place(rng)));
        btBoxShape boxA(halfA), boxB(halfB);
        boxA.setMargin(0);
        boxB.setMargin(0);
        btGjkEpaSolver2::sResults result;
        const bool apart = btGjkEpaSolver2::Distance(&boxA, a, &boxB, b, btVector3(1, 0, 0), result);
        if (apart && result.distance < 1e-3f) continue;  // too close to call for either test
        ++compared;
        EXPECT_EQ(BoxesOverlap(halfA, a, halfB, b), !apart) << "case " << n;
    }
    EXPECT_GT(compared, 1500);
}
