#pragma once
// The waiting reward request, for buttons whose reward may take a moment to become available (the
// wheel, the gift box, the shop): the waiting overlay covers the screen while the request is retried
// about every half second for about two seconds; then the overlay goes and the player is told
// "No Video!" (or "No Internet!" as soon as the network is seen to be down).
//
// The routine belongs to the screen it is started on: it stops when that screen is hidden or
// destroyed. Its clock is the frame time of the game (it waits while the game is paused).
#include <functional>
#include <string>

#include "engine/core/routine.hpp"

namespace engine {
class Component;
}

namespace vexaroo {

inline constexpr float kWaitingRewardOverlaySeconds = 15.0f;
inline constexpr float kWaitingRewardRetrySeconds = 0.5f;
inline constexpr float kWaitingRewardGiveUpSeconds = 2.0f;

// The screen's object must be active. The first attempt is made at once, inside this call.
engine::RoutineHandle StartWaitingRewardRequest(engine::Component& screen, std::function<void(int)> onRewarded,
                                                std::string placement);

}  // namespace vexaroo
