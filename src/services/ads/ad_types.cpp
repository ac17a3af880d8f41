/*
 * Turns a reward answer into its enumerator's name; a value outside the four listed ones, such as
 * one cast from an integer, matches no case and throws.
 */
#include "services/ads/ad_types.hpp"

#include <stdexcept>

namespace vexaroo {

std::string_view RewardAdStatusName(RewardAdStatus status) {
    switch (status) {
        case RewardAdStatus::NoInternet: return "NoInternet";
        case RewardAdStatus::ShowVideoReward: return "ShowVideoReward";
        case RewardAdStatus::ShowInterstitialReward: return "ShowInterstitialReward";
        case RewardAdStatus::NoVideoNoInterstitialReward: return "NoVideoNoInterstitialReward";
    }
    throw std::out_of_range("argument-out-of-range");
}

}  // namespace vexaroo
