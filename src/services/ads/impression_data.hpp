#pragma once
// What an advert network tells about one impression: who served it, where, and what it earned.
#include <optional>
#include <string>

namespace vexaroo {

struct ImpressionData {
    std::string adNetwork;   // the network that served the advert; empty when the mediation cannot tell
    std::string adUnit;      // "rewarded_video", "interstitial", "banner"
    std::string instanceName;
    std::string placement;
    std::string country;
    std::optional<double> revenue;  // US dollars; networks sometimes send none
    std::string encryptedCPM;
};

}  // namespace vexaroo
