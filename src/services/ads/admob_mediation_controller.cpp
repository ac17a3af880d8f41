/*
 * Keeps at most one collapsible banner view on the advert network and listens for that view's
 * events. LoadBannerAd replaces the held view; showing, hiding and destroying act on it through
 * its id and do nothing while the id is 0. The network's answers come back through the
 * subscription to OnNetworkEvent, which logs them and, when loading fails, turns to TalvoAdManager
 * for a banner.
 */
#include "services/ads/admob_mediation_controller.hpp"

#include "engine/core/log.hpp"
#include "services/ads/sim_ad_network.hpp"
#include "services/ads/talvo_ad_manager.hpp"

namespace vexaroo {
namespace {
engine::Handle<AdmobMediationController>& Live() {
    static engine::Handle<AdmobMediationController> live;
    return live;
}
}  // namespace

AdmobMediationController* AdmobMediationController::Instance() { return Live().Get(); }

void AdmobMediationController::Awake() { Live() = handleAs<AdmobMediationController>(); }

void AdmobMediationController::OnDestroy() {
    // The last controller to wake holds the slot, so an older one being destroyed must not clear
    // the entry of its successor.
    if (Live().Get() == this) Live().Reset();
}

void AdmobMediationController::OnEnable() { Subscribe(); }
void AdmobMediationController::OnDisable() { Unsubscribe(); }

SimAdNetwork* AdmobMediationController::Network() {
    if (SimAdNetwork* n = network.Get()) return n;
    return SimAdNetwork::Instance();
}

void AdmobMediationController::Subscribe() {
    SimAdNetwork* net = Network();
    // Calling this again with the same network changes nothing; with a different one the old
    // subscription is dropped first, so events come from one network at a time.
    if (!net || subscribedTo_.Get() == net) return;
    Unsubscribe();
    subscribedTo_ = net->handleAs<SimAdNetwork>();
    // The callback holds a handle instead of a raw pointer, so an event that arrives after the
    // controller is gone finds nothing and is dropped.
    subscription_ = net->Subscribe([self = handleAs<AdmobMediationController>()](const SimAdEvent& event) {
        if (AdmobMediationController* controller = self.Get()) controller->OnNetworkEvent(event);
    });
}

void AdmobMediationController::Unsubscribe() {
    // Uses the remembered network, not Network(), because the subscription number belongs to the
    // network that issued it.
    if (SimAdNetwork* net = subscribedTo_.Get()) net->Unsubscribe(subscription_);
    subscribedTo_.Reset();
    subscription_ = 0;
}

void AdmobMediationController::LoadBannerAd() {
    engine::Log::Info("admob: loading the collapsible banner");
    if (_bannerView) DestroyBannerView();
    // OnEnable may have run before there was a network, so subscribing is tried again here, ahead
    // of the load whose outcome the handler has to hear.
    Subscribe();
    SimAdNetwork* net = Network();
    if (!net) {
        engine::Log::Error("admob: no advert network for the collapsible banner");
        return;
    }
    _bannerView = net->CreateBannerView(_adUnitId);
    net->LoadBannerView(_bannerView, {{kCollapsibleKey, kCollapsibleValue}});
}

void AdmobMediationController::DestroyBannerView() {
    if (!_bannerView) return;
    engine::Log::Info("admob: destroying the collapsible banner");
    if (SimAdNetwork* net = Network()) net->DestroyBannerView(_bannerView);
    _bannerView = 0;
}

void AdmobMediationController::ShowBanner() {
    if (!_bannerView) return;
    engine::Log::Info("admob: showing the collapsible banner");
    if (SimAdNetwork* net = Network()) net->ShowBannerView(_bannerView);
}

void AdmobMediationController::HideBanner() {
    if (!_bannerView) return;
    engine::Log::Info("admob: hiding the collapsible banner");
    if (SimAdNetwork* net = Network()) net->HideBannerView(_bannerView);
}

void AdmobMediationController::OnNetworkEvent(const SimAdEvent& event) {
    // The final test covers the time without a view: _bannerView is 0 then, and an event with id 0
    // would otherwise pass as this banner's.
    if (event.kind != SimAdKind::CollapsibleBanner || event.adId != _bannerView || !_bannerView) return;
    switch (event.type) {
        case SimAdEventType::Loaded:
            engine::Log::Info("admob: collapsible banner loaded (view " + std::to_string(event.adId) + ")");
            break;
        case SimAdEventType::LoadFailed:
            engine::Log::Error("admob: collapsible banner failed to load: " + event.error);
            TalvoAdManager::LoadBannerAds(false);
            break;
        case SimAdEventType::Paid:
            engine::Log::Info("admob: collapsible banner paid " + std::to_string(event.valueMicros) + " " +
                              event.currency);
            break;
        default:
            engine::Log::Info("admob: collapsible banner " + std::string(SimAdEventTypeName(event.type)));
            break;
    }
}

}  // namespace vexaroo
