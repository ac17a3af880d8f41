#include "economy/ui/screen_ads.hpp"

#include <utility>

#include "audio/sound_manager.hpp"
#include "services/ads/talvo_ad_manager.hpp"
#include "services/ads/waiting_reward_request.hpp"

namespace vexaroo {
namespace {

ScreenAds::RewardRequest& StandIn() {
    static ScreenAds::RewardRequest request;
    return request;
}

void ButtonSound() {
    Sound().PlaySoundButton();
}

}  // namespace

RewardAdStatus ScreenAds::RequestRewardVideo(RewardCallback onRewarded, std::string placement) {
    const RewardAdStatus status = StandIn() ? StandIn()(std::move(onRewarded), std::move(placement))
                                            : TalvoAdManager::ShowAdsReward(std::move(onRewarded), std::move(placement), true);
    // Played whatever the status, so a refused request still clicks.
    ButtonSound();
    return status;
}

void ScreenAds::RequestRewardVideoWaiting(engine::Component& screen, RewardCallback onRewarded, std::string placement) {
    if (StandIn())
        StandIn()(std::move(onRewarded), std::move(placement));
    else
        StartWaitingRewardRequest(screen, std::move(onRewarded), std::move(placement));
}

void ScreenAds::SetRewardRequestForTests(RewardRequest request) { StandIn() = std::move(request); }

}  // namespace vexaroo
