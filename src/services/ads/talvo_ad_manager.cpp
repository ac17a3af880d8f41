/*
 * A static front for the game's advert calls, which records each request and passes it to the
 * AdManager and AdmobMediationController singletons when they exist. Requests, banner mode and
 * interstitial timing live in one function-local state, so they outlast those objects.
 * Interstitials pass a minimum-spacing check before they are forwarded, and a rewarded request
 * that cannot be served ends in a popup.
 */
#include "services/ads/talvo_ad_manager.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "services/brivo_remote_config.hpp"
#include "game/trace.hpp"
#include "services/ads/ad_manager.hpp"
#include "services/ads/admob_mediation_controller.hpp"
#include "services/ads/popup_dialog_canvas.hpp"

namespace vexaroo {
namespace {
constexpr std::size_t kKeptInterstitialRequests = 64;

struct AdState {
    TalvoAdManager::BannerMode banner = TalvoAdManager::BannerMode::None;
    int bannerRequests = 0;
    std::vector<std::string> interstitials;
    float minIntervalSeconds = 0;
    // Real time of the last interstitial shown between screens; negative before the first.
    double lastShownAt = -1;
};
// Built on first use, so it does not depend on the order in which static objects are initialised.
AdState& State() {
    static AdState s;
    return s;
}
}  // namespace

void TalvoAdManager::Init() {
    if (AdManager* facade = AdManager::Instance())
        facade->Init();
    else
        engine::Log::Error("ads: no advertising object to start");
}

// Each branch turns the other banner off, so the two kinds do not compete. The mode, count and
// trace are recorded even when neither singleton exists.
void TalvoAdManager::LoadBannerAds(bool _isCollapBanner) {
    IsCollapBanner = _isCollapBanner;
    State().banner = _isCollapBanner ? BannerMode::Collapsible : BannerMode::Standard;
    ++State().bannerRequests;
    Trace::Event("banner", {{"collapsible", _isCollapBanner}});
    AdManager* facade = AdManager::Instance();
    AdmobMediationController* collapsible = AdmobMediationController::Instance();
    if (_isCollapBanner) {
        if (facade) facade->HideBanner(1);
        if (collapsible) collapsible->LoadBannerAd();
    } else {
        if (facade) facade->ShowBanner(1);
        if (collapsible) collapsible->DestroyBannerView();
    }
}

void TalvoAdManager::ShowBanner() {
    // A mode already chosen is kept; only None becomes Standard.
    if (State().banner == BannerMode::None) State().banner = BannerMode::Standard;
    ++State().bannerRequests;
    if (AdManager* facade = AdManager::Instance()) facade->ShowBanner(1);
}

bool TalvoAdManager::ShowInterstitial(std::string_view _placement) {
    auto& requests = State().interstitials;
    // Trimming before the append holds the list at 64: the 65th request drops the first. Requests
    // are logged before any check, so refused ones appear too.
    if (requests.size() >= kKeptInterstitialRequests) requests.erase(requests.begin());
    requests.emplace_back(_placement);
    AdManager* facade = AdManager::Instance();
    if (!facade) {
        Trace::Event("ad", {{"kind", "interstitial"}, {"placement", _placement}, {"outcome", "failed"},
                            {"reason", "no_advertising"}});
        return false;
    }
    engine::World* world = engine::World::Current();
    const double now = world ? world->time().unscaledTime() : 0.0;
    // A remote value out of reason (over an hour) is read as an hour, never as "no adverts ever".
    const float spacing = std::min(3600.0f, BrivoRemoteConfig::GetFloatConfig(kRemoteInterstitialMinSeconds, State().minIntervalSeconds));
    // A negative lastShownAt lets the first interstitial through. With a spacing of 30 and one
    // shown at 100, a request at 120 is skipped and one at 130 goes on. A spacing of 0 or less
    // turns the check off.
    if (spacing > 0 && State().lastShownAt >= 0 && now - State().lastShownAt < spacing) {
        Trace::Event("ad", {{"kind", "interstitial"}, {"placement", _placement}, {"outcome", "skipped"},
                            {"reason", "too_soon"}});
        return false;
    }
    const bool shown = facade->ShowInterstitial(_placement, 1);
    // Only a successful show restarts the spacing, so a failed attempt does not delay the next
    // one.
    if (shown) State().lastShownAt = now;
    return shown;
}

void TalvoAdManager::SetInterstitialMinSeconds(float seconds) { State().minIntervalSeconds = seconds > 0 ? seconds : 0; }

RewardAdStatus TalvoAdManager::ShowAdsReward(std::function<void(int)> onRewarded, std::string placement,
                                             bool isAutoLog) {
    AdManager* facade = AdManager::Instance();
    // This starting value stands when there is no facade, so the player still gets the no-video
    // popup; onRewarded is then not called.
    RewardAdStatus status = RewardAdStatus::NoVideoNoInterstitialReward;
    if (facade)
        status = facade->ShowAdsReward(std::move(onRewarded), std::move(placement), isAutoLog);
    else
        Trace::Event("reward_ad", {{"placement", placement}, {"status", RewardAdStatusName(status)}});
    if (status == RewardAdStatus::NoVideoNoInterstitialReward) PopupDialogCanvas::Show(kNoVideo);
    if (status == RewardAdStatus::NoInternet) PopupDialogCanvas::Show(kNoInternet);
    return status;
}

TalvoAdManager::BannerMode TalvoAdManager::bannerMode() { return State().banner; }
int TalvoAdManager::bannerRequests() { return State().bannerRequests; }
// Returns the live list, so its contents change with later requests and are emptied by
// ResetForTests().
const std::vector<std::string>& TalvoAdManager::interstitialRequests() { return State().interstitials; }

void TalvoAdManager::ResetForTests() {
    // Also clears the last show time and the local minimum interval, so one test's interstitial
    // cannot hold back the next test's.
    State() = AdState{};
    IsCollapBanner = false;
}

}  // namespace vexaroo
