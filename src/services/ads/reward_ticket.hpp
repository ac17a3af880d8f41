#pragma once
// One reward request. A ticket pays its callback at most once: advert networks report rewards twice, late,
// before or after the advert closes, and a player must be paid exactly once for the advert they watched,
// never for a newer request's advert or for nothing.
//
// The rule, end to end:
//   - every reward request gets a new ticket (numbered in request order);
//   - the request's reward listener is bound to the one advert shown for it, at the moment it is shown
//     (the mediation controller keeps that binding by advert id); the facade then forgets the listener,
//     so no later advert can pick it up;
//   - a reward event pays through the binding of the advert it names; a rewarded video pays when its
//     network reports the reward (before or after its close), a substitute interstitial when it closes;
//   - whatever comes next for that advert or ticket (a second report, a late one) is ignored.
#include <cstdint>
#include <functional>
#include <string>

namespace vexaroo {

class RewardTicket {
public:
    // logsWatchVideo: a rewarded video reports the watch-video event for the placement when it pays.
    RewardTicket(std::uint64_t number, std::string placement, std::function<void(int)> onRewarded,
                 bool logsWatchVideo);

    // Pays the callback once. A ticket without a callback pays nothing and logs nothing. True only for
    // the call that paid.
    bool Redeem(int amount);

    std::uint64_t number() const { return number_; }
    const std::string& placement() const { return placement_; }
    bool paid() const { return paid_; }
    int redeemAttempts() const { return attempts_; }

private:
    std::uint64_t number_;
    std::string placement_;
    std::function<void(int)> onRewarded_;
    bool logsWatchVideo_;
    bool paid_ = false;
    int attempts_ = 0;
};

}  // namespace vexaroo
