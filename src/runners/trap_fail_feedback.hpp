#pragma once
// What the player sees when its runner fails a trap, on top of the fall and the sound: a burst at the
// runner in the trap's own material (a splash of water, crumbling ground, dust off a wall), a shake of
// the camera, a red flash, a short slow-down of the game (game/slow_motion.hpp), and for what it ran into
// (walls, enemies) a knock back off it. The camera keeps the runner in frame meanwhile: it holds its
// height and tilts down after the falling body.
#include <string_view>

#include "engine/core/math.hpp"
#include "foundation/vocabulary.hpp"

namespace vexaroo {

class Runner;

struct TrapFailLook {
    engine::Color burst;    // the burst's colour
    float shake;            // camera shake, world units
    float shakeSeconds;
    engine::Vector3 knock;  // velocity given to the ragdoll (zero: it only falls)
    float sinkDrag;         // the ragdoll's drag once loose: in water it sinks slowly, in sight
};
TrapFailLook TrapFailLookOf(TypeTrap kind);

// The burst's object, under the level's race controller.
inline constexpr const char* kFxTrapFail = "FxTrapFail";

void PlayTrapFailFeedback(Runner& runner, TypeTrap kind);
// A hazard is a stumble, not a lost level: a puff in the hazard's colour at the runner's feet, a small
// shake and the hazard's sting, over the slip animation and the thud. No flash, no slow-down.
void PlayHazardFeedback(Runner& runner, std::string_view kind);
engine::Color HazardPuffColor(std::string_view kind);

// The boss knocked the player out: the red flash, the slow-down and the duel's sting.
void PlayDuelLostFeedback(Runner& runner);
// The bot reached the finish first in a two-runner race: the same flash and slow-down, the race's sting.
void PlayRaceLostFeedback(Runner& runner);

// A revived runner's body is its own again: no water drag left on its limbs.
void ClearTrapFailFeedback(Runner& runner);

}  // namespace vexaroo
