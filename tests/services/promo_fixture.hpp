/*
 * Runs the game against a real HTTP exchange, so that promotion tests cover the client, the
 * parsing, the cache and the panel together. A test puts replies at paths, launches the game with
 * the server's address and a loopback client, wins a level, and then steps frames until the trace
 * shows that the panel was filled. Replies are served on the HTTP library's own threads while the
 * test thread steps the game, so a mutex guards what both touch. Server and data folder outlive
 * each launched game, which lets a second launch find what the first one stored.
 */
#pragma once
// The cross-promotion's test bench: a real promotion server on a loopback port that answers what a test
// puts at each path, the system's HTTP client on loopback, and the whole game booted on them.
#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "../economy/loop_fixture.hpp"
#include "economy/ui/ui_lose.hpp"
#include "economy/ui/ui_win.hpp"
#include "engine/net/http_network.hpp"
#include "services/promo/app_info_item.hpp"
#include "services/promo/more_game_panel.hpp"

namespace vexaroo::promotest {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Binary mode keeps picture and video bytes as they are. A file that can't be opened reads as an
// empty string, so a size or content check is what notices it.
inline std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The promotion server: answers what the test puts at each path and counts the requests.
class PromoServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::string type = "application/octet-stream";
    };
    PromoServer() {
        server_.set_read_timeout(2s);
        // One handler takes each GET path, on a thread of the library, hence the lock. Hits and
        // replies go by the path alone, while the request log also keeps the query as it was sent.
        server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            const std::string key = req.path + (req.params.empty() ? "" : "?" + Query(req));
            // Counted before the lookup, so a request that ends in 404 still shows up in Hits and
            // Requests.
            ++hits_[req.path];
            requests_.push_back(key);
            auto it = replies_.find(req.path);
            if (it == replies_.end()) {
                res.status = 404;
                return;
            }
            res.status = it->second.status;
            res.set_content(it->second.body, it->second.type);
        });
        // The port is bound before the thread starts, so address() is settled by the time the
        // constructor returns, and tests running side by side get ports of their own.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Waits up to about two seconds (2000 rounds of 1 ms) for the listener to report that it
        // runs.
        for (int i = 0; i < 2000 && !server_.is_running(); ++i) std::this_thread::sleep_for(1ms);
    }
    ~PromoServer() {
        // Stopping comes first because it makes the listening call return; joining first would
        // wait on a thread that has no reason to end.
        server_.stop();
        thread_.join();
    }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    void Put(const std::string& path, Reply reply) {
        std::lock_guard lock(mutex_);
        // A second Put at the same path replaces the first, which is how a test changes the
        // server's answer between two launches.
        replies_[path] = std::move(reply);
    }
    int Hits(const std::string& path) {
        std::lock_guard lock(mutex_);
        return hits_[path];
    }
    std::vector<std::string> Requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    static std::string Query(const httplib::Request& req) {
        // The order the game sent (cpp-httplib keeps parameters sorted by name, so rebuild from target).
        const auto q = req.target.find('?');
        return q == std::string::npos ? std::string() : req.target.substr(q + 1);
    }
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::map<std::string, Reply> replies_;
    std::map<std::string, int> hits_;
    std::vector<std::string> requests_;
};

// The real HTTP client on a machine that may have no default route: loopback counts as a network.
class LoopbackNetwork : public engine::INetwork {
public:
    explicit LoopbackNetwork(engine::World& world) : http_(world) {
        // This launcher only notes the last argument and reports success, so a store link counts
        // as opened without a browser being started.
        http_.SetLauncher([this](const std::vector<std::string>& argv) {
            launched_.push_back(argv.back());
            return true;
        });
    }
    engine::Reachability reachability() override { return engine::Reachability::ViaLocalArea; }
    bool OpenURL(std::string url) override { return http_.OpenURL(std::move(url)); }
    void HttpGet(std::string url, engine::HttpCallback done) override { http_.HttpGet(std::move(url), std::move(done)); }
    void CancelAll() override { http_.CancelAll(); }

private:
    engine::HttpNetwork http_;
    std::vector<std::string> launched_;
};

inline std::string PngFile(const std::string& name) { return ReadAll(fs::path(VX_DATA_DIR) / "promo/images" / name); }

// Builds one entry of the list the server sends. With no url given, the store link is made from
// the package and already contains a '?', which matters when campaign parameters are appended.
// Type 0 is an image, 1 a Gif and 2 a video.
inline nlohmann::json Game(std::string package, int id, int version, std::string creative, int type = 0,
                    std::string url = "") {
    if (url.empty()) url = "market://details?id=" + package;
    return {{"Version", version}, {"Id", id}, {"PackageName", package}, {"Name", "Game " + package},
            {"Description", "About " + package}, {"Url", url}, {"Creative", creative}, {"Type", type}};
}

class PromoTest : public looptest::LoopTest {
protected:
    // Both belong to the fixture and not to the host, so hit counts, stored preferences and cached
    // files carry over from one Launch to the next within a test.
    PromoServer server;
    testing_support::ScratchDir dir;

    bool keepLog = false;  // the engine log stays on (a test that reads it)

    void Launch(PromoSettings promo = {}, bool realServer = true) {
        if (host) {
            // The sink goes before the host, so nothing traced during its teardown is collected,
            // and the cleared trace makes index 0 mean the new run's first event.
            Trace::ClearSink();
            host.reset();
            trace.clear();
        }
        HostOptions options;
        options.seed = 1;
        options.dataDir = dir.str();
        options.keepLog = keepLog;
        options.adverts = [](SimAdNetworkSettings& s) { s.SetFill(0); };  // no interstitial over the screens
        if (realServer) {
            // An address the test chose itself is kept. With realServer false this whole block is
            // skipped, and the game runs on its default network instead.
            if (promo.serverAddress.empty()) promo.serverAddress = server.address();
            options.network = NetworkMode::System;
            options.systemNetwork = [](engine::World& w) { return std::make_unique<LoopbackNetwork>(w); };
        }
        options.promo = std::move(promo);
        Boot(options);
    }
    void Serve(const nlohmann::json& apps) {
        server.Put("/api/cross_promotion", {200, nlohmann::json{{"PackageName", "com.blorvak"}, {"App", apps}}.dump(), "application/json"});
    }
    void ServePictures() {
        server.Put("/img/turbo.png", {200, PngFile("turbo_lane.png")});
        server.Put("/img/tower.png", {200, PngFile("block_tower.png")});
        server.Put("/img/dive.png", {200, PngFile("deep_dive.png")});
    }
    MoreGamePanel& WinPanel() { return *ui().uiWin->gameObject().transform().Find("MoreGamePanel")->gameObject().GetComponent<MoreGamePanel>(); }
    AppInfoItem& Slot(MoreGamePanel& panel, int i) { return *panel.listGames[static_cast<std::size_t>(i)].Get(); }
    // Real time passes for the loopback answers; frames step the game meanwhile.
    bool WaitFor(const std::function<bool()>& done, int seconds = 10) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done()) {
            // The limit is wall-clock time, checked after the condition, so a condition that
            // already holds succeeds without stepping a frame.
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frames(1);
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    // Looks only for active slots still in Loading, so it can also be true before the panel has
    // been filled. Callers therefore ask for a "fill" event first.
    bool AllSlotsSettled(MoreGamePanel& panel) {
        for (auto& s : panel.listGames)
            if (s->gameObject().activeSelf() && s->nowState == AppInfoItem::State::Loading) return false;
        return true;
    }
    void ToWinScreen() {
        WinLevel();
        ASSERT_TRUE(FramesUntil([&] { return ui().uiWin->IsShow(); }));
    }
    // Picks the "promo" events of one step, in the order Events gives them, since the last
    // clearing of the trace.
    std::vector<nlohmann::json> Promo(const std::string& step) const {
        std::vector<nlohmann::json> out;
        for (const auto& e : Events("promo"))
            if (e["step"] == step) out.push_back(e);
        return out;
    }
    // Package and id are joined with no separator and no extension: com.blorvak.turbo with id 11
    // is cached as com.blorvak.turbo11.
    fs::path ImageCache(const std::string& package, int id) const {
        return fs::path(dir.str()) / "AppPromotion/Image" / (package + std::to_string(id));
    }
};

}  // namespace vexaroo::promotest
