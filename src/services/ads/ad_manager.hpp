#pragma once
// The advertising facade: every advert the game shows goes through here. Screens ask for a rewarded
// advert with a placement and a callback; the facade picks a rewarded video, an interstitial in its
// place, or nothing, answers with a RewardAdStatus and pays through the callback when the advert earns
// it. Interstitials between screens and the mediation banner go through it as well. It never talks to
// an advert network itself: it drives the IMediationManager found on its object's first child.
//
// The first facade created lives for the whole run (it survives scene loads and is the registry's
// advertising service); a facade created while one is live destroys itself.
//
// Rewards are paid once per advert shown for a request (see reward_ticket.hpp): the reward listener a
// request registers belongs to the advert shown for it and is cleared once that show was asked for, so
// a late or repeated network report can neither pay twice nor pay a newer request.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "services/ads/mediation_manager.hpp"
#include "services/ads/service_interfaces.hpp"

namespace vexaroo {

class AdManager : public engine::Component, public IAdsManager {
public:
    // The reward amount of every advert.
    static constexpr int kRewardAmount = 1;

    static AdManager* Instance();

    ~AdManager() override;

    // Listener slots. onGetReward is what the mediation binds to the advert it shows; the facade only
    // ever calls onClosed itself (for NO_AD); the others are kept for the contract.
    AdAction onLoaded;
    std::function<void(std::string_view)> onFailedToLoad;
    AdAction onOpening;
    AdAction onClosed;
    AdAction onLeavingApplication;
    AdRewardAction onGetReward;

    // Finds the mediation on the first child and starts it. Once, after consent is settled.
    void Init();
    IMediationManager* Mediation() const;

    // ---- IAdsManager -------------------------------------------------------------------------------
    RewardAdStatus ShowAdsReward(AdRewardAction OnRewarded, std::string _placement, bool isAutoLog) override;
    bool ShowInterstitial(std::string_view _placement, int id) override;
    bool ShowInterstitial(std::string_view _placement, int id, AdAction onOpened, AdAction onClosed,
                          AdAction onLeavingApplication, AdRewardAction onGetReward) override;
    bool IsInterstitialLoaded(int id) override;
    void RegisterInterstitialListener(AdAction onOpened, AdAction onClosed, AdAction onLeavingApplication,
                                      AdRewardAction onGetReward) override;
    bool ShowBanner(int bannerId) override;
    bool HideBanner(int bannerId) override;
    // Present for the contract only.
    bool HideInterstitial(int /*adsId*/) override { return false; }
    void RegisterBannerListener(AdAction, AdAction, AdAction) override {}
    int GetBannerWidth() override { return 1; }
    int GetBannerHeight() override { return 1; }
    void LoadInterstitial(int adsId, bool isRefresh) override;  // throws: not implemented
    bool OnBack() override;                                      // throws: not implemented

    // A rewarded video is ready.
    bool IsReady();
    // The number the next reward request's ticket gets.
    std::uint64_t nextTicket() const { return nextTicket_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Unregister();

    engine::Handle<engine::Component> mediationOwner_;
    IMediationManager* mediation_ = nullptr;
    std::uint64_t nextTicket_ = 1;
    bool registered_ = false;
};

}  // namespace vexaroo
