// Scenes by build index: additive asynchronous loads, unloads, keep-alive objects, resources.
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/world.hpp"

namespace {

using engine::Component;
using engine::World;

// Placed on the root object of every test scene. The count, rather than a flag, lets a test tell
// one Start call from a repeated one.
struct Marker : Component {
    int started = 0;
    void Start() override { ++started; }
};

class SceneTest : public ::testing::Test {
protected:
    World world;
    void SetUp() override {
        std::vector<engine::SceneEntry> list;
        for (int i = 0; i < 3; ++i) {
            // The index is captured by value because the builder runs when its scene is loaded,
            // long after the loop variable is gone. Entry i creates an object named root plus i,
            // so finding root2 means the scene at build index 2 was built.
            list.push_back({"scene" + std::to_string(i), [i](World& w, engine::Scene&) {
                                w.CreateObject("root" + std::to_string(i)).AddComponent<Marker>();
                            }});
        }
        world.SetBuildList(std::move(list));
    }
};

TEST_F(SceneTest, AsyncLoadCompletesOnALaterFrameAdditively) {
    ASSERT_NE(world.LoadScene(0), nullptr);
    EXPECT_EQ(world.sceneCountInBuildSettings(), 3);
    auto op = world.LoadSceneAsync(2);
    ASSERT_NE(op, nullptr);
    bool completed = false;
    // Set before the step that finishes the load, or the call would be missed. The scene is tested
    // for null before its index is read, and the captured local outlives the step that invokes
    // this.
    op->completed = [&](engine::AsyncOperation& o) { completed = o.scene() && o.scene()->buildIndex() == 2; };
    EXPECT_FALSE(op->isDone());
    // Requesting the load builds nothing by itself; the scene's objects appear only during the
    // next step.
    EXPECT_EQ(world.Find("root2"), nullptr);
    world.Step(0.02f);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_EQ(world.sceneCount(), 2);
    auto* marker = world.Find("root2")->GetComponent<Marker>();
    EXPECT_EQ(marker->started, 1) << "a loaded scene's objects start in the frame it completes";
    // Objects created at run time go to the first loaded scene.
    EXPECT_EQ(world.CreateObject("late").scene(), world.GetSceneAt(0));
}

TEST_F(SceneTest, UnloadByPositionDestroysOnlyThatScene) {
    world.LoadScene(0);
    world.LoadSceneAsync(1);
    world.Step(0.02f);
    // Scene 0 was loaded first and holds position 0, which leaves position 1 for the scene added
    // after it.
    auto op = world.UnloadSceneAsync(1);
    ASSERT_NE(op, nullptr);
    world.Step(0.02f);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(world.sceneCount(), 1);
    EXPECT_EQ(world.Find("root1"), nullptr);
    EXPECT_NE(world.Find("root0"), nullptr);
    // Requests out of range give null instead of an operation: one scene is still loaded, so there
    // is no position 5, and the build list ends at index 2, so there is no scene 7.
    EXPECT_EQ(world.UnloadSceneAsync(5), nullptr);
    EXPECT_EQ(world.LoadSceneAsync(7), nullptr);
}

TEST_F(SceneTest, KeptObjectsSurviveTheirSceneUnload) {
    world.LoadScene(0);
    world.LoadSceneAsync(1);
    world.Step(0.02f);
    engine::GameObject* kept = world.Find("root1");
    // Has to come before the unload, which would otherwise take root1 down with its scene.
    world.DontDestroyOnLoad(*kept);
    world.UnloadSceneAsync(1);
    world.Step(0.02f);
    // Comparing with the earlier pointer shows that the very same object survived, not a new one
    // with the same name.
    EXPECT_EQ(world.Find("root1"), kept);
}

TEST_F(SceneTest, ResourcesInstantiateAfterTheirBuilderRan) {
    world.RegisterResource("Thing", engine::Prefab{"Thing", [](engine::GameObject& root) {
                                                       root.AddComponent<Marker>();
                                                       root.setTag("Coin");
                                                   }});
    const engine::Prefab* p = world.LoadResource("Thing");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(world.LoadResource("Nope"), nullptr);
    engine::GameObject& made = world.Instantiate(*p, {1, 2, 3}, engine::math::Euler(0, 0, 0));
    // No frame has run since Instantiate, so the tag and the Marker can only be there if the
    // builder finished before it returned.
    EXPECT_TRUE(made.CompareTag("Coin"));
    EXPECT_EQ(made.transform().position().y, 2);
    ASSERT_NE(made.GetComponent<Marker>(), nullptr);
}

TEST_F(SceneTest, PostedWorkRunsOnTheNextFrame) {
    int ran = 0;
    // Joining at once makes the plain int free of races and proves the post is complete, so the
    // zero below means the work was queued rather than run on the posting thread.
    std::thread([&] { world.Post([&] { ++ran; }); }).join();
    EXPECT_EQ(ran, 0);
    world.Step(0.02f);
    EXPECT_EQ(ran, 1);
}

}  // namespace
