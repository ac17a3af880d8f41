/*
 * Drives the advert network for the advertising facade and turns its events into new loads, reward
 * payments and revenue reports. Requests go straight to the network; results come back through one
 * subscription into OnNetworkEvent, which sorts them by type and kind. Showing an advert can bind
 * the facade's current reward listener to the id the network returns, and a later event with that
 * id pays it. Until Init has run, only init-completed and impression events are acted on.
 */
#include "services/ads/iron_source_controller.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"
#include "game/trace.hpp"
#include "services/ads/ad_manager.hpp"
#include "services/ads/ad_trace.hpp"
#include "services/ads/attribution_stand_in.hpp"
#include "services/ads/sim_ad_network.hpp"
#include "services/ads/talvo_ad_manager.hpp"
#include "services/analytics_revenue_ads.hpp"

namespace vexaroo {
namespace {
void Debug(std::string_view what, const SimAdEvent& event) {
    if (!engine::Log::Enabled()) return;
    std::string line = "ironsource: ";
    line += what;
    line += " ad=" + std::to_string(event.adId);
    if (!event.placement.empty()) line += " placement=" + event.placement;
    if (!event.error.empty()) line += " error=" + event.error;
    engine::Log::Info(line);
}
}  // namespace

// Looked up afresh on each call, so the answer can change during a subscription; subscribedTo_
// remembers which network the subscription was made on.
SimAdNetwork* IronSourceController::Network() {
    if (SimAdNetwork* n = network.Get()) return n;
    return SimAdNetwork::Instance();
}

void IronSourceController::OnEnable() { Subscribe(); }
void IronSourceController::OnDisable() { Unsubscribe(); }

// Runs from both OnEnable and Init. A subscription already held on the current network is kept, so
// events do not arrive twice; one held on another network is dropped first.
void IronSourceController::Subscribe() {
    SimAdNetwork* net = Network();
    if (!net || subscribedTo_.Get() == net) return;
    Unsubscribe();
    subscribedTo_ = net->handleAs<SimAdNetwork>();
    subscription_ = net->Subscribe([self = handleAs<IronSourceController>()](const SimAdEvent& event) {
        if (IronSourceController* controller = self.Get()) controller->OnNetworkEvent(event);
    });
}

// With no subscription the handle is empty and only the fields are reset, which is why Subscribe
// can call this without checking.
void IronSourceController::Unsubscribe() {
    if (SimAdNetwork* net = subscribedTo_.Get()) net->Unsubscribe(subscription_);
    subscribedTo_.Reset();
    subscription_ = 0;
}

// Subscribes first and starts the mediation last: the init-completed event needs a listener, and
// the user id and consent have to be on the network before it starts.
void IronSourceController::Init() {
    Subscribe();
    SimAdNetwork* net = Network();
    if (!net) {
        engine::Log::Error("ironsource: no advert network to start");
        return;
    }
    net->InitAdQuality(appKey);
    net->SetTrackNetworkState(true);
    net->SetClientSideCallbacks(true);
    net->SetUserId(AttributionStandIn::Adid());
    // Read once: a later answer takes effect at the next launch.
    const int agreeGDPR = world().prefs().GetInt(kConsentKey, 0);
    // Both conditions are needed. A stored 1 with personalisedAllowed false gives false, and so
    // does a missing answer, which reads as 0.
    const bool consent = personalisedAllowed && agreeGDPR == 1;
    net->SetConsent(consent);
    Trace::Event("mediation_start", {{"consent", consent},
                                     {"agreeGDPR", agreeGDPR},
                                     {"personalised_allowed", personalisedAllowed},
                                     {"app_key", appKey},
                                     {"user_id", net->mediationSetup().userId},
                                     {"ad_units", {"rewardedvideo", "interstitial", "banner"}},
                                     {"track_network_state", net->mediationSetup().trackNetworkState},
                                     {"client_side_callbacks", net->mediationSetup().clientSideCallbacks}});
    // Set before InitMediation, so that events raised during that call are not dropped by the
    // started_ check in OnNetworkEvent.
    started_ = true;  // banner, rewarded-video and interstitial events are listened to from here on
    net->InitMediation(appKey, {"rewardedvideo", "interstitial", "banner"});
}

bool IronSourceController::IsLoadInterstitial() {
    SimAdNetwork* net = Network();
    return net && net->IsInterstitialReady();
}

void IronSourceController::LoadInterstitial() {
    if (SimAdNetwork* net = Network()) net->LoadInterstitial();
}

bool IronSourceController::IsLoadRewardedAd() {
    SimAdNetwork* net = Network();
    return net && net->IsRewardedVideoAvailable();
}

void IronSourceController::ShowRewardedAd(std::string_view placement) {
    SimAdNetwork* net = Network();
    if (!net) return;
    // The id is known only once the show call returns, so the binding follows it. An id of 0 binds
    // nothing.
    if (const std::uint64_t id = net->ShowRewardedVideo(placement)) BindReward(id, false);
}

// An ordinary interstitial is shown and nothing more. With isBackupInter set, the advert's id is
// also kept in backupAd_ and the reward listener is bound to its closing. A missing network gives
// id 0 and is treated like a show that failed.
void IronSourceController::ShowInterstitial(std::string_view placement) {
    SimAdNetwork* net = Network();
    const std::uint64_t id = net ? net->ShowInterstitial(placement) : 0;
    if (!isBackupInter) return;
    if (id == 0) {
        engine::Log::Info("ironsource: the substitute interstitial could not show; its reward is dropped");
        isBackupInter = false;
        return;
    }
    backupAd_ = id;
    BindReward(id, true);
}

void IronSourceController::HideBanner() {
    if (SimAdNetwork* net = Network()) net->HideBanner();
}

bool IronSourceController::ShowBanner() {
    if (SimAdNetwork* net = Network()) net->DisplayBanner();
    return true;
}

void IronSourceController::OnApplicationPause(bool paused) {
    if (SimAdNetwork* net = Network()) net->SetPaused(paused);
}

// Takes the facade's listener as it is now, so one registered later for another request is not
// paid by this advert. With no facade or no listener nothing is bound, and the advert's events
// then pay nothing.
void IronSourceController::BindReward(std::uint64_t adId, bool paysOnClose) {
    AdManager* facade = AdManager::Instance();
    if (!facade || !facade->onGetReward) return;
    // New bindings go to the back, so the front is the oldest. With eight held, a ninth pushes out
    // the first, whose reward can no longer be paid.
    if (bindings_.size() >= kKeptBindings) bindings_.erase(bindings_.begin());
    bindings_.push_back({adId, facade->onGetReward, paysOnClose});
}

// Both the id and the way of paying must match: a reward report for advert 7 leaves a binding of
// advert 7 that pays on close untouched. The binding is removed when found, so a repeated call for
// the same advert returns false.
bool IronSourceController::PayBinding(std::uint64_t adId, bool onClose) {
    auto it = std::find_if(bindings_.begin(), bindings_.end(), [&](const RewardBinding& b) {
        return b.adId == adId && b.paysOnClose == onClose;
    });
    if (it == bindings_.end()) return false;
    // Taken out before paying: the reward may start another request that binds anew.
    AdRewardAction pay = std::move(it->pay);
    bindings_.erase(it);
    if (pay) pay(AdManager::kRewardAmount);
    return true;
}

// Init-completed and impression events are handled before the started_ check and so work without
// Init; the other events are dropped until it has run.
void IronSourceController::OnNetworkEvent(const SimAdEvent& event) {
    if (event.type == SimAdEventType::InitCompleted) {
        if (event.kind == SimAdKind::AppOpen) return;  // the banner/app-open network, not ours
        Debug("init completed", event);
        // The first banner and interstitial loads are asked for here; OnInterstitial asks for the
        // next interstitial after each close.
        if (SimAdNetwork* net = Network()) net->LoadBanner();
        LoadInterstitial();
        return;
    }
    const bool mediationKind = event.kind == SimAdKind::RewardedVideo || event.kind == SimAdKind::Interstitial ||
                               event.kind == SimAdKind::Banner;
    // Events of other kinds, such as in-game adverts, come through the same subscription and end
    // here.
    if (!mediationKind) return;
    if (event.type == SimAdEventType::Impression) {
        Debug("impression data ready", event);
        // An impression that does not name its network is left out of the revenue reports.
        if (!event.impression.adNetwork.empty()) AnalyticsRevenueAds::SendEvent(event.impression);
        return;
    }
    if (!started_) return;
    switch (event.kind) {
        case SimAdKind::RewardedVideo: OnRewardedVideo(event); break;
        case SimAdKind::Interstitial: OnInterstitial(event); break;
        // Only banners reach the default, since mediationKind lets three kinds through and the
        // other two have their own case.
        default: OnBanner(event); break;
    }
}

void IronSourceController::OnRewardedVideo(const SimAdEvent& event) {
    constexpr std::string_view kind = "rewarded_video";
    switch (event.type) {
        case SimAdEventType::Rewarded:
            Debug("rewarded video rewarded", event);
            // If advert 5 was bound and is reported twice, the first report pays and is traced as
            // rewarded; the second finds no binding and is only logged.
            if (PayBinding(event.adId, false))
                TraceAd(kind, event.placement, "rewarded");
            else
                Debug("reward report with nothing to pay; ignored", event);
            break;
        case SimAdEventType::Opened:
            Debug("rewarded video opened", event);
            TraceAd(kind, event.placement, "shown");
            break;
        case SimAdEventType::Closed:
            Debug("rewarded video closed", event);
            TraceAd(kind, event.placement, "closed");
            break;
        case SimAdEventType::ShowFailed:
            Debug("rewarded video show failed", event);
            TraceAd(kind, event.placement, "failed", event.error);
            break;
        default: Debug(SimAdEventTypeName(event.type), event); break;
    }
}

void IronSourceController::OnInterstitial(const SimAdEvent& event) {
    constexpr std::string_view kind = "interstitial";
    switch (event.type) {
        case SimAdEventType::LoadFailed:
            Debug("interstitial load failed", event);
            LoadInterstitial();
            break;
        case SimAdEventType::Closed: {
            Debug("interstitial closed", event);
            TraceAd(kind, event.placement, "closed");
            // The next interstitial is requested before any reward is paid, so the load is already
            // under way when the reward callback runs.
            LoadInterstitial();
            // backupAd_ is 0 when no substitute is being waited for, so without the first test an
            // event with id 0 would match it and clear isBackupInter.
            if (event.adId != 0 && event.adId == backupAd_) {
                // Both marks are cleared before paying, because the reward callback may ask for
                // another substitute and set them again.
                backupAd_ = 0;
                isBackupInter = false;
                if (PayBinding(event.adId, true)) TraceAd(kind, event.placement, "rewarded");
            }
            break;
        }
        case SimAdEventType::Opened:
            Debug("interstitial opened", event);
            TraceAd(kind, event.placement, "shown");
            break;
        case SimAdEventType::ShowFailed:
            Debug("interstitial show failed", event);
            TraceAd(kind, event.placement, "failed", event.error);
            break;
        default: Debug(SimAdEventTypeName(event.type), event); break;
    }
}

void IronSourceController::OnBanner(const SimAdEvent& event) {
    switch (event.type) {
        case SimAdEventType::Loaded:
            Debug("banner loaded", event);
            // Only one banner at a time: the collapsible one has the screen.
            if (TalvoAdManager::IsCollapBanner) HideBanner();
            break;
        case SimAdEventType::LoadFailed:
            Debug("banner load failed", event);
            if (SimAdNetwork* net = Network()) net->LoadBanner();
            break;
        default: Debug(SimAdEventTypeName(event.type), event); break;
    }
}

}  // namespace vexaroo
