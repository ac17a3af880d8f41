#pragma once
// The game's door to adverts. This first version only remembers what the game asked for (banner mode,
// interstitial placements); the advert network and the reward flows come with the adverts work.
#include <string>
#include <string_view>
#include <vector>

namespace vexaroo {

class TalvoAdManager {
public:
    enum class BannerMode { None, Standard, Collapsible };

    // The collapsible banner in the lobby, the standard one in the race.
    static void LoadBannerAds(bool isCollapsible);
    static void ShowBanner();
    static void ShowInterstitial(std::string_view placement);

    static BannerMode bannerMode();
    static int bannerRequests();
    static const std::vector<std::string>& interstitialRequests();
    static void ResetForTests();
};

}  // namespace vexaroo
