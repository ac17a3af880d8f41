#pragma once
// The sound manager object as the master scene holds it: the manager on the root, and one child per
// player (music, general effects, footsteps, then the dedicated players by field name). No player
// plays on wake; the music, footstep and hero-loop players loop.
#include "engine/core/prefab.hpp"

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace vexaroo {

class SoundManager;

engine::Prefab SoundManagerPrefab();
// Instantiates the prefab; the manager wakes on return (a second one has destroyed itself by then, and
// goes at the end of the frame).
SoundManager& CreateSoundManager(engine::World& world, engine::Transform* parent = nullptr);

}  // namespace vexaroo
