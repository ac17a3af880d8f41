#pragma once
// What the advertising facade needs of the controller in front of the advert networks.
#include <string_view>

namespace vexaroo {

class IMediationManager {
public:
    virtual ~IMediationManager() = default;
    // Starts the advert networks.
    virtual void Init() = 0;
    virtual bool IsLoadInterstitial() = 0;
    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial(std::string_view placement) = 0;
    virtual bool IsLoadRewardedAd() = 0;
    virtual void LoadRewardedAd() = 0;
    virtual void ShowRewardedAd(std::string_view placement) = 0;
    virtual void HideBanner() = 0;
    virtual bool ShowBanner() = 0;
    // The next interstitial stands in for a rewarded video: its closing pays the pending reward.
    virtual void SetBackupInter() = 0;
};

}  // namespace vexaroo
