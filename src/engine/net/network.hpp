#pragma once
// The game's window on the outside world: is there a network, open a web or store page, fetch a URL.
//
// Answers to HttpGet always arrive on the main thread, at the start of a later frame (World::Post), never
// inside the call and never on a worker thread, so callbacks may touch game objects freely. A network that
// is destroyed or told to CancelAll drops every answer still on its way: those callbacks never run.
#include <functional>
#include <string>
#include <vector>

#include "engine/net/reply_channel.hpp"

namespace engine {

class World;

enum class Reachability { NotReachable, ViaCarrier, ViaLocalArea };

struct HttpResponse {
    int status = 0;     // HTTP status; 0 when no answer came (error says why)
    std::string body;   // raw bytes
    std::string error;  // empty when the server answered
    bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

using HttpCallback = std::function<void(HttpResponse)>;

class INetwork {
public:
    virtual ~INetwork() = default;
    virtual Reachability reachability() = 0;
    // Hands an address to the system browser or store; false when refused or nothing could take it.
    virtual bool OpenURL(std::string url) = 0;
    virtual void HttpGet(std::string url, HttpCallback onDone) = 0;
    // Drops every answer not yet delivered. Destructors do the same.
    virtual void CancelAll() = 0;
};

// The headless stand-in every World starts with: online, opens nothing (but remembers what it was asked
// to open), and answers every fetch with the error "offline" on the next frame.
// Default-constructed, it answers through the world current at the time of the request.
class NullNetwork : public INetwork {
public:
    NullNetwork() = default;
    explicit NullNetwork(World& world) : replies_(&world) {}

    Reachability reachability() override { return Reachability::ViaLocalArea; }
    bool OpenURL(std::string url) override;
    void HttpGet(std::string url, HttpCallback onDone) override;
    void CancelAll() override { replies_.CancelAll(); }

    const std::vector<std::string>& openedUrls() const { return opened_; }

private:
    ReplyChannel replies_;
    std::vector<std::string> opened_;
};

}  // namespace engine
