#pragma once
// The screens' door to rewarded videos: the facade's direct request (which tells the player "No Video!"
// or "No Internet!" itself) and its waiting request, plus the button sound every video button plays.
//
// A test can stand in for the advert network here and play the player's side of a video (watch it to
// the end, or not); the game itself never sets the stand-in.
#include <functional>
#include <string>

#include "services/ads/ad_types.hpp"

namespace engine {
class Component;
}

namespace vexaroo {

class ScreenAds {
public:
    using RewardCallback = std::function<void(int)>;
    using RewardRequest = std::function<RewardAdStatus(RewardCallback, std::string)>;

    // A video for a screen button, logged by the facade.
    static RewardAdStatus RequestRewardVideo(RewardCallback onRewarded, std::string placement);
    // The waiting form, for buttons whose video may take a moment to load; it belongs to `screen`.
    static void RequestRewardVideoWaiting(engine::Component& screen, RewardCallback onRewarded, std::string placement);

    // Empty puts the facade back.
    static void SetRewardRequestForTests(RewardRequest request);
};

}  // namespace vexaroo
