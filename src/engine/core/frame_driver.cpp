/*
 * Turns counts, seconds and conditions into repeated world steps of one fixed frame time.
 */
#include "engine/core/frame_driver.hpp"

#include <cmath>

#include "engine/core/world.hpp"

namespace engine {

void FrameDriver::Frame() { world_.Step(frameTime_); }

void FrameDriver::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

void FrameDriver::Seconds(float seconds) {
    // The small subtraction keeps float error from adding a frame: a quotient of 60.00001 gives
    // 60, not 61.
    Frames(static_cast<int>(std::ceil(seconds / frameTime_ - 1e-4f)));
}

int FrameDriver::Until(const std::function<bool()>& done, int maxFrames) {
    for (int i = 1; i <= maxFrames; ++i) {
        Frame();
        if (done()) return i;
    }
    return -1;
}

}  // namespace engine
