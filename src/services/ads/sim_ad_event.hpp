#pragma once
// What our advert network tells its listeners. Events always arrive on the main thread at the start of
// a later frame (never inside the call that caused them), as the real SDKs' callbacks do once they are
// moved onto the main thread.
#include <cstdint>
#include <string>

#include "services/ads/impression_data.hpp"
#include "services/ads/sim_ad_settings.hpp"

namespace vexaroo {

enum class SimAdEventType : std::uint8_t {
    InitCompleted,        // the mediation is started
    Loaded,               // a load was filled (interstitial ready, banner loaded, app-open advert held)
    LoadFailed,           // a load was not filled; error says why
    AvailabilityChanged,  // a rewarded video became available or stopped being so
    Opened,               // a full-screen advert is on screen (app-open: presented)
    Rewarded,             // a rewarded video reports its reward
    Ended,                // a rewarded video finished playing
    Closed,               // the full-screen advert went away (app-open: dismissed)
    ShowFailed,           // a show request was refused; error says why
    Impression,           // an impression with its revenue data
    Paid,                 // the banner/app-open network's paid event, in micro-units
};

std::string_view SimAdEventTypeName(SimAdEventType type);

struct SimAdEvent {
    SimAdKind kind = SimAdKind::Interstitial;
    SimAdEventType type = SimAdEventType::Loaded;
    std::uint64_t adId = 0;  // the advert, load request or banner view concerned
    std::string placement;
    bool available = false;    // AvailabilityChanged
    std::string error;         // LoadFailed, ShowFailed
    ImpressionData impression;  // Impression
    std::int64_t valueMicros = 0;  // Paid
    std::string currency;          // Paid
};

}  // namespace vexaroo
