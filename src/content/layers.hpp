#pragma once
// The physics layers of the game's objects, and which of them never meet. Layer 0 is the rest of the
// level: walls, enemies, the high wall, the finish wall's frame.
#include "engine/physics/physics_world.hpp"

namespace vexaroo {

constexpr int kRunnerLayer = 8;        // a runner's root capsule and its hands
constexpr int kRagdollLayer = 9;       // a runner's limbs
constexpr int kBossRagdollLayer = 10;  // the boss's limbs
constexpr int kWallFragmentLayer = 11; // the finish wall's bricks
constexpr int kTrackMarkerLayer = 12;  // the track's markers, pickups, coins, hazards and pads
constexpr int kDetectorLayer = 13;     // a runner's detector: every track contact comes through it
constexpr int kGroundLayer = 14;       // what the track stands on

// A runner's parts do not fight each other (its solid capsule, once a ragdoll, would push its own
// limbs apart). The track's markers are only there for the detectors: nothing else is tested against
// them, so the many pairs of a marker with the ground, the limbs or another marker cost nothing. A
// runner's detector has nothing to hear from the ground under it (its falls go by markers); its body
// (solid once it is a ragdoll) and its limbs land on it.
inline void SetUpContentLayers(engine::PhysicsWorld& physics) {
    physics.IgnoreLayerCollision(kDetectorLayer, kGroundLayer);
    physics.IgnoreLayerCollision(kRunnerLayer, kRagdollLayer);
    physics.IgnoreLayerCollision(kDetectorLayer, kRagdollLayer);
    physics.IgnoreLayerCollision(kRagdollLayer, kRagdollLayer);
    for (int layer = 0; layer < engine::PhysicsWorld::kLayerCount; ++layer)
        if (layer != kDetectorLayer) physics.IgnoreLayerCollision(kTrackMarkerLayer, layer);
}

}  // namespace vexaroo
