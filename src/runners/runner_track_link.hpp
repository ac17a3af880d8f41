#pragma once
// Where a runner reaches into objects of the track, the boss and the duel screens. Kept in one place so
// the runner's own logic reads the same whether or not the level has a boss, screens or segments (a
// runner alone in a test scene has none of them): every call tolerates their absence.
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "foundation/vocabulary.hpp"

namespace engine {
class GameObject;
}

namespace vexaroo {

class GameController;
class MapControll;

namespace runner_track {

// The world position of a marker's child point (a trap marker's pass, fall or landing point). A marker
// without it is designer error, logged; the marker itself stands in so that the runner still gets
// somewhere.
engine::Vector3 MarkerPoint(engine::GameObject& marker, int index);
// The segment controller on a "SetMap" marker's object (empty when it carries none).
engine::Handle<MapControll> SegmentOf(engine::GameObject& marker);
// Whether a runner has frozen the segment's water.
bool SegmentIsIce(const engine::Handle<MapControll>& segment);
// Freezes the segment's water: its ice sheet shows and later runners run over it.
void FreezeSegment(const engine::Handle<MapControll>& segment);
// Shows the segment's hero pickups again (a revival).
void ResetSegmentLoot(const engine::Handle<MapControll>& segment);
// A taken pickup's slot is no longer a target worth aiming at.
void RemoveTakenSlot(const engine::Handle<MapControll>& segment, engine::GameObject& pickup);
// Whether the wall or enemy group of the trap whose entry marker this is has already been broken.
bool TrapIsBroken(engine::GameObject& trapMarker, TypeTrap kind);
// The puddle's splash at the runner's x and z.
void PuddleSplash(engine::GameObject& puddle, const engine::Vector3& at);

// The boss of a one-runner level.
bool BossIsBoxing(GameController* level);
void SetBossBoxing(GameController* level);
void ReinitBossAndUi(GameController* level);
void KnockOutBoss(GameController* level);

// The duel's tap button and health bars.
void ShowDuelWidgets(bool show);

}  // namespace runner_track
}  // namespace vexaroo
