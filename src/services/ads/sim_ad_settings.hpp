#pragma once
// How our own advert network behaves: for each kind of advert, how often a load is filled, how long a
// load and a showing take, and what each impression earns. Designer data (data/ads.json) sets these; the
// defaults here are the same values.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vexaroo {

enum class SimAdKind : std::uint8_t { RewardedVideo, Interstitial, Banner, CollapsibleBanner, AppOpen, InGame };
inline constexpr std::size_t kSimAdKindCount = 6;
std::string_view SimAdKindName(SimAdKind kind);

// How the network reports the reward of a rewarded video that was watched long enough. Real networks
// do all of these; the game must pay once whatever they do.
enum class SimRewardReport : std::uint8_t {
    WhenEarned,  // once, the moment the video has been watched long enough (before it closes)
    AfterClose,  // once, after the close event
    Twice,       // twice, when earned
    Never,       // the report is lost
};
std::string_view SimRewardReportName(SimRewardReport report);
std::optional<SimRewardReport> SimRewardReportFromName(std::string_view name);

struct SimAdUnitSettings {
    double fill = 1.0;          // chance that a load is filled: 0 never, 1 always
    float loadSeconds = 0.5f;   // real time from a load request to its answer
    float showSeconds = 3.0f;   // real time a full-screen advert runs before it closes by itself
    std::optional<double> revenue = 0.005;  // US dollars per impression; none: impressions carry no value
    std::string adNetwork = "vexaroo_sim";
    std::string instanceName;
};

struct SimAdNetworkSettings {
    std::uint32_t seed = 20240301;  // fill draws are the same every run with the same seed
    // Headless: a full-screen advert closes by itself after its show time. A window leaves it to the
    // player's close button.
    bool closeByItself = true;
    SimRewardReport rewardReport = SimRewardReport::WhenEarned;
    // Seconds of watching that earn a video's reward; negative: the whole show time.
    float rewardEarnedAfter = -1;
    std::string country = "US";
    // The in-game adverts report an impression this often (0: never).
    float inGameImpressionSeconds = 30;

    SimAdUnitSettings rewardedVideo{1.0, 0.5f, 3.0f, 0.012, "vexaroo_sim", "Rewarded"};
    SimAdUnitSettings interstitial{1.0, 0.5f, 2.0f, 0.006, "vexaroo_sim", "Interstitial"};
    SimAdUnitSettings banner{1.0, 0.5f, 0.0f, 0.0004, "vexaroo_sim", "Banner"};
    SimAdUnitSettings collapsibleBanner{1.0, 0.5f, 0.0f, 0.0005, "vexaroo_sim", "CollapsibleBanner"};
    SimAdUnitSettings appOpen{1.0, 0.5f, 2.0f, 0.003, "vexaroo_sim", "AppOpen"};
    SimAdUnitSettings inGame{1.0, 0.0f, 0.0f, 0.0002, "vexaroo_sim_ingame", "InGame"};

    SimAdUnitSettings& unit(SimAdKind kind);
    const SimAdUnitSettings& unit(SimAdKind kind) const;
    // Every kind's fill at once (the command line's --ads).
    void SetFill(double fill);
};

}  // namespace vexaroo
