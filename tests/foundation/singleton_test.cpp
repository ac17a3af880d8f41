// Scene singletons: lookup, creation from a resource, duplicates, and lifetime across Worlds.
#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "foundation/singleton.hpp"

namespace {

using engine::GameObject;
using engine::World;

// Drives the singleton base with small services, one plain and two that declare a resource path.
// An instance comes either from adding the component to an object or from a lookup that builds it
// out of a registered resource. A second instance marks itself during creation and disappears with
// the next step. The current instance is reached through static calls, so it outlasts a test's
// local variables and must be forgotten when its object or World goes; every test therefore makes
// its own World.
class PlainService : public vexaroo::Singleton<PlainService> {
public:
    int awakes = 0;
    // Keeps the flag as it stood inside OnAwake, while destroyFlag reads it at the time of the
    // call.
    bool wasDuplicate = false;
    bool destroyFlag() const { return isDestroy; }

protected:
    void OnAwake() override {
        ++awakes;
        wasDuplicate = isDestroy;
    }
};

class KeptService : public vexaroo::Singleton<KeptService> {
public:
    // The path must equal the name under which the resource is registered below, or the lookup
    // finds nothing to build.
    static constexpr vexaroo::SingletonAttribute kSingleton{"Services/Kept", true};
};

class UnnamedService : public vexaroo::Singleton<UnnamedService> {
public:
    static constexpr vexaroo::SingletonAttribute kSingleton{""};
};

TEST(SingletonTest, LaterDuplicateDestroysItselfAndTheFirstStays) {
    World world;
    // A World alone is not enough: this service declares no resource, so a lookup without a
    // component in the scene gives null.
    EXPECT_EQ(PlainService::Instance(), nullptr);
    EXPECT_FALSE(PlainService::Instantiated());

    auto& first = world.CreateObject("first").AddComponent<PlainService>();
    world.Step(0.02f);
    EXPECT_EQ(PlainService::Instance(), &first);
    EXPECT_TRUE(PlainService::Instantiated());

    GameObject& secondObject = world.CreateObject("second");
    auto& second = secondObject.AddComponent<PlainService>();
    // The mark is set before AddComponent returns, although the object itself lives until the next
    // step.
    EXPECT_TRUE(second.destroyFlag());
    EXPECT_TRUE(second.wasDuplicate);  // OnAwake ran after the check
    EXPECT_EQ(second.awakes, 1);
    // Taken before the step, because the reference to the object is not usable once it is
    // destroyed.
    auto secondHandle = secondObject.handle();
    world.Step(0.02f);
    EXPECT_FALSE(secondHandle);
    EXPECT_EQ(PlainService::Instance(), &first);
    EXPECT_FALSE(first.destroyFlag());
    EXPECT_TRUE(PlainService::Instantiated());

    // Once the real instance goes, the lookup must return null, not a pointer to the destroyed
    // component.
    world.Destroy(first.gameObject());
    world.Step(0.02f);
    EXPECT_FALSE(PlainService::Instantiated());
    EXPECT_EQ(PlainService::Instance(), nullptr);
}

TEST(SingletonTest, InstanceFoundLaterWhenNoneExistedAtFirst) {
    World world;
    // This null must not be remembered, or the component added next would never be found.
    EXPECT_EQ(PlainService::Instance(), nullptr);
    auto& only = world.CreateObject("late").AddComponent<PlainService>();
    EXPECT_EQ(PlainService::Instance(), &only);
}

TEST(SingletonTest, CreatesAMissingInstanceFromItsResourceAndKeepsItAlive) {
    World world;
    EXPECT_EQ(KeptService::Instance(), nullptr);  // no such resource yet
    EXPECT_EQ(UnnamedService::Instance(), nullptr);

    int builds = 0;
    world.RegisterResource("Services/Kept", engine::Prefab{"KeptPrefab", [&builds](GameObject& root) {
                                                              ++builds;
                                                              root.AddComponent<KeptService>();
                                                          }});
    KeptService* made = KeptService::Instance();
    ASSERT_NE(made, nullptr);
    // The created object is named after the service type, not after the prefab, which is called
    // KeptPrefab.
    EXPECT_EQ(made->gameObject().name(), "KeptService");
    ASSERT_NE(made->gameObject().scene(), nullptr);
    EXPECT_EQ(made->gameObject().scene()->name(), "DontDestroyOnLoad");
    EXPECT_EQ(KeptService::Instance(), made);
    // The second lookup returned the existing instance instead of building another.
    EXPECT_EQ(builds, 1);
}

TEST(SingletonTest, InstanceDoesNotOutliveItsWorld) {
    {
        // The inner block ends this World while the process goes on, which would leave a stale
        // instance behind if the singleton did not let go of it.
        World first;
        first.CreateObject("a").AddComponent<PlainService>();
        ASSERT_NE(PlainService::Instance(), nullptr);
    }
    EXPECT_FALSE(PlainService::Instantiated());
    EXPECT_EQ(PlainService::Instance(), nullptr);  // no World left: nothing to search
    World second;
    EXPECT_EQ(PlainService::Instance(), nullptr);
    auto& fresh = second.CreateObject("b").AddComponent<PlainService>();
    EXPECT_EQ(PlainService::Instance(), &fresh);
    EXPECT_EQ(fresh.awakes, 1);
    // A leftover from the first World would have made this instance look like a duplicate.
    EXPECT_FALSE(fresh.destroyFlag());
}

}  // namespace
