// Timed self-removal, pose reset and the object pool, in a running World.
#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "foundation/auto_destructor.hpp"
#include "foundation/object_pool.hpp"
#include "foundation/preset_positioner.hpp"

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::World;
using vexaroo::AutoDestructor;
using vexaroo::ObjectPool;
using vexaroo::TypeDestroy;

// Steps a World by hand in frames of 0.02 s, so that timers and activation can be checked at known
// moments. The timed remover starts counting when its object is switched on, then switches it off,
// destroys it or hands it back to the pool, and a later spawn switches it on and so starts the
// count again. The positioner also acts on activation and puts back a stored pose. Destruction is
// checked only after a step, and through a handle or the pool's counts.
class SceneComponentsTest : public ::testing::Test {
protected:
    // Frames of 0.02 s until `seconds` of game time have passed since the test began.
    void RunUntil(double seconds) {
        while (world.time().time() + 1e-6 < seconds) world.Step(0.02f);
    }
    GameObject& WithDestructor(TypeDestroy type, bool toPool, float after) {
        // The scope closes when this function returns, so the object's time starts at that point
        // with all three fields set.
        World::ConstructionScope scope(world);  // fields in place before OnEnable
        GameObject& obj = world.CreateObject("fx");
        auto& d = obj.AddComponent<AutoDestructor>();
        d.typeDestroy = type;
        d.isPutToPool = toPool;
        d.timeDestroy = after;
        return obj;
    }
    World world;
};

TEST_F(SceneComponentsTest, AutoDestructorRemovesAfterItsTimeAndRestartsOnEachActivation) {
    GameObject& obj = WithDestructor(TypeDestroy::Disable, false, 0.1f);
    // Checks sit one frame before and one frame after the due time of 0.10, because summed frame
    // times may land on either side of it.
    RunUntil(0.08);
    EXPECT_TRUE(obj.activeSelf());
    RunUntil(0.12);
    EXPECT_FALSE(obj.activeSelf());

    // Switched on again: a fresh 0.1 s; switched off early: cancelled.
    obj.SetActive(true);
    // Switched on at 0.12, the object would be due at 0.22. It goes off before that and on again
    // at 0.20, so a timer that was not cancelled would wrongly switch it off at 0.22 and fail the
    // check at 0.28.
    RunUntil(0.18);
    obj.SetActive(false);
    RunUntil(0.20);
    obj.SetActive(true);  // at 0.20, due at 0.30
    RunUntil(0.28);
    EXPECT_TRUE(obj.activeSelf());
    RunUntil(0.32);
    EXPECT_FALSE(obj.activeSelf());
}

TEST_F(SceneComponentsTest, AutoDestructorWaitsOnGameTimeAndCanDestroy) {
    GameObject& obj = WithDestructor(TypeDestroy::Destroy, false, 0.05f);
    // After destruction the reference may no longer be used; the handle can still be asked whether
    // the object exists.
    auto handle = obj.handle();
    world.time().setTimeScale(0);
    // Twenty frames are 0.4 s of stepping, eight times the delay, yet with a time scale of 0 no
    // game time passes.
    for (int i = 0; i < 20; ++i) world.Step(0.02f);
    EXPECT_TRUE(handle);
    world.time().setTimeScale(1);
    for (int i = 0; i < 4; ++i) world.Step(0.02f);
    EXPECT_FALSE(handle);
}

TEST_F(SceneComponentsTest, AutoDestructorPutsPooledObjectsBack) {
    // Only the time is set here, so the return to the pool rests on the component's default
    // fields.
    engine::Prefab spark{"Spark", [](GameObject& root) { root.AddComponent<AutoDestructor>().timeDestroy = 0.05f; }};
    ObjectPool& pool = ObjectPool::For(world);
    GameObject& a = pool.Spawn(spark, {1, 0, 0}, engine::Quaternion{1, 0, 0, 0});
    for (int i = 0; i < 4; ++i) world.Step(0.02f);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_EQ(pool.FreeCount("Spark"), 1u);

    GameObject& again = pool.Spawn(spark, {2, 0, 0}, engine::Quaternion{1, 0, 0, 0});
    // The same address shows that the free instance was reused rather than a second one built.
    EXPECT_EQ(&again, &a);
    EXPECT_TRUE(again.activeSelf());
    EXPECT_EQ(again.transform().position(), (Vector3{2, 0, 0}));
    for (int i = 0; i < 4; ++i) world.Step(0.02f);
    EXPECT_FALSE(a.activeSelf());  // scheduled anew by the reuse
}

TEST_F(SceneComponentsTest, PoolReusesFreeInstancesByPrefabName) {
    int builds = 0;
    engine::Prefab coin{"Coin", [&builds](GameObject&) { ++builds; }};
    // A prefab without a build function can still be spawned.
    engine::Prefab pad{"Pad", nullptr};
    ObjectPool& pool = ObjectPool::For(world);
    EXPECT_EQ(&ObjectPool::For(world), &pool);

    GameObject& parent = world.CreateObject("parent");
    parent.transform().setPosition({10, 0, 0});
    GameObject& c1 = pool.Spawn(coin, {0, 0, 0}, engine::Quaternion{1, 0, 0, 0});
    GameObject& c2 = pool.Spawn(coin, {0, 0, 0}, engine::Quaternion{1, 0, 0, 0});
    EXPECT_NE(&c1, &c2);
    pool.Release(c1);
    EXPECT_FALSE(c1.activeSelf());
    // c1 is free at this moment, so a pool that ignored the prefab's name would hand it out here.
    EXPECT_EQ(&pool.Spawn(pad, {0, 0, 0}, engine::Quaternion{1, 0, 0, 0}) == &c1, false);  // other prefab

    // The position is in world space even with a parent: under a parent at x = 10, the object must
    // end at x = 12, not 22.
    GameObject& reused = pool.Spawn(coin, {12, 1, 0}, engine::Quaternion{1, 0, 0, 0}, &parent.transform());
    EXPECT_EQ(&reused, &c1);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(reused.transform().parent(), &parent.transform());
    EXPECT_EQ(reused.transform().position(), (Vector3{12, 1, 0}));
    // Count covers instances in use as well as free ones; both coins are in use here.
    EXPECT_EQ(pool.Count("Coin"), 2u);

    // Not from the pool: only switched off, never handed out.
    GameObject& stranger = world.CreateObject("Coin");
    pool.Release(stranger);
    EXPECT_FALSE(stranger.activeSelf());
    EXPECT_FALSE(pool.Contains(stranger));

    // Destroyed while pooled: dropped, and the next spawn builds anew.
    pool.Release(c2);
    world.Destroy(c2);
    world.Step(0.02f);
    EXPECT_EQ(pool.Count("Coin"), 1u);
    // The other coin is still in use and the free one is gone, so the build count must rise from 2
    // to 3.
    GameObject& fresh = pool.Spawn(coin, {0, 0, 0}, engine::Quaternion{1, 0, 0, 0});
    EXPECT_TRUE(fresh.activeSelf());
    EXPECT_EQ(builds, 3);
}

TEST_F(SceneComponentsTest, EachWorldHasItsOwnPool) {
    ObjectPool& mine = ObjectPool::For(world);
    World other;
    ObjectPool& theirs = ObjectPool::For(other);
    EXPECT_NE(&mine, &theirs);
    EXPECT_EQ(&theirs.world(), &other);
    // Asked again after the second pool exists, to show that the newer one did not take the first
    // one's place.
    EXPECT_EQ(&ObjectPool::For(world), &mine);
}

TEST_F(SceneComponentsTest, PresetPositionerRestoresThePoseOnActivation) {
    GameObject& parent = world.CreateObject("parent");
    parent.transform().setPosition({0, 0, 5});
    GameObject& obj = world.CreateObject("child", &parent.transform());
    auto& p = obj.AddComponent<vexaroo::PresetPositioner>();
    p.canSet = true;
    p.isLocally = true;
    obj.transform().setLocalPosition({1, 2, 3});
    obj.transform().setLocalScale({2, 2, 2});
    // Despite its name, this stores the object's current pose in the preset fields; activation is
    // what applies it.
    p.SetPosition();
    EXPECT_EQ(p.presetPosition, (Vector3{1, 2, 3}));

    obj.transform().setLocalPosition({9, 9, 9});
    obj.transform().setLocalScale({1, 1, 1});
    // The pose comes back on activation, so the object has to go off first for SetActive(true) to
    // be a change.
    obj.SetActive(false);
    obj.SetActive(true);
    EXPECT_EQ(obj.transform().localPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(obj.transform().localScale(), (Vector3{2, 2, 2}));

    // With the parent at z = 5, a world z of 3 means a local z of -2. Had the preset still been
    // applied locally, the world z would be 8.
    p.isLocally = false;  // the same numbers as a world position
    obj.SetActive(false);
    obj.SetActive(true);
    EXPECT_EQ(obj.transform().position(), (Vector3{1, 2, 3}));

    p.canSet = false;
    obj.transform().setPosition({4, 4, 4});
    obj.SetActive(false);
    obj.SetActive(true);
    EXPECT_EQ(obj.transform().position(), (Vector3{4, 4, 4}));
}

}  // namespace
