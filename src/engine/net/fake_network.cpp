/*
 * Answers requests from canned responses, logging each URL and sending every outcome, errors
 * included, through the reply channel.
 */
#include "engine/net/fake_network.hpp"

#include <utility>

namespace engine {

void FakeNetwork::SetResponse(std::string url, HttpResponse response) {
    canned_[std::move(url)] = std::move(response);
}

bool FakeNetwork::OpenURL(std::string url) {
    opened_.push_back(std::move(url));
    return openUrlResult_;
}

void FakeNetwork::HttpGet(std::string url, HttpCallback onDone) {
    HttpResponse answer;
    // Being offline wins over a canned response.
    if (reachability_ == Reachability::NotReachable) {
        answer.error = "offline";
    } else if (auto it = canned_.find(url); it != canned_.end()) {
        answer = it->second;
    } else {
        // The message must be built before url is moved into the request log.
        answer.error = "no canned response for " + url;
    }
    requests_.push_back(std::move(url));
    ReplyChannel::Deliver(replies_.Take(), std::move(onDone), std::move(answer));
}

}  // namespace engine
