#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/net/fake_network.hpp"
#include "engine/net/network.hpp"

using engine::FakeNetwork;
using engine::HttpResponse;
using engine::NullNetwork;
using engine::Reachability;

namespace {
// Collects answers and checks each came on the thread that steps the world, after the request returned.
struct Answers {
    std::vector<HttpResponse> got;
    // Taken when the object is built, so build Answers on the thread that will call Step.
    std::thread::id mainThread = std::this_thread::get_id();
    // The returned callback holds a pointer to this object, so an Answers must stay in place and
    // outlive any request that can still answer.
    engine::HttpCallback Callback() {
        return [this](HttpResponse r) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            got.push_back(std::move(r));
        };
    }
};
}  // namespace

TEST(NetworkNull, AnswersOfflineOnTheNextFrameThroughTheCurrentWorld) {
    engine::World world;
    NullNetwork net;  // as the world builds it: no world given
    Answers answers;
    net.HttpGet("https://example.invalid/config", answers.Callback());
    EXPECT_TRUE(answers.got.empty()) << "answered inside the call";
    world.Step(0.016f);
    ASSERT_EQ(answers.got.size(), 1u);
    EXPECT_EQ(answers.got[0].error, "offline");
    EXPECT_EQ(answers.got[0].status, 0);
    EXPECT_FALSE(answers.got[0].ok());

    EXPECT_EQ(net.reachability(), Reachability::ViaLocalArea);
    EXPECT_TRUE(net.OpenURL("market://details?id=a"));
    EXPECT_TRUE(net.OpenURL("https://b"));
    EXPECT_EQ(net.openedUrls(), (std::vector<std::string>{"market://details?id=a", "https://b"}));
}

// With two worlds alive, a network bound to its world answers there, whichever world is current.
TEST(NetworkNull, ABoundNetworkAnswersThroughItsOwnWorld) {
    engine::World world;
    NullNetwork net(world);
    engine::World other;  // now current
    Answers answers;
    net.HttpGet("https://x/", answers.Callback());
    // Stepping the current world first shows that the answer was not queued there.
    other.Step(0.016f);
    EXPECT_TRUE(answers.got.empty());
    world.Step(0.016f);
    EXPECT_EQ(answers.got.size(), 1u);
}

TEST(NetworkFake, AnswersFromItsScriptAndRecordsEverything) {
    engine::World world;
    FakeNetwork net(world);
    net.SetResponse("https://api/score", HttpResponse{200, "{\"best\":7}", ""});
    // The error is empty here, so the failing ok() below comes from the 503 status alone.
    net.SetResponse("https://api/down", HttpResponse{503, "busy", ""});
    Answers answers;
    net.HttpGet("https://api/score", answers.Callback());
    net.HttpGet("https://api/down", answers.Callback());
    net.HttpGet("https://api/unknown", answers.Callback());
    EXPECT_TRUE(answers.got.empty());
    world.Step(0.016f);
    ASSERT_EQ(answers.got.size(), 3u);
    EXPECT_TRUE(answers.got[0].ok());
    EXPECT_EQ(answers.got[0].body, "{\"best\":7}");
    EXPECT_EQ(answers.got[1].status, 503);
    EXPECT_FALSE(answers.got[1].ok());
    // Only the URL is looked for, which leaves the rest of the message free to change.
    EXPECT_NE(answers.got[2].error.find("https://api/unknown"), std::string::npos);

    net.SetReachability(Reachability::NotReachable);
    EXPECT_EQ(net.reachability(), Reachability::NotReachable);
    // This URL still has its scripted 200, yet being unreachable wins over the script.
    net.HttpGet("https://api/score", answers.Callback());
    world.Step(0.016f);
    ASSERT_EQ(answers.got.size(), 4u);
    EXPECT_EQ(answers.got[3].error, "offline");

    // Three requests while reachable plus one while offline: unscripted and offline ones are
    // recorded too.
    EXPECT_EQ(net.requests().size(), 4u);
    EXPECT_EQ(net.requests()[2], "https://api/unknown");
    net.SetOpenUrlResult(false);
    EXPECT_FALSE(net.OpenURL("https://store/page"));
    // The URL is recorded even though opening it reported failure.
    EXPECT_EQ(net.openedUrls(), std::vector<std::string>{"https://store/page"});
}

// A network replaced or cancelled mid-request must not call back into code that stopped waiting.
TEST(NetworkFake, CancelledOrDestroyedNetworksDeliverNothing) {
    engine::World world;
    Answers answers;
    {
        auto net = std::make_unique<FakeNetwork>(world);
        net->HttpGet("https://a", answers.Callback());
        net->CancelAll();
        net->HttpGet("https://b", answers.Callback());  // after the cancel: still delivered
        world.Step(0.016f);
        ASSERT_EQ(answers.got.size(), 1u);
        EXPECT_NE(answers.got[0].error.find("https://b"), std::string::npos);

        // Still pending when the scope ends and destroys the network; the step after it would
        // deliver a leftover answer, so the count must stay at 1.
        net->HttpGet("https://c", answers.Callback());
    }
    world.Step(0.016f);
    EXPECT_EQ(answers.got.size(), 1u);

    // The same through the world: SetNetwork drops the old network's answers.
    world.network().HttpGet("https://d", answers.Callback());
    world.SetNetwork(std::make_unique<FakeNetwork>(world));
    world.Step(0.016f);
    EXPECT_EQ(answers.got.size(), 1u);
}
