#pragma once
// Clocks. Scaled time (game time) stops when timeScale is 0; unscaled (real) time never stops.
// Every routine and tween states which clock it follows.
//
// The time scale has one owner, this clock, and many askers: a pause, an advert on screen, a lost
// network, a slow-down... Each asker keeps one named request and takes it back when done; the clock runs
// at the slowest of them and of the plain scale (setTimeScale). So no asker undoes another's: a resume
// does not start a game an advert still holds, and an advert that closes does not leave a slow-down
// behind. The game runs at full speed only when every request has gone.
#include <array>
#include <cstdint>
#include <string_view>

namespace engine {

enum class Clock { Scaled, Unscaled };

class Time {
public:
    // Inside a physics step deltaTime is the fixed step, as component code expects.
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    // What the scaled clock runs at: the plain scale or the slowest request, whichever is lower.
    float timeScale() const { return timeScale_; }
    float plainTimeScale() const { return plainScale_; }
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    double unscaledTime() const { return unscaledTime_; }
    double fixedTime() const { return fixedTime_; }
    std::int64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }
    float maximumDeltaTime() const { return maximumDeltaTime_; }

    // The plain scale, for a game with one asker (a tool, a test). Requests stay in force under it.
    void setTimeScale(float scale);
    // Adds or changes the asker's request (a negative scale is 0). `who` names the asker and must
    // outlive the request (a string literal); asking again under the same name replaces its scale, so a
    // slow-down that eases back asks every frame without piling up requests. Allocates nothing.
    void RequestTimeScale(std::string_view who, float scale);
    // Takes the asker's request back; nothing when it has none.
    void ReleaseTimeScale(std::string_view who);
    // The asker's scale, or a negative value when it asks nothing.
    float RequestedTimeScale(std::string_view who) const;
    static constexpr std::size_t kMaxTimeScaleRequests = 8;
    void setFixedDeltaTime(float step) { fixedDeltaTime_ = step > 0 ? step : fixedDeltaTime_; }
    void setMaximumDeltaTime(float m) { maximumDeltaTime_ = m; }

    float delta(Clock clock) const { return clock == Clock::Scaled ? deltaTime() : unscaledDeltaTime_; }
    double now(Clock clock) const { return clock == Clock::Scaled ? time_ : unscaledTime_; }

private:
    friend class World;
    struct ScaleRequest {
        std::string_view who;
        float scale = 1;
    };
    void RefreshTimeScale();
    std::array<ScaleRequest, kMaxTimeScaleRequests> requests_{};
    std::size_t requestCount_ = 0;
    float plainScale_ = 1;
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
