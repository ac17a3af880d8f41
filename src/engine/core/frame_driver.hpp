#pragma once
// Drives a world at a fixed frame time, for headless runs and tests: the same frames every run.
#include <cstdint>
#include <functional>

namespace engine {

class World;

class FrameDriver {
public:
    explicit FrameDriver(World& world, float frameTime = 1.0f / 60.0f) : world_(world), frameTime_(frameTime) {}
    float frameTime() const { return frameTime_; }
    // Steps one frame.
    void Frame();
    // Steps count frames.
    void Frames(int count);
    // Steps simulated seconds (rounded up to whole frames).
    void Seconds(float seconds);
    // Steps until done() is true after a frame, at most maxFrames. Returns the frames stepped, or -1
    // when the limit was reached first.
    int Until(const std::function<bool()>& done, int maxFrames);

private:
    World& world_;
    float frameTime_;
};

}  // namespace engine
