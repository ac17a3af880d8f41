/*
 * Records advert revenue in a bounded list in memory and, when an analytics service is bound, also
 * logs it there as an event. TrackAdRevenue does both, and Records exposes the same list that
 * ResetForTests empties. The list is shared by the whole process and has no locking of its own.
 */
#include "services/ads/attribution_stand_in.hpp"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "services/analytics_service.hpp"

namespace vexaroo {
namespace {
std::vector<AttributionRevenueRecord>& Store() {
    static std::vector<AttributionRevenueRecord> records;
    return records;
}
}  // namespace

std::string_view AttributionMediationName(AttributionMediation mediation) {
    switch (mediation) {
        case AttributionMediation::IronSource: return "ironsource_sdk";
        case AttributionMediation::AdMob: return "admob_sdk";
    }
    throw std::out_of_range("argument-out-of-range");
}

void AttributionStandIn::TrackAdRevenue(AttributionRevenueRecord record) {
    // The attribution SDK keeps its own books: it does not wait for analytics to be ready.
    if (IAnalyticsService* service = BoundAnalyticsService()) {
        nlohmann::ordered_json params;
        params["source"] = record.source;
        params["mediation"] = AttributionMediationName(record.mediation);
        params["revenue"] = record.revenue;
        params["currency"] = record.currency;
        // Starting from an explicit object makes a record without parameters log {} instead of
        // null.
        nlohmann::ordered_json extra = nlohmann::ordered_json::object();
        for (const auto& [key, value] : record.parameters) extra[key] = value;
        params["parameters"] = std::move(extra);
        service->LogEvent(kEventName, params);
    }
    auto& records = Store();
    // Dropping the oldest entry before adding keeps the list at kKeptRecords at most; the erase
    // shifts the rest, so references to earlier elements no longer point at the same record.
    if (records.size() >= kKeptRecords) records.erase(records.begin());
    // The move comes last because the event above still reads the record's fields.
    records.push_back(std::move(record));
}

const std::vector<AttributionRevenueRecord>& AttributionStandIn::Records() { return Store(); }

const std::string& AttributionStandIn::Adid() {
    static const std::string adid = "5e2c7a90b41d4f3e8a6c1b9d0f27e415";
    return adid;
}

void AttributionStandIn::ResetForTests() { Store().clear(); }

}  // namespace vexaroo
