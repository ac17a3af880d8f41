#pragma once
// Everything in the game that holds or slows the game clock, each under its own name (the clock runs at
// the slowest request, engine/core/time.hpp). A new asker gets a line here.
#include <string_view>

namespace vexaroo::time_scale {

// The pause screen, the settings screen and a window that lost focus: the game stands still.
inline constexpr std::string_view kPause = "pause";
// No network (when the remote switch asks for the check): the game stands behind its popup.
inline constexpr std::string_view kNoNetwork = "no_network";
// A full-screen advert on screen: the game stands still under its cover until it closes.
inline constexpr std::string_view kAdvert = "advert";
// The player's runner failed: a short dip into slow motion that eases back (game/slow_motion.hpp).
inline constexpr std::string_view kFailSlowDown = "fail_slow_down";

}  // namespace vexaroo::time_scale
