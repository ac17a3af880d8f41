#pragma once
// The static front every screen uses for adverts: the banner mode, interstitials between screens, and
// reward requests that tell the player when nothing could be shown ("No Video!", "No Internet!").
//
// Everything is safe to call before (or without) an advertising object: requests then find nothing to
// show, and the banner mode is still remembered and traced.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "services/ads/ad_types.hpp"

namespace vexaroo {

class TalvoAdManager {
public:
    static constexpr std::string_view kNoVideo = "No Video!";
    static constexpr std::string_view kNoInternet = "No Internet!";

    enum class BannerMode { None, Standard, Collapsible };

    // True while the collapsible banner is the one asked for; a mediation banner that loads meanwhile
    // hides at once, so only one banner is ever visible.
    static inline bool IsCollapBanner = false;

    static void Init();
    // The collapsible banner in the lobby, the mediation's standard one in the race.
    static void LoadBannerAds(bool _isCollapBanner);
    // Shows the mediation banner without changing the mode.
    static void ShowBanner();
    // An interstitial between screens. True when one was shown. Skipped (traced as such) when the last
    // one was shown less than the minimum interval ago, in real time.
    static bool ShowInterstitial(std::string_view _placement);
    // The designer's minimum interval between interstitials, seconds; remote config
    // kRemoteInterstitialMinSeconds overrides it. 0: every request may show one.
    static void SetInterstitialMinSeconds(float seconds);
    static constexpr std::string_view kRemoteInterstitialMinSeconds = "config_inter_min_seconds";
    // A reward request with its messages: "No Video!" when nothing was ready, "No Internet!" offline.
    static RewardAdStatus ShowAdsReward(std::function<void(int)> onRewarded, std::string placement, bool isAutoLog);

    static BannerMode bannerMode();
    static int bannerRequests();
    // Placements of the interstitials asked for, oldest first (the latest few dozen).
    static const std::vector<std::string>& interstitialRequests();
    static void ResetForTests();
};

}  // namespace vexaroo
