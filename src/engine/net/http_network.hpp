#pragma once
// The real network: HTTP GET on one worker thread, reachability from the routing tables, addresses handed
// to the desktop opener.
//
// The main thread only queues work and never waits on the network. Requests run one at a time, in order;
// the queue is bounded so a burst of requests from game code cannot grow memory without end (past the
// bound a request is answered at once with the error "too many requests"). Each request has a total
// deadline besides its connect and read timeouts; a watchdog thread aborts a request past it, which then
// answers with an error. Destruction drops answers not
// yet delivered, aborts the request in flight and joins the worker.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/network.hpp"

namespace engine {

struct HttpOptions {
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds readTimeout{10000};  // between two reads
    // From the start of a request to its last byte: a server that trickles a byte just inside the read
    // timeout would otherwise keep the one worker, and every request queued behind it, for ever.
    std::chrono::milliseconds totalTimeout{30000};
    std::size_t maxQueued = 32;
    std::size_t maxBodyBytes = 8u << 20;
    // The routing tables are read at most this often; reachability() is cheap to call every frame.
    std::chrono::milliseconds reachabilityRefresh{2000};
};

class HttpNetwork : public INetwork {
public:
    // Takes a program's argument vector and starts it; tests put a recorder here.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    // The world must outlive the network (it normally owns it through World::SetNetwork).
    explicit HttpNetwork(World& world, HttpOptions options = {});
    ~HttpNetwork() override;
    HttpNetwork(const HttpNetwork&) = delete;
    HttpNetwork& operator=(const HttpNetwork&) = delete;

    Reachability reachability() override;
    // Refuses anything OpenUrlCommand refuses (see open_url_command.hpp), then starts the opener.
    bool OpenURL(std::string url) override;
    void HttpGet(std::string url, HttpCallback onDone) override;
    void CancelAll() override;

    void SetLauncher(Launcher launcher) { launcher_ = std::move(launcher); }

private:
    struct Worker;

    HttpOptions options_;
    ReplyChannel replies_;
    Launcher launcher_;
    Reachability reachability_ = Reachability::NotReachable;
    std::chrono::steady_clock::time_point reachabilityCheckedAt_{};
    bool reachabilityKnown_ = false;
    std::unique_ptr<Worker> worker_;
};

}  // namespace engine
