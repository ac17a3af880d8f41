/*
 * Builds the fields of one "ad" trace event, returning before any JSON is made when tracing is off
 * and leaving out an empty reason.
 */
#include "services/ads/ad_trace.hpp"

#include "game/trace.hpp"

namespace vexaroo {

void TraceAd(std::string_view kind, std::string_view placement, std::string_view outcome, std::string_view reason) {
    if (!Trace::Enabled()) return;
    nlohmann::json fields{{"kind", kind}, {"placement", placement}, {"outcome", outcome}};
    if (!reason.empty()) fields["reason"] = reason;
    Trace::Event("ad", std::move(fields));
}

}  // namespace vexaroo
