#pragma once
// The player runner's side of the finish duel that is not already a runner operation: its punches, the
// finishing phase and tap, the won duel, and the lost two-runner race. The boss, the tap button and the
// bot call these; each tolerates a level without a boss, screens or bot (a runner alone in a test).
#include "engine/core/math.hpp"

namespace vexaroo {

class CharacterControll;

namespace duel {

// Sends the duel's taps (button and key) to this runner.
void RouteDuelTaps(CharacterControll& runner);
// A tap of the duel's button (or key): a punch while the boss boxes, the finishing tap once it is down.
void Tap(CharacterControll& runner);
// One of the five boxing punches, drawn at random; the finishing punch is drawn the same way.
void NormalPunch(CharacterControll& runner);
void ComboPunch(CharacterControll& runner);
// The boss's hearts are gone: the force bar swings and, after a pause, the finishing tap is allowed.
void SetWhenComboBoxing(CharacterControll& runner);
// The finishing punch landed: the boss is knocked away and the level is won a second later.
void WinBoxing(CharacterControll& runner);
// The bot reached the finish first in a two-runner level.
void LoseWhen2vs2(CharacterControll& runner);
void SetWhenLose2vs2(CharacterControll& runner, engine::Vector3 position);

// The needle's force turned into the finishing blow: only the part along the track grows with it.
engine::Vector3 FinishingForce(float force, const engine::Vector3& forceX1, const engine::Vector3& baseForce);

// How far a punching hand reaches forward, and for how long it is out.
inline constexpr float kHandReach = 0.7f;
inline constexpr float kJabSeconds = 0.08f;

}  // namespace duel
}  // namespace vexaroo
