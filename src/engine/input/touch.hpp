#pragma once
// One finger on the screen as game code sees it during a frame.
#include "engine/core/math.hpp"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{0, 0};       // pixels, origin bottom-left
    Vector2 deltaPosition{0, 0};  // since the previous frame
    float deltaTime = 0;          // seconds since the touch last changed
    int tapCount = 1;             // quick taps at the same spot count up
};

}  // namespace engine
