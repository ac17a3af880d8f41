#pragma once
// Clocks. Scaled time (game time) stops when timeScale is 0; unscaled (real) time never stops.
// Every routine and tween states which clock it follows.
#include <cstdint>

namespace engine {

enum class Clock { Scaled, Unscaled };

class Time {
public:
    // Inside a physics step deltaTime is the fixed step, as component code expects.
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    float timeScale() const { return timeScale_; }
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    double unscaledTime() const { return unscaledTime_; }
    double fixedTime() const { return fixedTime_; }
    std::int64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }
    float maximumDeltaTime() const { return maximumDeltaTime_; }

    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    void setFixedDeltaTime(float step) { fixedDeltaTime_ = step > 0 ? step : fixedDeltaTime_; }
    void setMaximumDeltaTime(float m) { maximumDeltaTime_ = m; }

    float delta(Clock clock) const { return clock == Clock::Scaled ? deltaTime() : unscaledDeltaTime_; }
    double now(Clock clock) const { return clock == Clock::Scaled ? time_ : unscaledTime_; }

private:
    friend class World;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float fixedDeltaTime_ = 0.02f;
    float timeScale_ = 1;
    float maximumDeltaTime_ = 1.0f / 3.0f;
    double time_ = 0;
    double unscaledTime_ = 0;
    double fixedTime_ = 0;
    double accumulator_ = 0;
    std::int64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace engine
