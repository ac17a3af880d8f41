#pragma once
// The advertising settings of this build, from designer data (data/ads.json): the mediation app key,
// the banner/app-open network's ad units, and how our advert network behaves. Every field is optional
// in the file; a missing one keeps the default below, which is the shipped value.
//
//   {
//     "mediationAppKey": "85b1c3e2d",                                  9 lower-case hex characters
//     "collapsibleBannerUnitId": "ca-app-pub-<16 digits>/<10 digits>",
//     "appOpenUnitIds": ["ca-app-pub-...", "...", "..."],              one per load attempt
//     "interstitialMinSeconds": 45,        real seconds between two interstitials (0: no spacing)
//     "network": { "seed": 20240301, "closeByItself": true, "rewardReport": "WhenEarned",
//                  "rewardEarnedAfter": -1, "country": "US", "inGameImpressionSeconds": 30,
//                  "rewardedVideo": {"fill": 1, "loadSeconds": 0.5, "showSeconds": 3, "revenue": 0.012,
//                                    "adNetwork": "vexaroo_sim", "instanceName": "Rewarded"},
//                  "interstitial": {...}, "banner": {...}, "collapsibleBanner": {...},
//                  "appOpen": {...}, "inGame": {...} }
//   }
//
// A broken file never throws: each fault is one message "<file>: <field> = <value>: <rule>" and the
// faulty field keeps its default, so one bad entry changes one setting, not all.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/json_fields.hpp"
#include "services/ads/sim_ad_settings.hpp"

namespace vexaroo {

inline constexpr const char* kAdsConfigFileName = "ads.json";

struct AdsConfig {
    std::string mediationAppKey = "85b1c3e2d";
    std::string collapsibleBannerUnitId = "ca-app-pub-7305914628003417/4129850673";
    std::array<std::string, 3> appOpenUnitIds{"ca-app-pub-7305914628003417/8841206357",
                                              "ca-app-pub-7305914628003417/8841206357",
                                              "ca-app-pub-7305914628003417/8841206357"};
    // The least real time from one interstitial between screens to the next: a request sooner is
    // skipped. 0 shows one at every request. Remote config "config_inter_min_seconds" overrides it.
    float interstitialMinSeconds = 0;
    SimAdNetworkSettings network;
};

struct AdsConfigLoad {
    AdsConfig config;
    DataFaults faults;
    std::vector<std::string> errors;  // the faults as messages
    bool ok() const { return errors.empty(); }
};

// fileLabel names the source in messages.
AdsConfigLoad ParseAdsConfig(std::string_view jsonText, std::string_view fileLabel);
// A missing file is not an error: the defaults apply.
AdsConfigLoad LoadAdsConfigFile(const std::string& path);

bool IsMediationAppKey(std::string_view key);
// "ca-app-pub-" + 16 digits + "/" + 10 digits.
bool IsAdUnitId(std::string_view id);

}  // namespace vexaroo
