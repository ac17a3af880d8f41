#pragma once
// Plays the game as a player would, through the input path only: it looks at what the screen shows (the
// lobby's play button, the pickups ahead and the forms they show) and taps or drags. It never calls into
// the runner. Used by the headless game, the simulation tool and the end-to-end tests.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {
class Transform;
class ScriptedInput;
class Button;
}  // namespace engine

namespace vexaroo {

class PopupRateGame;
class ForceBar;
class SimAdNetwork;

// How a person's hand plays, as opposed to an exact machine: it reacts late, stops the runner a little
// off the pickup it aims at, taps the duel at its own pace and stops the force bar around the centre.
// All zero (the default) is the exact hand the tests of the race rules rely on: it reacts at once,
// aims true and stops the needle on the centre.
struct AutopilotHand {
    float reactionSeconds = 0;  // mean time from a row of pickups coming into view to the first move
    float reactionSpread = 0;   // its standard deviation
    float aimNoise = 0;         // standard deviation, in track units, of where it stops the runner
    float farSwipePixels = 0;   // the drag for a far pickup, screen pixels (0: the short drag always)
    // Duel taps a second, one rate drawn per run from this range; 0 keeps Autopilot::tapsPerSecond.
    float tapRateMin = 0, tapRateMax = 0;
    float barLookSeconds = 0;  // the force bar appears: time spent looking before trying to stop it
    float barSpread = 0;       // standard deviation of the stopping tap around the needle's centre, seconds
    // How often it steers round a banana, puddle, wind or slow-down pad in its lane (1: always, the exact
    // hand).
    float dodgeChance = 1.0f;
    // How often it steers for a speed-up pad ahead (1: always, the exact hand).
    float padChance = 1.0f;

    // A player of the genre after the first few levels.
    static AutopilotHand Typical();
};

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
    // Duel taps a second, as a player's thumb manages (redrawn per run when the hand has a range).
    float tapsPerSecond = 7.0f;
    AutopilotHand hand;

    int taps() const { return taps_; }
    int picks() const { return picks_; }
    // Level results seen (each entry into the end of a level, and each race the bot won).
    int results() const { return results_; }
    // Where the finishing taps stopped the needle, as forces (1 centre, 0 an end); one per finish.
    int finishes() const { return finishes_; }
    float lastStopForce() const { return lastStopForce_; }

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
    // The finishing tap: watches the needle and taps as it passes the centre, give or take the hand.
    void StopBar(ForceBar& bar, engine::Button& button);
    void NewRun();
    float Normal(float mean, float spread);
    MapControll* NextSegmentWithPickups(GameController& level, float runnerZ) const;
    // Of the pickups it goes for, the hand takes the right one nearest its lane (runnerX): the bot heads
    // for the right one farthest from it, and the two do not race for one slot.
    float ChooseSlotX(MapControll& segment, float runnerX);
    // The hazards of the level's track (found once a level), and the nearest one ahead in the runner's
    // way before its next row of pickups; null when there is none.
    void FindHazards(GameController& level);
    const engine::Transform* HazardInTheWay(const engine::Vector3& at, float pickupsZ) const;
    // The nearest speed-up pad ahead before the next pickups whose lane holds no hazard before it and
    // from which the chosen pickup can still be reached at the pad's speed. forward: the runner's
    // speed now; speedUp: the pad's factor; drift: the sideways speed of a short swipe.
    const engine::Transform* SpeedPadAhead(const engine::Vector3& at, float pickupsZ, float forward, float speedUp,
                                           float drift) const;
    // The slot still shows a pickup (a runner that takes one hides it).
    static bool ShowsPickup(const engine::Transform& slot);

    float lobbyTime_ = 0;
    float clock_ = 0;  // unscaled seconds: a hand keeps its pace when the game slows down
    float steerFrom_ = 0;  // the hand moves for the chosen pickup from this time on
    // The finishing phase: when the bar was first seen, the needle's last x, the drawn timing error.
    bool barSeen_ = false;
    float barSeenAt_ = 0;
    float needleX_ = 0;
    bool needleKnown_ = false;
    bool needleComing_ = false;  // the needle was seen heading for the centre
    float barErrorFrames_ = 0;
    int finishes_ = 0;
    float lastStopForce_ = 0;
    // The win screen's bonus video was asked for once: if nothing came, collect instead.
    bool bonusTried_ = false;
    bool chestVideoTried_ = false;  // one video per chest popup, watched or not
    float sinceTap_ = 0;
    int taps_ = 0;
    // The rating prompt lives in the master UI for the whole run: looked up once, not every frame.
    engine::Handle<PopupRateGame> ratePrompt_;
    bool ratePromptSought_ = false;
    // The advert network, looked up once: while it shows an advert the hand stays off the screen.
    engine::Handle<SimAdNetwork> adNetwork_;
    bool adNetworkSought_ = false;
    int picks_ = 0;
    int results_ = 0;
    int lastState_ = -1;
    bool raceLostSeen_ = false;  // the lose screen of a race the bot won was seen (counted once)
    std::int64_t busyUntilFrame_ = 0;
    std::mt19937 rng_;
    // The segment whose pickup is chosen, and where that pickup is.
    const MapControll* chosenFor_ = nullptr;
    const engine::Transform* chosenSlot_ = nullptr;
    // Hazards: the level they were found in, where they are, and the one being dodged (decided once each).
    engine::Handle<GameController> hazardsOf_;  // weak: a new level may be built where the old one was
    std::vector<const engine::Transform*> hazards_;
    const engine::Transform* hazardSeen_ = nullptr;
    bool dodging_ = false;
    float dodgeX_ = 0;
    float dodgeFrom_ = 0;
    std::vector<const engine::Transform*> pads_;
    const engine::Transform* padSeen_ = nullptr;
    bool goingForPad_ = false;
    float chosenX_ = 0;
    // Steering: a finger held down after one move keeps the runner drifting; lifting it stops the drift.
    bool fingerDown_ = false;
    float driftDirection_ = 0;  // -2, -1, 0, +1, +2 as last set by the finger (2: the long swipe)
};

}  // namespace vexaroo
