/*
 * Turns advert income into reports for two receivers. A mediation impression with a revenue value
 * becomes an analytics event, if a service is bound, and then an attribution record. App-open
 * income goes to attribution alone.
 */
#include "services/analytics_revenue_ads.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "services/ads/attribution_stand_in.hpp"
#include "services/analytics_service.hpp"

namespace vexaroo {

void AnalyticsRevenueAds::SendEvent(const ImpressionData& impression) {
    if (!impression.revenue) {
        engine::Log::Info("ads: impression from " + impression.adNetwork + " without revenue; not reported");
        return;
    }
    const double value = *impression.revenue;

    // Straight to the back end: impressions are counted even before the analytics gate opens.
    if (IAnalyticsService* service = BoundAnalyticsService()) {
        // The ordered JSON type keeps these keys in the order they are assigned, and the service's
        // contract promises that order to reports, so moving a line changes the output.
        nlohmann::ordered_json params;
        params["ad_platform"] = "iron_source";
        params["ad_source"] = impression.adNetwork;
        params["ad_unit_name"] = impression.adUnit;
        params["currency"] = "USD";
        params["value"] = value;
        params["placement"] = impression.placement;
        params["country_code"] = impression.country;
        params["ad_format"] = impression.instanceName;
        service->LogEvent(kImpressionEvent, params);
    }

    // This part stands outside the service check, so attribution gets the revenue even when no
    // analytics service is bound.
    AttributionRevenueRecord record;
    record.source = impression.adNetwork;
    record.mediation = AttributionMediation::IronSource;
    record.revenue = value;
    record.currency = "USD";
    record.parameters = {{"country", impression.country},
                         {"ad_unit", impression.adUnit},
                         {"ad_type", impression.instanceName},
                         {"placement", impression.placement},
                         {"ecpm_payload", impression.encryptedCPM}};
    AttributionStandIn::TrackAdRevenue(std::move(record));
}

// The caller always passes a figure, so nothing is skipped here and a zero is recorded as zero.
void AnalyticsRevenueAds::SendEventRevenueAOA(float rev) {
    AttributionRevenueRecord record;
    record.source = kAppOpenNetwork;
    record.mediation = AttributionMediation::AdMob;
    record.revenue = rev;
    record.currency = "USD";
    AttributionStandIn::TrackAdRevenue(std::move(record));
}

}  // namespace vexaroo
