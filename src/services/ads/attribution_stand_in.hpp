#pragma once
// The attribution SDK of this build: a recorder of our own. Each ad-revenue record is kept in memory
// (the latest few hundred, for tools and tests) and written to the analytics record as the event
// "attribution_ad_revenue", so a run's revenue can be read back with the events tool.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vexaroo {

// Which mediation the revenue came through.
enum class AttributionMediation { IronSource, AdMob };
std::string_view AttributionMediationName(AttributionMediation mediation);

struct AttributionRevenueRecord {
    std::string source;  // the monetisation network
    AttributionMediation mediation = AttributionMediation::IronSource;
    double revenue = 0;
    std::string currency;
    std::vector<std::pair<std::string, std::string>> parameters;  // in the order they were added
};

class AttributionStandIn {
public:
    static constexpr std::string_view kEventName = "attribution_ad_revenue";
    static constexpr std::size_t kKeptRecords = 256;

    static void TrackAdRevenue(AttributionRevenueRecord record);
    // Oldest first.
    static const std::vector<AttributionRevenueRecord>& Records();
    // The device id the attribution SDK hands out (the mediation's user id).
    static const std::string& Adid();
    static void ResetForTests();
};

}  // namespace vexaroo
