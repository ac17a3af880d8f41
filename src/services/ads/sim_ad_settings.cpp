/*
 * Maps advert kinds and reward reports to fixed names, and picks the settings block that belongs
 * to a kind. Lookups by enum throw on a value outside it, while the lookup by name returns
 * nothing.
 */
#include "services/ads/sim_ad_settings.hpp"

#include <stdexcept>

namespace vexaroo {

std::string_view SimAdKindName(SimAdKind kind) {
    switch (kind) {
        case SimAdKind::RewardedVideo: return "rewarded_video";
        case SimAdKind::Interstitial: return "interstitial";
        case SimAdKind::Banner: return "banner";
        case SimAdKind::CollapsibleBanner: return "collapsible_banner";
        case SimAdKind::AppOpen: return "app_open";
        case SimAdKind::InGame: return "in_game";
    }
    throw std::out_of_range("argument-out-of-range");
}

namespace {
// One table serves both directions, so a name written out reads back as the same value. A new
// report mode must be added here and to the array size.
constexpr std::array<std::pair<SimRewardReport, std::string_view>, 4> kReports{{
    {SimRewardReport::WhenEarned, "WhenEarned"},
    {SimRewardReport::AfterClose, "AfterClose"},
    {SimRewardReport::Twice, "Twice"},
    {SimRewardReport::Never, "Never"},
}};
}  // namespace

std::string_view SimRewardReportName(SimRewardReport report) {
    for (const auto& [value, name] : kReports)
        if (value == report) return name;
    throw std::out_of_range("argument-out-of-range");
}

// The match is exact, including case: "Twice" is found, "twice" is not.
std::optional<SimRewardReport> SimRewardReportFromName(std::string_view name) {
    for (const auto& [value, text] : kReports)
        if (text == name) return value;
    return std::nullopt;
}

SimAdUnitSettings& SimAdNetworkSettings::unit(SimAdKind kind) {
    // Reuses the const overload's switch; the cast removes only the const added on this line.
    return const_cast<SimAdUnitSettings&>(static_cast<const SimAdNetworkSettings&>(*this).unit(kind));
}

const SimAdUnitSettings& SimAdNetworkSettings::unit(SimAdKind kind) const {
    switch (kind) {
        case SimAdKind::RewardedVideo: return rewardedVideo;
        case SimAdKind::Interstitial: return interstitial;
        case SimAdKind::Banner: return banner;
        case SimAdKind::CollapsibleBanner: return collapsibleBanner;
        case SimAdKind::AppOpen: return appOpen;
        case SimAdKind::InGame: return inGame;
    }
    throw std::out_of_range("argument-out-of-range");
}

// Values are not clamped: above 1 acts like 1, and below 0 like 0.
void SimAdNetworkSettings::SetFill(double fill) {
    for (std::size_t i = 0; i < kSimAdKindCount; ++i) unit(static_cast<SimAdKind>(i)).fill = fill;
}

}  // namespace vexaroo
