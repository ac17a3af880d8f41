#pragma once
// The splash at launch: an overlay with a loading bar over the game, which starts underneath. It settles
// advertising consent through the consent SDK, then (once per launch, in Init) starts the advertising
// stack and the banner/app-open network, runs the bar to 80 % over timeLoading, shows the app-open
// advert if one has loaded, switches on the collapsible banner and fades away. It stays for the whole
// run to show an app-open advert whenever the game comes back to the foreground.
//
// States, in order: ConsentPending (the bar waits; a consent form may be up), Loading, Fading, Finished
// (the overlay is destroyed; its tweens die with it). Each change is a "splash" trace event.
//
// Consent: a form that ends without an error while adverts still may not be requested (the player
// closed it without a choice) does not hold the start-up behind the splash: the advertising starts with
// non-personalised adverts only, and the splash goes on.
//
// Clock: the bar and the fade follow real time (Clock::Unscaled); nothing of the game is paused for them.
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

namespace vexaroo {

class AppOpenAdManager;
class ConsentInformation;
struct SimAdEvent;

class LoadingStartManager : public engine::Component {
public:
    enum class SplashState { ConsentPending, Loading, Fading, Finished };
    static std::string_view SplashStateName(SplashState state);

    // A return to the foreground this soon (real seconds) after a full-screen advert closed is the
    // player coming back from the advert's own screen, not to the game: no app-open advert then.
    static constexpr double kAdvertReturnSeconds = 1.0;

    static LoadingStartManager* Instance();

    // ---- Designer-set -------------------------------------------------------------------------------
    engine::Handle<engine::CanvasGroup> group;  // the overlay; its object goes when the fade ends
    engine::Handle<engine::Image> imgLoading;   // the loading bar (fill 0 to 1)
    float timeLoading = 5;                      // seconds for the bar to reach 80 %
    float fadeSeconds = 0.2f;                   // the overlay's fade
    float barFinishSeconds = 0.5f;              // the bar's last 20 %
    engine::Handle<ConsentInformation> consent;

    AppOpenAdManager* appOpenAdManager = nullptr;

    // The second half of the sequence: advertising, the banner/app-open network, the bar. Runs once per
    // launch whatever order the consent answers come in; later calls do nothing.
    void Init();

    SplashState state() const { return state_; }
    bool initDone() const { return initDone_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // The game left (true) or regained (false) the foreground.
    void OnApplicationPause(bool paused) override;

private:
    void SetState(SplashState state);
    void CheckConsent();
    void OnConsentInfoUpdated(std::string_view error);
    void OnConsentFormDone(std::string_view error);
    void StartInit(bool personalisedAllowed);
    void StartLoadingBar();
    void Fade();
    void OnAdvertEvent(const SimAdEvent& event);

    SplashState state_ = SplashState::ConsentPending;
    bool initDone_ = false;
    bool fadeStarted_ = false;
    int adToken_ = 0;
    double lastAdvertShown_ = -1e9;
};

}  // namespace vexaroo
