#pragma once
// The small vocabulary every advert caller shares: the answer of a reward request, the advert kinds of
// the interstitial operations, and the kinds of service the registry knows.
#include <string_view>

namespace vexaroo {

// The answer of a reward request.
enum class RewardAdStatus : int {
    NoInternet = 0,                   // the device reports no network; nothing is shown
    ShowVideoReward = 1,              // a rewarded video is being shown
    ShowInterstitialReward = 2,       // an interstitial stands in for the video; its closing pays
    NoVideoNoInterstitialReward = 3,  // nothing was ready; nothing is shown
};

std::string_view RewardAdStatusName(RewardAdStatus status);

struct AdEnums {
    // Passed as the integer id of the interstitial operations; only the first three do anything.
    enum ShowType : int {
        NO_AD = 0,
        INTERSTITIAL = 1,
        VIDEO_REWARD = 2,
        BANNER = 3,
        INTERSTITIAL_REWARD = 4,
    };
};

enum class ServiceType : int {
    SDK_MANAGER = 0,
    ADVERTISEMENT = 1,
    BUBBLE_ADVERTISEMENT = 2,
    MORE_GAME = 3,
    AUTHENTICATION = 4,
    LEADERBOARD = 5,
    PAYMENT = 6,
    REMOTE_DATA = 7,
    PLAYER_DATA = 8,
    TRACKING = 9,
    LOCATION = 10,
};

}  // namespace vexaroo
