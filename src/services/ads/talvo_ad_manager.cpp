#include "services/ads/talvo_ad_manager.hpp"

#include "game/trace.hpp"

namespace vexaroo {
namespace {
struct AdState {
    TalvoAdManager::BannerMode banner = TalvoAdManager::BannerMode::None;
    int bannerRequests = 0;
    std::vector<std::string> interstitials;
};
AdState& State() {
    static AdState s;
    return s;
}
}  // namespace

void TalvoAdManager::LoadBannerAds(bool isCollapsible) {
    State().banner = isCollapsible ? BannerMode::Collapsible : BannerMode::Standard;
    ++State().bannerRequests;
    Trace::Event("banner", {{"collapsible", isCollapsible}});
}

void TalvoAdManager::ShowBanner() {
    if (State().banner == BannerMode::None) State().banner = BannerMode::Standard;
    ++State().bannerRequests;
}

void TalvoAdManager::ShowInterstitial(std::string_view placement) {
    State().interstitials.emplace_back(placement);
    Trace::Event("interstitial", {{"placement", placement}});
}

TalvoAdManager::BannerMode TalvoAdManager::bannerMode() { return State().banner; }
int TalvoAdManager::bannerRequests() { return State().bannerRequests; }
const std::vector<std::string>& TalvoAdManager::interstitialRequests() { return State().interstitials; }
void TalvoAdManager::ResetForTests() { State() = AdState{}; }

}  // namespace vexaroo
