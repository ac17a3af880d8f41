#pragma once
// Plays the game as a player would, through the input path only: it looks at what the screen shows and
// taps it. Used by the headless game and the simulation tool; later work teaches it the race.
#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {
class ScriptedInput;
class Button;
}  // namespace engine

namespace vexaroo {

class Autopilot : public engine::Component {
public:
    engine::ScriptedInput* input = nullptr;
    float lobbyWait = 1.0f;  // seconds a player looks at the lobby before tapping play

    int taps() const { return taps_; }

protected:
    void Update() override;

private:
    bool TapButton(engine::Button& button);
    float lobbyTime_ = 0;
    int taps_ = 0;
    std::int64_t busyUntilFrame_ = 0;
};

}  // namespace vexaroo
