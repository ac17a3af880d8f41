#pragma once
#include <string_view>

namespace vexaroo {

struct Constants {
    // The on-screen steering joystick, switched off while paused.
    static constexpr std::string_view MAIN_JOINSTICK = "Movement";
    // Coins handed to the win screen for a won level.
    static constexpr int GOLD_WIN = 100;
};

}  // namespace vexaroo
