#pragma once
// Every level ends. Whatever a runner's states, pickups and traps make of a race, a runner that has left
// the track (fallen below it, gone past its side limits, run on past the finish without finishing) or
// that has made no headway along it for a while is dead, as if it had fallen: the guard traces why
// ("runner_off_track") and changes the runner to its death, whose usual course follows (the lose screen
// for the player, the self-revival for the bot).
//
// The guard watches only while the race runs (started, not at its end, the game in play) and the runner
// is neither dead nor finishing. Its clock is the scaled game clock: a paused game or one under a
// full-screen advert is not "making no headway".
#include <functional>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "foundation/vocabulary.hpp"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace vexaroo {

class GameController;

class TrackGuard : public engine::Component {
public:
    // What the guard needs of its runner; the runner prefab wires it (the player's or the bot's).
    struct Runner {
        std::function<characterState()> state;
        std::function<void()> die;  // changes the runner to its death
        std::function<GameController*()> level;
        engine::Vector3* revivePoint = nullptr;       // where a revival puts it
        const engine::Vector3* checkpoint = nullptr;  // the last checkpoint it passed
    };

    enum class Reason { OnTrack, Below, Beside, PastFinish, NoHeadway };
    static const char* ReasonName(Reason reason);

    // How far off counts as off: below the lowest the track runs (a fall into an abyss goes
    // 10 down), beside a side limit (bounces stop at the limit, slides aim inside it), past the place
    // where a finishing runner lands.
    static constexpr float kBelow = 15.0f;
    static constexpr float kBeside = 3.0f;
    static constexpr float kPastFinish = 4.0f;
    // The longest a racing runner may go without getting kHeadway further along: a stun lasts 4 s, a
    // punch 1 s, the rope before a climb 1 s.
    static constexpr float kStillSeconds = 8.0f;
    static constexpr float kHeadway = 0.5f;

    Runner runner;
    const char* runnerName = "player";  // in traces
    engine::Handle<engine::GameObject> blockL;
    engine::Handle<engine::GameObject> blockR;
    float floorY = 0;                       // the lowest the track runs
    engine::Vector3 start{0.0f, 0.0f, 0.0f};  // the revive point of last resort

    // Where a point stands with respect to the level's track.
    Reason Where(const engine::Vector3& point, const GameController* level) const;
    // Seconds of game time the runner has been racing without headway.
    float stillFor() const { return still_; }

protected:
    void Update() override;

private:
    bool Watching(GameController* level) const;
    void Kill(Reason reason, const engine::Vector3& at, const GameController* level);

    float bestZ_ = 0;
    float still_ = 0;
};

// A runner whose step carried it past a trap's entry marker (late in a run a step covers metres) is put
// back at the marker: the trap begins where its marker stands, not wherever the step ended. A climb
// begun beyond the wall would rise past the wall's exit marker for ever.
void HoldAtMarker(engine::Transform& body, const engine::GameObject& marker);

// Puts a runner at a place by a jump (a revival, the second place), not by running there: its detector
// does not sweep the way between, so nothing on it counts as touched.
void JumpRunnerTo(engine::Transform& body, const engine::Vector3& position);

}  // namespace vexaroo
