/*
 * Records addresses instead of opening them and answers each fetch with a ready-made failure
 * posted through the reply channel.
 */
#include <utility>

#include "engine/net/network.hpp"

namespace engine {

bool NullNetwork::OpenURL(std::string url) {
    opened_.push_back(std::move(url));
    return true;
}

void NullNetwork::HttpGet(std::string /*url*/, HttpCallback onDone) {
    HttpResponse offline;
    offline.error = "offline";
    ReplyChannel::Deliver(replies_.Take(), std::move(onDone), std::move(offline));
}

}  // namespace engine
