#include "engine/net/reply_channel.hpp"

#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/net/network.hpp"

namespace engine {

ReplyChannel::Ticket ReplyChannel::Take() { return {world_ ? world_ : World::Current(), alive_}; }

void ReplyChannel::Deliver(Ticket ticket, std::function<void(HttpResponse)> onDone, HttpResponse response) {
    if (!onDone) return;
    if (!ticket.world) {
        // No frame will ever run to deliver it; running it here would break the main-thread promise.
        Log::Error("net: an answer was dropped because no world was running to deliver it");
        return;
    }
    ticket.world->Post([alive = std::move(ticket.alive), onDone = std::move(onDone),
                        response = std::move(response)]() mutable {
        if (alive.expired()) return;
        onDone(std::move(response));
    });
}

}  // namespace engine
