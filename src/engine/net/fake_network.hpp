#pragma once
// A scripted network for tests: reachability and answers are set by the test, and every request and
// opened address is recorded. Answers arrive like real ones: on the main thread, at the next frame.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/net/network.hpp"

namespace engine {

class FakeNetwork : public INetwork {
public:
    FakeNetwork() = default;
    explicit FakeNetwork(World& world) : replies_(&world) {}

    void SetReachability(Reachability r) { reachability_ = r; }
    // Every later request for exactly this URL gets this answer. Unknown URLs get an error naming them.
    void SetResponse(std::string url, HttpResponse response);
    void SetOpenUrlResult(bool accepted) { openUrlResult_ = accepted; }

    Reachability reachability() override { return reachability_; }
    bool OpenURL(std::string url) override;
    void HttpGet(std::string url, HttpCallback onDone) override;
    void CancelAll() override { replies_.CancelAll(); }

    const std::vector<std::string>& openedUrls() const { return opened_; }
    const std::vector<std::string>& requests() const { return requests_; }

private:
    ReplyChannel replies_;
    Reachability reachability_ = Reachability::ViaLocalArea;
    bool openUrlResult_ = true;
    std::unordered_map<std::string, HttpResponse> canned_;
    std::vector<std::string> opened_;
    std::vector<std::string> requests_;
};

}  // namespace engine
