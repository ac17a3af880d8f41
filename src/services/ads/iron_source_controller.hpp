#pragma once
// The mediation controller: starts the mediation network with the stored consent answer, keeps an
// interstitial and a standard bottom banner loaded, pays rewards, and hands every impression's revenue
// to the revenue reports.
//
// Rewards: the facade's reward listener is bound to the advert shown for it, by the advert's id, at the
// moment the show is asked for (see reward_ticket.hpp). A rewarded video pays when its network reports
// the reward, before or after it closes; a substitute interstitial pays when it closes. A second
// report, a report for an advert nothing was bound to, and the closing of any other interstitial pay
// nothing. A substitute interstitial that cannot show drops its mark at once, so an interstitial shown
// later between screens never pays an old request.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "services/ads/mediation_manager.hpp"
#include "services/ads/service_interfaces.hpp"

namespace vexaroo {

class SimAdNetwork;
struct SimAdEvent;

class IronSourceController : public engine::Component, public IMediationManager {
public:
    static constexpr const char* kConsentKey = "agreeGDPR";

    // ---- Settings -----------------------------------------------------------------------------------
    std::string appKey;                     // the mediation app key (9 lower-case hex characters)
    engine::Handle<SimAdNetwork> network;  // the world's advert network when empty
    // False when the player's consent decision is missing: the networks get consent false whatever the
    // stored answer (the splash sets it before Init).
    bool personalisedAllowed = true;

    // Set by a reward request that falls back to an interstitial, until that interstitial is gone.
    bool isBackupInter = false;

    void Init() override;
    bool IsLoadInterstitial() override;
    void LoadInterstitial() override;
    void ShowInterstitial(std::string_view placement) override;
    bool IsLoadRewardedAd() override;
    void LoadRewardedAd() override {}  // the mediation loads rewarded videos by itself
    void ShowRewardedAd(std::string_view placement) override;
    void HideBanner() override;
    bool ShowBanner() override;
    void SetBackupInter() override { isBackupInter = true; }

    void OnApplicationPause(bool paused) override;

    // Adverts shown with a reward listener whose reward has not come yet.
    std::size_t pendingRewardBindings() const { return bindings_.size(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct RewardBinding {
        std::uint64_t adId;
        AdRewardAction pay;
        bool paysOnClose;  // substitute interstitial; otherwise a rewarded video's reward report
    };
    // A video whose reward report never comes keeps its binding until this many newer ones push it out.
    static constexpr std::size_t kKeptBindings = 8;

    SimAdNetwork* Network();
    void Subscribe();
    void Unsubscribe();
    void OnNetworkEvent(const SimAdEvent& event);
    void OnRewardedVideo(const SimAdEvent& event);
    void OnInterstitial(const SimAdEvent& event);
    void OnBanner(const SimAdEvent& event);
    void BindReward(std::uint64_t adId, bool paysOnClose);
    bool PayBinding(std::uint64_t adId, bool onClose);

    std::vector<RewardBinding> bindings_;
    std::uint64_t backupAd_ = 0;
    engine::Handle<SimAdNetwork> subscribedTo_;
    int subscription_ = 0;
    bool started_ = false;
};

}  // namespace vexaroo
