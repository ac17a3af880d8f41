/*
 * Declares the interfaces through which the registry and its users reach the advertising services.
 * Each service interface derives from one common marker, so the registry can accept any of them as
 * the same pointer type and find the specific interface with a cast. Outcomes are reported through
 * the callback types declared here.
 */
#pragma once
// The contracts of the services the registry holds. Only the advertising one has an implementation in
// this game (the facade); the more-games and bubble-advert slots exist for the shared SDK layer and stay
// empty.
#include <functional>
#include <string_view>

#include "services/ads/ad_types.hpp"

namespace vexaroo {

// Marker of everything the registry can hold.
class IKxService {
public:
    // The virtual destructor also makes the type polymorphic, which the registry's dynamic_cast
    // from this marker requires.
    virtual ~IKxService() = default;
};

class IServiceManager {
public:
    virtual ~IServiceManager() = default;
    // The type chooses the slot, and the service must also implement that slot's interface:
    // SdkManager stores nothing when the two do not agree.
    virtual void RegisterService(ServiceType serviceType, IKxService* service) = 0;
    virtual void UnregisterService(ServiceType serviceType, IKxService* service) = 0;
};

using AdAction = std::function<void()>;
using AdRewardAction = std::function<void(int)>;
using AdErrorAction = std::function<void(int, std::string_view)>;

// The marker is a virtual base, so a class implementing several service interfaces still has a
// single IKxService and converts to it without ambiguity.
class IAdsManager : public virtual IKxService {
public:
    virtual void RegisterInterstitialListener(AdAction onOpened, AdAction onClosed, AdAction onLeavingApplication,
                                              AdRewardAction onGetReward) = 0;
    virtual void LoadInterstitial(int adsId, bool isRefresh) = 0;
    virtual bool ShowInterstitial(std::string_view _placement, int adsId) = 0;
    // Takes the same four listeners as RegisterInterstitialListener, in the same order, together
    // with the show request.
    virtual bool ShowInterstitial(std::string_view _placement, int adsId, AdAction onOpened, AdAction onClosed,
                                  AdAction onLeavingApplication, AdRewardAction onGetReward) = 0;
    virtual bool HideInterstitial(int adsId) = 0;
    virtual bool IsInterstitialLoaded(int adsId) = 0;
    virtual bool OnBack() = 0;
    // The returned status is separate from the reward, which reaches OnRewarded as an int amount.
    virtual RewardAdStatus ShowAdsReward(AdRewardAction OnRewarded, std::string _placement, bool isAutoLog) = 0;
    virtual void RegisterBannerListener(AdAction onOpened, AdAction onClosed, AdAction onLeavingApplication) = 0;
    virtual bool ShowBanner(int bannerId) = 0;
    virtual bool HideBanner(int bannerId) = 0;
    virtual int GetBannerWidth() = 0;
    virtual int GetBannerHeight() = 0;
};

class IMoreGamesManager : public virtual IKxService {
public:
    // The error text reaches onFailedToLoad as a string_view, which owns nothing; a listener that
    // keeps it past the call needs its own copy.
    virtual void RegisterListener(AdAction onLoaded, AdErrorAction onFailedToLoad, AdAction onOpened,
                                  AdAction onClosed, AdAction onLeavingApplication, AdRewardAction onGetReward) = 0;
    virtual void LoadMoreGames(int offset, int limit, bool isRefresh) = 0;
    virtual bool ShowMoreGames() = 0;
    virtual bool HideMoreGames() = 0;
    virtual bool IsMoreGamesShowing() = 0;
    virtual bool IsMoreGamesLoading() = 0;
    virtual bool OnBack() = 0;
};

class IBubbleAdManager : public virtual IKxService {
public:
    // The listeners match those of the more-games service, except that there is none for a reward.
    virtual void RegisterListener(AdAction onLoaded, AdErrorAction onFailedToLoad, AdAction onOpened,
                                  AdAction onClosed, AdAction onLeavingApplication) = 0;
    virtual void LoadBubbleAd(bool isRefresh) = 0;
    virtual bool ShowBubbleAd() = 0;
    virtual bool HideBubbleAd() = 0;
    virtual bool IsBubbleAdShowing() = 0;
    virtual bool IsBubbleAdLoading() = 0;
    virtual bool OnBack() = 0;
};

}  // namespace vexaroo
