#pragma once
// Plays the game as a player would, through the input path only: it looks at what the screen shows (the
// lobby's play button, the pickups ahead and the forms they show) and taps or drags. It never calls into
// the runner. Used by the headless game, the simulation tool and the end-to-end tests.
#include <cstdint>
#include <random>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {
class ScriptedInput;
class Button;
}  // namespace engine

namespace vexaroo {

class PopupRateGame;

class MapControll;
class GameController;

class Autopilot : public engine::Component {
public:
    engine::ScriptedInput* input = nullptr;
    float lobbyWait = 1.0f;  // seconds a player looks at the lobby before tapping play
    // How often it takes a pickup whose form passes the trap ahead (0: never, 1: always).
    float skill = 1.0f;
    std::uint32_t seed = 7;
    // Around the race: the bonus video on the win screen instead of collect, the revive video on the
    // lose screen instead of retry.
    bool bonusVideo = false;
    bool reviveWithVideo = false;
    // Duel taps a second, as a player's thumb manages.
    float tapsPerSecond = 7.0f;

    int taps() const { return taps_; }
    int picks() const { return picks_; }
    // Level results seen (each entry into the end of a level).
    int results() const { return results_; }

protected:
    void Start() override;
    void Update() override;
    // Switched off mid-race, it lifts its steering finger as a player's hand leaves the screen.
    void OnDisable() override;

private:
    bool TapButton(engine::Button& button);
    // Taps the first shown screen's button a player would press; true when it tapped.
    bool HandleScreens();
    void Race(GameController& level);
    void SteerTowards(float runnerX, float targetX);
    void ReleaseFinger();
    // The duel: taps the tap button at a human rate; the same tap stops the force bar.
    bool Box();
    MapControll* NextSegmentWithPickups(GameController& level, float runnerZ) const;
    float ChooseSlotX(MapControll& segment);

    float lobbyTime_ = 0;
    float sinceTap_ = 0;
    int taps_ = 0;
    // The rating prompt lives in the master UI for the whole run: looked up once, not every frame.
    engine::Handle<PopupRateGame> ratePrompt_;
    bool ratePromptSought_ = false;
    int picks_ = 0;
    int results_ = 0;
    int lastState_ = -1;
    std::int64_t busyUntilFrame_ = 0;
    std::mt19937 rng_;
    // The segment whose pickup is chosen, and where that pickup is.
    const MapControll* chosenFor_ = nullptr;
    float chosenX_ = 0;
    // Steering: a finger held down after one move keeps the runner drifting; lifting it stops the drift.
    bool fingerDown_ = false;
    float driftDirection_ = 0;  // -1, 0, +1 as last set by the finger
};

}  // namespace vexaroo
