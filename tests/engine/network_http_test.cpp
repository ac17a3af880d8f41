// The library was built with these options and its classes change layout without them; the engine gets
// them from pkg-config, this test file may not.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#ifndef CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#endif
#ifndef CPPHTTPLIB_BROTLI_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#endif
#include <httplib.h>

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/net/http_network.hpp"

using namespace std::chrono_literals;
using engine::HttpNetwork;
using engine::HttpResponse;

namespace {

// A server on an ephemeral loopback port for the life of one test. Handlers that block ("/slow") wait
// until released or two seconds pass, so a failing test cannot hang the run.
class LoopbackServer {
public:
    LoopbackServer() {
        server_.set_read_timeout(2s);
        server_.set_write_timeout(2s);
        server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello world", "text/plain");
        });
        server_.Get("/binary", [](const httplib::Request&, httplib::Response& res) {
            std::string bytes;
            for (int i = 0; i < 300000; ++i) bytes.push_back(static_cast<char>(i % 251));
            res.set_content(bytes, "application/octet-stream");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        server_.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_param_value("v"), "text/plain");
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            ++slowArrived_;
            arrived_.notify_all();
            released_.wait_for(lock, 2s, [&] { return release_; });
            res.set_content("late", "text/plain");
            ++slowFinished_;
        });
        // One byte every 50 ms, well inside any read timeout, for up to three seconds.
        server_.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [this](std::size_t, httplib::DataSink& sink) {
                for (int i = 0; i < 60 && !Released(); ++i) {
                    std::this_thread::sleep_for(50ms);
                    if (!sink.write("x", 1)) return false;
                }
                sink.done();
                return true;
            });
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        for (int i = 0; i < 2000 && !server_.is_running(); ++i) std::this_thread::sleep_for(1ms);
    }
    ~LoopbackServer() {
        Release();
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int port() const { return port_; }
    void Release() {
        std::lock_guard lock(mutex_);
        release_ = true;
        released_.notify_all();
    }
    bool Released() {
        std::lock_guard lock(mutex_);
        return release_;
    }
    int SlowFinished() {
        std::lock_guard lock(mutex_);
        return slowFinished_;
    }
    bool WaitForSlow(int count) {
        std::unique_lock lock(mutex_);
        return arrived_.wait_for(lock, 2s, [&] { return slowArrived_ >= count; });
    }

private:
    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_, arrived_;
    bool release_ = false;
    int slowArrived_ = 0;
    int slowFinished_ = 0;
};

// Steps frames until the condition holds or five seconds of wall time pass.
bool StepUntil(engine::World& world, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        world.Step(0.016f);
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

class NetworkHttpTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_GT(server_.port(), 0); }
    // Records answers, checking each arrives on the thread that steps the world.
    engine::HttpCallback Record() {
        return [this](HttpResponse r) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread_);
            answers_.push_back(std::move(r));
        };
    }
    LoopbackServer server_;
    engine::World world_;
    std::thread::id mainThread_ = std::this_thread::get_id();
    std::vector<HttpResponse> answers_;
};

}  // namespace

TEST_F(NetworkHttpTest, AnswersArriveThroughAFrameOnTheMainThread) {
    HttpNetwork net(world_);
    net.HttpGet(server_.Url("/hello"), Record());
    net.HttpGet(server_.Url("/missing"), Record());
    net.HttpGet(server_.Url("/binary"), Record());
    net.HttpGet(server_.Url("/echo?v=a%27%22%3B%20b"), Record());
    EXPECT_TRUE(answers_.empty()) << "answered inside the call";
    ASSERT_TRUE(StepUntil(world_, [&] { return answers_.size() == 4; }));

    EXPECT_TRUE(answers_[0].ok()) << answers_[0].error;
    EXPECT_EQ(answers_[0].status, 200);
    EXPECT_EQ(answers_[0].body, "hello world");

    EXPECT_EQ(answers_[1].status, 404);
    EXPECT_TRUE(answers_[1].error.empty()) << "the server answered: that is not a transport error";
    EXPECT_FALSE(answers_[1].ok());
    EXPECT_EQ(answers_[1].body, "no such page");  // error pages carry the server's explanation

    ASSERT_EQ(answers_[2].body.size(), 300000u);
    for (std::size_t i = 0; i < answers_[2].body.size(); i += 997)
        ASSERT_EQ(static_cast<unsigned char>(answers_[2].body[i]), i % 251) << i;

    EXPECT_EQ(answers_[3].body, "a'\"; b");
}

TEST_F(NetworkHttpTest, TransportFailuresAnswerWithAnError) {
    // A bound socket that never listens: connecting to it is refused at once, and no other test can take
    // the port meanwhile.
    const int sock = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ASSERT_EQ(getsockname(sock, reinterpret_cast<sockaddr*>(&addr), &len), 0);
    const std::string refused = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";

    engine::HttpOptions small;
    small.maxBodyBytes = 1000;
    HttpNetwork net(world_, small);
    net.HttpGet(refused, Record());
    net.HttpGet("file:///etc/passwd", Record());
    net.HttpGet(server_.Url("/binary"), Record());  // over the body limit
    net.HttpGet(server_.Url("/hello"), Record());   // the worker survives all of the above
    ASSERT_TRUE(StepUntil(world_, [&] { return answers_.size() == 4; }));
    close(sock);

    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(answers_[i].ok()) << i;
        EXPECT_FALSE(answers_[i].error.empty()) << i;
        EXPECT_TRUE(answers_[i].body.empty()) << i;
    }
    EXPECT_EQ(answers_[0].status, 0);
    EXPECT_EQ(answers_[1].error, "invalid url");
    EXPECT_EQ(answers_[3].body, "hello world");
}

TEST_F(NetworkHttpTest, DestroyingTheNetworkDropsAnswersAndDoesNotWaitForTheServer) {
    {
        HttpNetwork net(world_);
        net.HttpGet(server_.Url("/slow"), Record());
        net.HttpGet(server_.Url("/hello"), Record());  // still queued behind the slow one
        ASSERT_TRUE(server_.WaitForSlow(1));
        // Leaving the scope aborts the request: it must not sit until the handler gives up.
    }
    EXPECT_EQ(server_.SlowFinished(), 0) << "the destructor waited for the server's answer";
    server_.Release();
    for (int i = 0; i < 20; ++i) world_.Step(0.016f);
    EXPECT_TRUE(answers_.empty());
}

TEST_F(NetworkHttpTest, CancelAllDropsWhatIsQueuedAndInFlight) {
    HttpNetwork net(world_);
    net.HttpGet(server_.Url("/slow"), Record());
    net.HttpGet(server_.Url("/hello"), Record());
    ASSERT_TRUE(server_.WaitForSlow(1));
    net.CancelAll();
    server_.Release();
    net.HttpGet(server_.Url("/echo?v=after"), Record());
    ASSERT_TRUE(StepUntil(world_, [&] { return !answers_.empty(); }));
    for (int i = 0; i < 5; ++i) world_.Step(0.016f);
    ASSERT_EQ(answers_.size(), 1u);
    EXPECT_EQ(answers_[0].body, "after");
}

// A server that trickles a byte just inside the read timeout kept the one worker busy for as long as it
// liked; past the request's total deadline the request answers with an error and the next one runs.
TEST_F(NetworkHttpTest, ATricklingServerIsCutOffAtTheTotalDeadline) {
    engine::HttpOptions opts;
    opts.readTimeout = 1000ms;
    opts.totalTimeout = 300ms;
    HttpNetwork net(world_, opts);
    net.HttpGet(server_.Url("/trickle"), Record());
    net.HttpGet(server_.Url("/hello"), Record());
    ASSERT_TRUE(StepUntil(world_, [&] { return answers_.size() == 2; }));
    EXPECT_FALSE(answers_[0].ok());
    EXPECT_EQ(answers_[0].error, "no complete answer within 300 ms");
    EXPECT_TRUE(answers_[0].body.empty());
    EXPECT_EQ(answers_[1].body, "hello world");
}

TEST_F(NetworkHttpTest, TheQueueIsBounded) {
    engine::HttpOptions opts;
    opts.maxQueued = 2;
    HttpNetwork net(world_, opts);
    net.HttpGet(server_.Url("/slow"), Record());
    ASSERT_TRUE(server_.WaitForSlow(1));  // the worker is busy: everything after this waits in the queue
    for (int i = 0; i < 9; ++i) net.HttpGet(server_.Url("/hello"), Record());
    EXPECT_TRUE(answers_.empty());
    server_.Release();
    ASSERT_TRUE(StepUntil(world_, [&] { return answers_.size() == 10; }));
    int refused = 0, served = 0;
    for (const HttpResponse& r : answers_) {
        if (r.error == "too many requests") ++refused;
        if (r.ok()) ++served;
    }
    EXPECT_EQ(refused, 7);
    EXPECT_EQ(served, 3);
}
