// Component lifecycle, activation, deferred destruction and handles.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/world.hpp"

namespace {

using engine::Component;
using engine::GameObject;
using engine::World;

// Records every callback with the object name, so tests can read the whole order.
struct Recorder : Component {
    explicit Recorder(std::vector<std::string>* log) : log_(log) {}
    void Note(const char* what) { log_->push_back(gameObject().name() + "." + what); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    std::vector<std::string>* log_;
};

struct ReadsPeerInAwake : Component {
    int* peerValue = nullptr;
    int seen = -1;
    void Awake() override { seen = *peerValue; }
};

class LifecycleTest : public ::testing::Test {
protected:
    World world;
    std::vector<std::string> log;
    std::vector<std::string> Take() { return std::exchange(log, {}); }
};

TEST_F(LifecycleTest, FirstFrameRunsStartBeforePhysicsAndUpdate) {
    GameObject& a = world.CreateObject("a");
    a.AddComponent<Recorder>(&log);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    world.Step(0.02f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    world.Step(0.01f);  // less than a fixed step: no physics step this frame
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ConstructionScopeDefersAwakeUntilFieldsAreSet) {
    int value = 0;
    {
        World::ConstructionScope scope(world);
        GameObject& obj = world.CreateObject("obj");
        auto& reader = obj.AddComponent<ReadsPeerInAwake>();
        reader.peerValue = &value;
        value = 42;  // a builder sets designer fields after adding the component
        EXPECT_EQ(reader.seen, -1);
    }
    auto* reader = world.FindObjectOfType<ReadsPeerInAwake>();
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->seen, 42);
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationAndRoutinesStopOnDeactivation) {
    GameObject& parent = world.CreateObject("p");
    GameObject& child = world.CreateObject("c", &parent.transform());
    parent.SetActive(false);
    child.AddComponent<Recorder>(&log);
    world.Step(0.02f);
    EXPECT_TRUE(Take().empty()) << "nothing runs on an inactive object";
    EXPECT_FALSE(child.activeInHierarchy());
    parent.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    parent.SetActive(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnDisable"}));
    parent.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnEnable"})) << "Awake runs once";
}

TEST_F(LifecycleTest, DisabledComponentSkipsFramesButKeepsObjectActive) {
    GameObject& a = world.CreateObject("a");
    auto& rec = a.AddComponent<Recorder>(&log);
    world.Step(0.02f);
    Take();
    rec.setEnabled(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.OnDisable"}));
    world.Step(0.02f);
    EXPECT_TRUE(Take().empty());
    rec.setEnabled(true);
    world.Step(0.01f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.OnEnable", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameAndHandlesThenReadEmpty) {
    GameObject& parent = world.CreateObject("p");
    GameObject& child = world.CreateObject("c", &parent.transform());
    child.AddComponent<Recorder>(&log);
    auto& rec = *child.GetComponent<Recorder>();
    engine::Handle<GameObject> childHandle = child.handle();
    engine::Handle<Recorder> recHandle = rec.handleAs<Recorder>();
    world.Step(0.02f);
    Take();

    world.Destroy(parent);
    EXPECT_TRUE(childHandle) << "still there until the frame ends";
    world.Step(0.01f);
    // A destroyed object gets no more frame callbacks, only its teardown.
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnDisable", "c.OnDestroy"}));
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(recHandle);
    EXPECT_EQ(world.FindObjectOfType<Recorder>(true), nullptr);
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingDuringUpdateOfAnotherIsSafe) {
    struct Killer : Component {
        engine::Handle<GameObject> victim;
        void Update() override {
            if (auto* v = victim.Get()) world().Destroy(*v);
            // Creating objects mid-walk must not disturb the walk either.
            world().CreateObject("spawned");
        }
    };
    GameObject& victim = world.CreateObject("victim");
    victim.AddComponent<Recorder>(&log);
    GameObject& killer = world.CreateObject("killer");
    killer.AddComponent<Killer>().victim = victim.handle();
    for (int i = 0; i < 3; ++i) world.Step(0.02f);
    EXPECT_EQ(world.Find("victim"), nullptr);
    EXPECT_EQ(world.objectCount(), 4u);  // killer + three spawned
}

TEST_F(LifecycleTest, ComponentDestroyLeavesObject) {
    GameObject& a = world.CreateObject("a");
    auto& rec = a.AddComponent<Recorder>(&log);
    world.Step(0.02f);
    Take();
    world.Destroy(rec);
    world.Step(0.01f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(a.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(world.Find("a"), &a);
}

TEST_F(LifecycleTest, TransformHierarchyKeepsWorldPose) {
    GameObject& parent = world.CreateObject("p");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    GameObject& child = world.CreateObject("c", &parent.transform());
    child.transform().setLocalPosition({0, 0, 1});  // one unit along the parent's forward
    const engine::Vector3 p = child.transform().position();
    EXPECT_NEAR(p.x, 11, 1e-4);
    EXPECT_NEAR(p.z, 0, 1e-4);
    child.transform().SetParent(nullptr, true);
    EXPECT_NEAR(child.transform().position().x, 11, 1e-4);
    EXPECT_NEAR(child.transform().eulerAngles().y, 90, 1e-3);
    EXPECT_EQ(parent.transform().childCount(), 0);
    EXPECT_THROW(parent.transform().GetChild(0), std::out_of_range);
}

// World poses are kept between reads: a change anywhere above must show below, through a scaled and
// rotated chain, and the version must move for everything under the change.
TEST_F(LifecycleTest, KeptWorldPosesFollowEveryChangeAbove) {
    GameObject& root = world.CreateObject("root");
    GameObject& mid = world.CreateObject("mid", &root.transform());
    GameObject& leaf = world.CreateObject("leaf", &mid.transform());
    GameObject& other = world.CreateObject("other");
    root.transform().setLocalScale({2, 1, 1});
    mid.transform().setLocalEulerAngles({0, 90, 0});
    leaf.transform().setLocalPosition({0, 0, 1});
    // Leaf sits one unit along mid's forward (world +x), stretched by root's x scale.
    EXPECT_NEAR(leaf.transform().position().x, 2.0f, 1e-5f);
    const std::uint32_t leafBefore = leaf.transform().poseVersion();
    const std::uint32_t otherBefore = other.transform().poseVersion();
    root.transform().setPosition({5, 0, 0});
    EXPECT_NEAR(leaf.transform().position().x, 7.0f, 1e-5f);
    EXPECT_NE(leaf.transform().poseVersion(), leafBefore);
    EXPECT_EQ(other.transform().poseVersion(), otherBefore);
    // A second change before anyone reads still reaches the leaf.
    root.transform().setPosition({6, 0, 0});
    mid.transform().setLocalPosition({0, 3, 0});
    EXPECT_NEAR(leaf.transform().position().x, 8.0f, 1e-5f);
    EXPECT_NEAR(leaf.transform().position().y, 3.0f, 1e-5f);
    const engine::Vector3 back = leaf.transform().InverseTransformPoint(leaf.transform().TransformPoint({0.5f, 1, 2}));
    EXPECT_NEAR(back.x, 0.5f, 1e-4f);
    EXPECT_NEAR(back.z, 2.0f, 1e-4f);
    // Re-parenting moves the world pose of the moved subtree only.
    leaf.transform().SetParent(&other.transform(), false);
    EXPECT_NEAR(leaf.transform().position().x, 0.0f, 1e-5f);
    EXPECT_NEAR(leaf.transform().position().z, 1.0f, 1e-5f);
}

// Only enabled components are walked each frame; one switched on by an earlier component's Update
// still gets its own this frame, one switched on behind the walk waits, and none is called twice.
struct Toggler : Component {
    std::vector<std::string>* log = nullptr;
    Component* target = nullptr;
    bool enable = true;
    void Update() override {
        log->push_back(gameObject().name() + ".Update");
        if (target) target->setEnabled(enable);
        target = nullptr;
    }
};

TEST_F(LifecycleTest, ComponentsSwitchedOnDuringTheWalkAreCalledOnceInOrder) {
    GameObject& a = world.CreateObject("a");
    GameObject& b = world.CreateObject("b");
    GameObject& c = world.CreateObject("c");
    auto& ta = a.AddComponent<Toggler>();
    auto& tb = b.AddComponent<Toggler>();
    auto& tc = c.AddComponent<Toggler>();
    for (Toggler* t : {&ta, &tb, &tc}) t->log = &log;
    world.Step(0.01f);
    tb.setEnabled(false);
    ta.setEnabled(false);
    world.Step(0.01f);
    Take();
    tc.target = &tb;  // c runs last: b, before it, waits for the next frame
    world.Step(0.01f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.Update"}));
    world.Step(0.01f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"b.Update", "c.Update"}));
    tb.target = &ta;  // b switches a on behind itself: a waits
    tc.target = &tb;  // c switches b off after b ran: b is not called again
    tc.enable = false;
    world.Step(0.01f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"b.Update", "c.Update"}));
    world.Step(0.01f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Update", "c.Update"}));
    // Switched on ahead of the walk: called in this very frame, after the one that switched it on.
    ta.target = &tb;
    ta.enable = true;
    world.Step(0.01f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Update", "b.Update", "c.Update"}));
}

TEST(EulerAngles, RoundTripAndConventions) {
    struct Case { engine::Vector3 euler; };
    for (const auto& c : {Case{{0, 0, 0}}, Case{{10, 20, 30}}, Case{{0, 270, 0}}, Case{{350, 45, 5}}}) {
        const engine::Vector3 back = engine::math::ToEuler(engine::math::Euler(c.euler));
        EXPECT_NEAR(back.x, c.euler.x, 1e-2);
        EXPECT_NEAR(back.y, c.euler.y, 1e-2);
        EXPECT_NEAR(back.z, c.euler.z, 1e-2);
    }
    // A yaw of 90 degrees turns forward into right.
    const engine::Vector3 f = engine::math::Euler(0, 90, 0) * engine::math::kForward;
    EXPECT_NEAR(f.x, 1, 1e-5);
    EXPECT_NEAR(f.z, 0, 1e-5);
}

}  // namespace
