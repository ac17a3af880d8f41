/*
 * Works out the speed of the scaled clock from a plain scale and a small fixed table of named
 * requests. Each change ends in RefreshTimeScale, which stores the lowest value, so reading the
 * time scale never searches the table.
 */
#include "engine/core/time.hpp"

#include <algorithm>
#include <string>

#include "engine/core/log.hpp"

namespace engine {

void Time::setTimeScale(float scale) {
    plainScale_ = std::max(0.0f, scale);
    RefreshTimeScale();
}

void Time::RequestTimeScale(std::string_view who, float scale) {
    scale = std::max(0.0f, scale);
    for (std::size_t i = 0; i < requestCount_; ++i)
        if (requests_[i].who == who) {
            requests_[i].scale = scale;
            RefreshTimeScale();
            return;
        }
    if (requestCount_ == requests_.size()) {
        // More askers than the game has: a request that never goes away would be worse than one refused.
        Log::Error("time scale: no room for the request of '" + std::string(who) + "'");
        return;
    }
    requests_[requestCount_++] = {who, scale};
    RefreshTimeScale();
}

void Time::ReleaseTimeScale(std::string_view who) {
    for (std::size_t i = 0; i < requestCount_; ++i)
        if (requests_[i].who == who) {
            // The last entry fills the gap, so the used ones stay packed at the front; their order
            // does not matter to a minimum.
            requests_[i] = requests_[--requestCount_];
            requests_[requestCount_] = {};
            RefreshTimeScale();
            return;
        }
}

float Time::RequestedTimeScale(std::string_view who) const {
    for (std::size_t i = 0; i < requestCount_; ++i)
        if (requests_[i].who == who) return requests_[i].scale;
    return -1;
}

void Time::RefreshTimeScale() {
    float scale = plainScale_;
    // Plain scale 1 with requests of 0.5 and 0 gives 0; once the 0 is released, the result is 0.5.
    for (std::size_t i = 0; i < requestCount_; ++i) scale = std::min(scale, requests_[i].scale);
    timeScale_ = scale;
}

}  // namespace engine
