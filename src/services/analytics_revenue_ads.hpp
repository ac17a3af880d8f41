#pragma once
// Every advert impression's revenue goes two ways: an analytics event per mediation impression, and an
// ad-revenue record with the attribution SDK (for mediation impressions and app-open paid events).
//
// An impression that carries no revenue value is not reported at all: a zero would read as an advert
// that earned nothing, which drags every average down; a debug line notes it instead.
#include <string_view>

#include "services/ads/impression_data.hpp"

namespace vexaroo {

class AnalyticsRevenueAds {
public:
    static constexpr std::string_view kImpressionEvent = "ad_impression_ironsource";
    static constexpr std::string_view kAppOpenNetwork = "appopenads";

    // One mediation impression: the analytics event, then the attribution record.
    static void SendEvent(const ImpressionData& impression);
    // One app-open paid event, in US dollars.
    static void SendEventRevenueAOA(float rev);
};

}  // namespace vexaroo
