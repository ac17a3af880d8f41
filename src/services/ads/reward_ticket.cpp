#include "services/ads/reward_ticket.hpp"

#include <utility>

#include "engine/core/log.hpp"
#include "game/trace.hpp"
#include "services/analytics.hpp"

namespace vexaroo {

RewardTicket::RewardTicket(std::uint64_t number, std::string placement, std::function<void(int)> onRewarded,
                           bool logsWatchVideo)
    : number_(number),
      placement_(std::move(placement)),
      onRewarded_(std::move(onRewarded)),
      logsWatchVideo_(logsWatchVideo) {}

bool RewardTicket::Redeem(int amount) {
    ++attempts_;
    if (!onRewarded_) return false;
    if (paid_) {
        engine::Log::Info("ads: reward ticket " + std::to_string(number_) + " already paid; report ignored");
        return false;
    }
    // Marked first: the callback may open screens that start another request.
    paid_ = true;
    if (logsWatchVideo_) Analytics::LogEventWatchVideo(placement_);
    Trace::Event("reward_paid", {{"ticket", number_}, {"placement", placement_}, {"amount", amount}});
    // The callback may replace or destroy whoever holds this ticket: keep it alive for the call.
    auto pay = onRewarded_;
    pay(amount);
    return true;
}

}  // namespace vexaroo
