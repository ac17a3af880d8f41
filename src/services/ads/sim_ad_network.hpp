#pragma once
// Our own advert network, standing in for the mediation SDK, the banner/app-open SDK and the in-game
// advert SDK. It loads and shows rewarded videos, interstitials, banners and app-open adverts as its
// settings say (fill, load time, show time, revenue), answers on the main thread at a later frame, and
// reports every impression with its revenue.
//
// Time is real time: adverts keep loading and playing while the game is paused. One full-screen advert
// shows at a time; while it shows, showing() describes it so a window can draw it, and Close() is the
// player's close button. Headless (settings.closeByItself) it closes by itself after its show time.
//
// Fill draws come from one seeded generator per advert kind, so a run with the same seed and the same
// requests fills the same loads whatever the other kinds do.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/singleton.hpp"
#include "services/ads/sim_ad_event.hpp"
#include "services/ads/sim_ad_settings.hpp"

namespace vexaroo {

// The full-screen advert on screen.
struct SimShowingAd {
    std::uint64_t id = 0;
    SimAdKind kind = SimAdKind::Interstitial;
    std::string placement;
    float showSeconds = 0;
    float elapsed = 0;
    float earnAt = 0;     // rewarded videos: watching this long earns the reward
    bool earned = false;  // rewarded videos: watched long enough
    float timeLeft() const { return showSeconds > elapsed ? showSeconds - elapsed : 0.0f; }
};

// What the mediation was told when it was started.
struct SimMediationSetup {
    std::string adQualityAppKey;
    bool trackNetworkState = false;
    bool clientSideCallbacks = false;
    std::string userId;
    std::optional<bool> consent;
    std::string appKey;
    std::vector<std::string> adUnits;
    bool started = false;
    std::optional<bool> paused;
};

// The banner/app-open network's banner view.
struct SimBannerView {
    std::uint64_t id = 0;
    std::string adUnitId;
    std::vector<std::pair<std::string, std::string>> extras;  // of the last ad request
    bool loaded = false;
    bool visible = true;
};

class SimAdNetwork : public Singleton<SimAdNetwork> {
public:
    using Listener = std::function<void(const SimAdEvent&)>;

    // Designer-set. Reseed() after changing the seed of a running network.
    SimAdNetworkSettings settings;
    void Reseed();

    // Listeners may subscribe and unsubscribe from inside an event.
    int Subscribe(Listener listener);
    void Unsubscribe(int token);

    // ---- Mediation ---------------------------------------------------------------------------------
    void InitAdQuality(std::string_view appKey) { setup_.adQualityAppKey = appKey; }
    void SetTrackNetworkState(bool on) { setup_.trackNetworkState = on; }
    void SetClientSideCallbacks(bool on) { setup_.clientSideCallbacks = on; }
    void SetUserId(std::string_view id) { setup_.userId = id; }
    void SetConsent(bool consent) { setup_.consent = consent; }
    // Answers InitCompleted; from then on rewarded videos load by themselves.
    void InitMediation(std::string_view appKey, std::vector<std::string> adUnits);
    void SetPaused(bool paused) { setup_.paused = paused; }
    const SimMediationSetup& mediationSetup() const { return setup_; }

    bool IsRewardedVideoAvailable() const { return ready(SimAdKind::RewardedVideo) != 0; }
    // The advert's id, or 0 when refused (a ShowFailed event follows).
    std::uint64_t ShowRewardedVideo(std::string_view placement);
    bool IsInterstitialReady() const { return ready(SimAdKind::Interstitial) != 0; }
    // Ignored while a load is under way or an interstitial is ready.
    void LoadInterstitial();
    std::uint64_t ShowInterstitial(std::string_view placement);
    // A standard bottom banner; it shows once loaded unless hidden.
    void LoadBanner();
    void DisplayBanner() { bannerDisplayed_ = true; }
    void HideBanner() { bannerDisplayed_ = false; }
    bool bannerLoaded() const { return ready(SimAdKind::Banner) != 0; }
    bool bannerVisible() const { return bannerLoaded() && bannerDisplayed_; }

    // ---- Banner and app-open network ---------------------------------------------------------------
    // Starts it; answers an AppOpen InitCompleted.
    void InitBannerNetwork();
    bool bannerNetworkStarted() const { return bannerNetworkStarted_; }
    // One view at a time: creating a view destroys the previous one.
    std::uint64_t CreateBannerView(std::string_view adUnitId);
    void LoadBannerView(std::uint64_t view, std::vector<std::pair<std::string, std::string>> extras);
    void DestroyBannerView(std::uint64_t view);
    void ShowBannerView(std::uint64_t view);
    void HideBannerView(std::uint64_t view);
    const SimBannerView* bannerView() const { return view_ ? &*view_ : nullptr; }

    // A new load supersedes one under way. The answer's adId is the returned request id.
    std::uint64_t LoadAppOpen(std::string_view adUnitId);
    std::uint64_t ShowAppOpen(std::uint64_t ad);
    void DestroyAppOpen(std::uint64_t ad);
    const std::vector<std::string>& appOpenRequests() const { return appOpenUnits_; }

    // ---- In-game adverts ---------------------------------------------------------------------------
    void InitInGame(std::string_view cameraName);
    bool inGameStarted() const { return inGameStarted_; }

    // ---- The advert on screen ----------------------------------------------------------------------
    const SimShowingAd* showing() const { return showing_ ? &*showing_ : nullptr; }
    // The player's close button. False when nothing shows.
    bool Close();

    // Raises an event as if the network had sent it: a stray, repeated or late report, as real
    // networks send them (tests and tools replaying a network's quirks).
    void Inject(SimAdEvent event) { Raise(std::move(event)); }

    // Loads asked for, including those a load under way (or a ready advert) answered.
    int loadRequests(SimAdKind kind) const { return units_[Index(kind)].loadRequests; }
    int fillDraws(SimAdKind kind) const { return units_[Index(kind)].draws; }

protected:
    void OnAwake() override;
    void Update() override;

private:
    struct UnitState {
        bool loading = false;
        double due = 0;
        std::uint64_t request = 0;  // the load under way; a filled load's advert keeps its id
        std::uint64_t ready = 0;    // the loaded advert, 0 when none
        int loadRequests = 0;
        int draws = 0;
    };
    struct ListenerEntry {
        int token;
        Listener listener;
        bool active;
    };

    static std::size_t Index(SimAdKind kind) { return static_cast<std::size_t>(kind); }
    std::uint64_t ready(SimAdKind kind) const { return units_[Index(kind)].ready; }
    double Now() const;
    std::uint64_t NextId() { return nextId_++; }

    void StartLoad(SimAdKind kind, bool supersede);
    void FinishLoad(SimAdKind kind);
    bool DrawFill(SimAdKind kind);
    std::uint64_t ShowFullScreen(SimAdKind kind, std::string_view placement);
    void Earn(SimShowingAd& ad);
    void Finish();
    ImpressionData MakeImpression(SimAdKind kind, std::string_view placement, std::uint64_t id) const;

    void Raise(SimAdEvent event);
    void Raise(SimAdKind kind, SimAdEventType type, std::uint64_t id, std::string_view placement = {},
               std::string error = {});
    void Dispatch(const SimAdEvent& event);

    std::array<UnitState, kSimAdKindCount> units_{};
    std::array<std::mt19937, kSimAdKindCount> draws_{};
    std::optional<SimShowingAd> showing_;
    std::optional<SimBannerView> view_;
    SimMediationSetup setup_;
    std::vector<std::string> appOpenUnits_;
    bool bannerDisplayed_ = true;
    bool inGameStarted_ = false;
    bool bannerNetworkStarted_ = false;
    double nextInGameImpression_ = 0;
    std::uint64_t nextId_ = 1;

    std::vector<ListenerEntry> listeners_;
    std::vector<ListenerEntry> joining_;  // subscribed during a dispatch
    int dispatching_ = 0;
    int nextToken_ = 1;
};

}  // namespace vexaroo
