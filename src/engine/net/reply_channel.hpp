#pragma once
// Carries fetch answers back to the main thread and lets their owner call them all off.
//
// A ticket is taken on the main thread when a request starts; the answer is delivered from any thread by
// posting to the ticket's world. The posted work checks, on the main thread, that the channel has not been
// cancelled or destroyed since the ticket was taken, so nothing runs against a network that is gone.
#include <functional>
#include <memory>

namespace engine {

class World;
struct HttpResponse;

class ReplyChannel {
public:
    struct Ticket {
        World* world = nullptr;
        std::weak_ptr<void> alive;
    };

    // With no world, tickets go through the world current when they are taken.
    explicit ReplyChannel(World* world = nullptr) : world_(world) {}
    ReplyChannel(const ReplyChannel&) = delete;
    ReplyChannel& operator=(const ReplyChannel&) = delete;

    Ticket Take();                                           // main thread
    void CancelAll() { alive_ = std::make_shared<char>(); }  // main thread

    // Any thread. The callback runs (and is destroyed) on the main thread only.
    static void Deliver(Ticket ticket, std::function<void(HttpResponse)> onDone, HttpResponse response);

private:
    World* world_;
    std::shared_ptr<void> alive_ = std::make_shared<char>();
};

}  // namespace engine
