#pragma once
// The "ad" trace event: an advert's kind, placement and what happened to it (shown, closed, rewarded,
// failed), with a reason when there is one.
#include <string_view>

namespace vexaroo {

void TraceAd(std::string_view kind, std::string_view placement, std::string_view outcome,
             std::string_view reason = {});

}  // namespace vexaroo
