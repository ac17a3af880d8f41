/*
 * Holds one app-open advert ready and replaces it after use. LoadAd starts a request, and
 * OnNetworkEvent moves its id from pendingLoad_ to appOpenAd once loaded, or raises numberRequest
 * and tries the next unit on failure. ShowAdIfAvailable shows the held advert, and its closing
 * starts the next load. Network() must be reached before events can arrive, since it makes the
 * subscription.
 */
#include "services/ads/app_open_ad_manager.hpp"

#include "engine/core/log.hpp"
#include "services/ads/ad_trace.hpp"
#include "services/ads/sim_ad_network.hpp"
#include "services/analytics_revenue_ads.hpp"

namespace vexaroo {

AppOpenAdManager& AppOpenAdManager::Instance() {
    static AppOpenAdManager instance;
    return instance;
}

void AppOpenAdManager::ResetForTests() {
    AppOpenAdManager& m = Instance();
    // Has to happen before the object is overwritten, because the subscription number is lost with
    // it. The ad units are configuration, so they are carried over.
    if (SimAdNetwork* net = m.boundTo_.Get()) net->Unsubscribe(m.subscription_);
    const auto units = m.adUnitIds;
    m = AppOpenAdManager();
    m.adUnitIds = units;
}

SimAdNetwork* AppOpenAdManager::Network() {
    SimAdNetwork* net = SimAdNetwork::Instance();
    if (!net) return nullptr;
    // Binding happens on the first use and again when the network instance changes, so repeated
    // calls do not subscribe twice.
    if (boundTo_.Get() != net) {
        // Another world's network: nothing held there is valid here.
        appOpenAd = 0;
        isShowingAd = false;
        pendingLoad_ = 0;
        boundTo_ = net->handleAs<SimAdNetwork>();
        subscription_ = net->Subscribe([](const SimAdEvent& event) { Instance().OnNetworkEvent(event); });
    }
    return net;
}

void AppOpenAdManager::LoadAd() {
    // Keeps the array index below in range and also ends the retries: failures with units 0, 1 and
    // 2 bring numberRequest to 3, and the next call returns here.
    if (numberRequest < 0 || numberRequest >= kMaxLoadAttempts) return;
    SimAdNetwork* net = Network();
    if (!net) {
        engine::Log::Error("app-open: no advert network");
        return;
    }
    if (appOpenAd) net->DestroyAppOpen(appOpenAd);
    appOpenAd = 0;
    engine::Log::Info("app-open: loading with ad unit " + std::to_string(numberRequest + 1));
    // Remembers only the newest request, so the result of an earlier one no longer matches and is
    // ignored.
    pendingLoad_ = net->LoadAppOpen(adUnitIds[static_cast<std::size_t>(numberRequest)]);
}

void AppOpenAdManager::ShowAdIfAvailable() {
    if (isShowingAd) return;
    SimAdNetwork* net = Network();
    if (!appOpenAd || !net) {
        // This call only loads; the Loaded event does not show the advert, so a further show
        // request is needed. Resetting the count lets a series that had used up its attempts start
        // again.
        numberRequest = 0;
        LoadAd();
        return;
    }
    net->ShowAppOpen(appOpenAd);
}

void AppOpenAdManager::OnNetworkEvent(const SimAdEvent& event) {
    if (event.kind != SimAdKind::AppOpen) return;
    switch (event.type) {
        case SimAdEventType::Loaded:
            if (event.adId != pendingLoad_) return;
            pendingLoad_ = 0;
            appOpenAd = event.adId;
            engine::Log::Info("app-open: loaded advert " + std::to_string(event.adId));
            break;
        case SimAdEventType::LoadFailed:
            if (event.adId != pendingLoad_) return;
            pendingLoad_ = 0;
            engine::Log::Error("app-open: load failed: " + event.error);
            // The count must rise before LoadAd, which uses it both as the index of the next unit
            // and as the limit.
            ++numberRequest;
            LoadAd();
            break;
        case SimAdEventType::Opened:
            if (event.adId != appOpenAd) return;
            isShowingAd = true;
            TraceAd("app_open", "", "shown");
            break;
        case SimAdEventType::Impression: engine::Log::Info("app-open: impression recorded"); break;
        case SimAdEventType::Paid:
            engine::Log::Info("Received paid event. (currency: " + event.currency +
                              ", value: " + std::to_string(event.valueMicros));
            // The network reports millionths of the currency unit, so 12000 becomes 0.012.
            AnalyticsRevenueAds::SendEventRevenueAOA(static_cast<float>(event.valueMicros) / 1000000.0f);
            break;
        case SimAdEventType::Closed:
            if (event.adId != appOpenAd) return;
            TraceAd("app_open", "", "closed");
            // Cleared before LoadAd, which would otherwise ask the network to destroy the advert
            // that has just closed.
            appOpenAd = 0;
            isShowingAd = false;
            numberRequest = 0;
            LoadAd();
            break;
        case SimAdEventType::ShowFailed:
            engine::Log::Info("Failed to present the ad (reason: " + event.error + ")");
            TraceAd("app_open", "", "failed", event.error);
            appOpenAd = 0;
            numberRequest = 0;
            LoadAd();
            break;
        default: break;
    }
}

}  // namespace vexaroo
