/*
 * Runs the splash: consent first, then advert start-up and a timed loading bar, then a fade that
 * ends in Finished. Start requests the consent update, whose callbacks lead through the form to
 * StartInit; from there tween completions carry control through StartLoadingBar and Fade. Failed
 * consent steps also reach StartInit, so they do not hold up the splash. The manager goes on
 * tracking adverts on screen and app pauses, which decide whether a return to the game asks for an
 * app-open advert. Deferred callbacks reach the manager through handles, so they do nothing once
 * it is gone.
 */
#include "services/startup/loading_start_manager.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "game/trace.hpp"
#include "services/ads/app_open_ad_manager.hpp"
#include "services/ads/iron_source_controller.hpp"
#include "services/ads/sim_ad_network.hpp"
#include "services/ads/talvo_ad_manager.hpp"
#include "services/startup/consent_information.hpp"

namespace vexaroo {
namespace {
// The handle is created on first use and replaced by each manager's Awake, so Instance() gives the
// latest one.
engine::Handle<LoadingStartManager>& Live() {
    static engine::Handle<LoadingStartManager> live;
    return live;
}
}  // namespace

std::string_view LoadingStartManager::SplashStateName(SplashState state) {
    switch (state) {
        case SplashState::ConsentPending: return "consent_pending";
        case SplashState::Loading: return "loading";
        case SplashState::Fading: return "fading";
        case SplashState::Finished: return "finished";
    }
    return "finished";
}

LoadingStartManager* LoadingStartManager::Instance() { return Live().Get(); }

void LoadingStartManager::Awake() {
    appOpenAdManager = &AppOpenAdManager::Instance();
    Live() = handleAs<LoadingStartManager>();
}

void LoadingStartManager::Start() {
    SetState(SplashState::ConsentPending);
    // The banner/app-open network answers on the main thread (our network always does); listening to
    // it tells the splash when that network is started.
    if (SimAdNetwork* net = SimAdNetwork::Instance())
        adToken_ = net->Subscribe([self = handleAs<LoadingStartManager>()](const SimAdEvent& event) {
            if (LoadingStartManager* m = self.Get()) m->OnAdvertEvent(event);
        });
    // This comes last because without a consent service it runs Init at once, and the subscription
    // must already be in place to catch the network's InitCompleted event.
    CheckConsent();
}

void LoadingStartManager::OnDestroy() {
    // A zero token means nothing was subscribed. The network is looked up afresh because it may no
    // longer exist.
    if (adToken_)
        if (SimAdNetwork* net = SimAdNetwork::Instance()) net->Unsubscribe(adToken_);
    adToken_ = 0;
}

void LoadingStartManager::SetState(SplashState state) {
    state_ = state;
    Trace::Event("splash", {{"state", SplashStateName(state)}});
}

void LoadingStartManager::CheckConsent() {
    ConsentInformation* info = consent.Get();
    if (!info) {
        engine::Log::Error("splash: no consent service; adverts start without a consent check");
        Init();
        return;
    }
    engine::Log::Info("splash: consent status " + std::string(ConsentStatusName(info->status())));
    info->RequestConsentInfoUpdate({.tagForUnderAgeOfConsent = false},
                                   [self = handleAs<LoadingStartManager>()](std::string error) {
                                       if (LoadingStartManager* m = self.Get()) m->OnConsentInfoUpdated(error);
                                   });
}

// ConsentInformation sets its status before calling back, so after a successful update the trace
// already shows "required" or "not_required".
void LoadingStartManager::OnConsentInfoUpdated(std::string_view error) {
    ConsentInformation* info = consent.Get();
    nlohmann::json fields{{"step", "info_update"}, {"status", ConsentStatusName(info ? info->status() : ConsentStatus::Unknown)}};
    if (!error.empty()) fields["error"] = error;
    Trace::Event("consent", std::move(fields));
    if (!error.empty() || !info) {
        Init();
        engine::Log::Error("splash: consent information update failed: " + std::string(error));
        return;
    }
    info->LoadAndShowConsentFormIfRequired([self = handleAs<LoadingStartManager>()](std::string formError) {
        if (LoadingStartManager* m = self.Get()) m->OnConsentFormDone(formError);
    });
}

void LoadingStartManager::OnConsentFormDone(std::string_view error) {
    ConsentInformation* info = consent.Get();
    // Closing the form without deciding leaves the status at Required, so this is false; Obtained
    // and NotRequired both make it true.
    const bool canRequestAds = info && info->CanRequestAds();
    nlohmann::json fields{{"step", "form"},
                          {"status", ConsentStatusName(info ? info->status() : ConsentStatus::Unknown)},
                          {"can_request_ads", canRequestAds}};
    // No choice exists when the form was not needed or failed to load, so the field is then left
    // out.
    if (info && info->choice()) fields["choice"] = ConsentChoiceName(*info->choice());
    if (!error.empty()) fields["error"] = error;
    Trace::Event("consent", std::move(fields));
    if (!error.empty()) {
        engine::Log::Error("splash: consent form failed: " + std::string(error));
        Init();
        return;
    }
    if (canRequestAds) {
        engine::Log::Info("splash: adverts may be requested");
        Init();
        return;
    }
    // The form was closed without a decision: adverts start, but never personalised.
    engine::Log::Info("splash: no consent decision; adverts start non-personalised");
    StartInit(false);
}

void LoadingStartManager::Init() { StartInit(true); }

void LoadingStartManager::StartInit(bool personalisedAllowed) {
    // Only the first call counts: a later one changes nothing, including the personalisedAllowed
    // value already passed on.
    if (initDone_) {
        engine::Log::Info("splash: Init already ran this launch");
        return;
    }
    initDone_ = true;
    engine::Log::Info("splash: Init");
    // Set before the advert start-up calls below, so that whatever they trigger already finds the
    // flag in place.
    if (auto* mediation = world().FindObjectOfType<IronSourceController>(true))
        mediation->personalisedAllowed = personalisedAllowed;
    TalvoAdManager::Init();
    // The banner/app-open network: once it reports itself started, the first app-open advert loads.
    if (SimAdNetwork* net = SimAdNetwork::Instance()) net->InitBannerNetwork();
    StartLoadingBar();
}

void LoadingStartManager::StartLoadingBar() {
    SetState(SplashState::Loading);
    engine::Image* bar = imgLoading.Get();
    // Shared by both paths below, so a splash without a bar image goes straight to the fade
    // instead of stalling.
    auto next = [self = handleAs<LoadingStartManager>()] {
        if (LoadingStartManager* m = self.Get()) m->Fade();
    };
    if (!bar) {
        next();
        return;
    }
    // The bar shows elapsed time, not real progress: it reaches 80% after timeLoading, and Fade
    // fills the remaining 20%. Unscaled time keeps it moving even when the game's time scale is
    // zero.
    engine::tween::To(
        *bar, [bar] { return bar->fillAmount(); }, [bar](float v) { bar->setFillAmount(v); }, 0.8f, timeLoading)
        .SetEase(engine::Ease::OutQuint)
        .SetUpdate(engine::Clock::Unscaled)
        .OnComplete(std::move(next));
}

void LoadingStartManager::Fade() {
    // A second call would ask for the app-open advert and the banner again and start competing
    // tweens.
    if (fadeStarted_) return;
    fadeStarted_ = true;
    SetState(SplashState::Fading);
    if (appOpenAdManager) appOpenAdManager->ShowAdIfAvailable();
    TalvoAdManager::LoadBannerAds(true);
    // Purely visual, with no completion callback; the end of the splash depends on the overlay's
    // fade alone.
    if (engine::Image* bar = imgLoading.Get())
        engine::tween::To(
            *bar, [bar] { return bar->fillAmount(); }, [bar](float v) { bar->setFillAmount(v); }, 1.0f,
            barFinishSeconds)
            .SetUpdate(engine::Clock::Unscaled);
    // Runs when the overlay has faded out, or at once when there is none, so Finished is reached
    // either way. OnApplicationPause relies on that state before it asks for adverts.
    auto finish = [self = handleAs<LoadingStartManager>()] {
        LoadingStartManager* m = self.Get();
        if (!m) return;
        // The bar's last tween dies with the overlay.
        if (engine::CanvasGroup* g = m->group.Get()) m->world().Destroy(g->gameObject());
        m->SetState(SplashState::Finished);
    };
    engine::CanvasGroup* overlay = group.Get();
    if (!overlay) {
        finish();
        return;
    }
    engine::tween::FieldTo(*overlay, &engine::CanvasGroup::alpha, 0.0f, fadeSeconds)
        .SetUpdate(engine::Clock::Unscaled)
        .OnComplete(std::move(finish));
}

void LoadingStartManager::OnAdvertEvent(const SimAdEvent& event) {
    // Start-up events for other advert kinds are ignored, so only the app-open one triggers this
    // first load.
    if (event.kind == SimAdKind::AppOpen && event.type == SimAdEventType::InitCompleted) {
        if (appOpenAdManager) appOpenAdManager->LoadAd();
        return;
    }
}

void LoadingStartManager::Update() {
    // Seen on screen this frame: the moment a full-screen advert was last up, whichever kind it was.
    if (const SimAdNetwork* net = SimAdNetwork::Instance())
        if (net->showing()) lastAdvertShown_ = world().time().unscaledTime();
}

void LoadingStartManager::OnApplicationPause(bool paused) {
    const std::string_view stateName = paused ? "background" : "foreground";
    engine::Log::Info("splash: app state " + std::string(stateName));
    if (paused) {
        Trace::Event("app_state", {{"state", stateName}});
        return;
    }
    // What the return does: during the splash nothing; over an advert, or straight after one (the player
    // comes back from the advert's own screen), nothing either.
    std::string_view appOpen = "asked";
    const SimAdNetwork* net = SimAdNetwork::Instance();
    // The first matching case wins, and "asked" survives only when none applies. If an advert was
    // last seen at 40.0, a return before 40.0 + kAdvertReturnSeconds gives "after_advert"; at
    // exactly that time it is already "asked".
    if (state_ != SplashState::Finished)
        appOpen = "splash";
    else if (net && net->showing())
        appOpen = "advert_showing";
    else if (world().time().unscaledTime() - lastAdvertShown_ < kAdvertReturnSeconds)
        appOpen = "after_advert";
    Trace::Event("app_state", {{"state", stateName}, {"app_open", appOpen}});
    // Acts on the same string that was just traced, so the trace names the reason whenever no
    // advert is requested during the splash or around another advert.
    if (appOpen == "asked" && appOpenAdManager) appOpenAdManager->ShowAdIfAvailable();
}

}  // namespace vexaroo
