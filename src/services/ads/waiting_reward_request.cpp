/*
 * Repeats a reward request from a coroutine on the calling screen until the answer is something
 * other than NoVideoNoInterstitialReward or the time is spent. Either end takes the overlay down
 * before a popup is shown.
 */
#include "services/ads/waiting_reward_request.hpp"

#include <utility>

#include "engine/core/component.hpp"
#include "engine/core/world.hpp"
#include "services/ads/ad_manager.hpp"
#include "services/ads/popup_dialog_canvas.hpp"
#include "services/ads/talvo_ad_manager.hpp"
#include "services/ads/waiting_canvas.hpp"

namespace vexaroo {
namespace {

RewardAdStatus Attempt(const std::function<void(int)>& onRewarded, const std::string& placement) {
    AdManager* facade = AdManager::Instance();
    // Without a manager the answer counts as "nothing ready", so the routine keeps trying.
    return facade ? facade->ShowAdsReward(onRewarded, placement, false) : RewardAdStatus::NoVideoNoInterstitialReward;
}

engine::Routine WaitingRewardRoutine(engine::World* world, std::function<void(int)> onRewarded,
                                     std::string placement) {
    RewardAdStatus status = RewardAdStatus::NoVideoNoInterstitialReward;
    float elapsed = 0;
    float retry = 1;  // past the retry time: the first attempt is made at once
    while (elapsed < kWaitingRewardGiveUpSeconds) {
        const float dt = world->time().deltaTime();
        elapsed += dt;
        retry += dt;
        // With frames of 0.25 s, attempts fall on frames 1, 4 and 7, and the loop ends after frame
        // 8.
        if (retry > kWaitingRewardRetrySeconds) {
            retry = 0;
            status = Attempt(onRewarded, placement);
            if (status != RewardAdStatus::NoVideoNoInterstitialReward) {
                WaitingCanvas::Hide();
                if (status == RewardAdStatus::NoInternet) PopupDialogCanvas::Show(TalvoAdManager::kNoInternet);
                co_return;
            }
        }
        co_await engine::NextFrame{};
    }
    WaitingCanvas::Hide();
    PopupDialogCanvas::Show(TalvoAdManager::kNoVideo);
}

}  // namespace

engine::RoutineHandle StartWaitingRewardRequest(engine::Component& screen, std::function<void(int)> onRewarded,
                                                std::string placement) {
    // The overlay goes up first because the first attempt, made inside StartCoroutine, may already
    // hide it. Its longer time-out removes the cover if the screen stops the routine early.
    WaitingCanvas::Show("", nullptr, kWaitingRewardOverlaySeconds);
    return screen.StartCoroutine(WaitingRewardRoutine(&screen.world(), std::move(onRewarded), std::move(placement)));
}

}  // namespace vexaroo
