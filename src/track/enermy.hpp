#pragma once
// A group of enemies across the track: they stand (animated, with an effect) until a hero's punch or
// hammer reaches them, then they go limp and are flung up and away. Knocked down once for the level.
// Enermy: the game's own spelling of enemy.
#include <vector>

#include "engine/core/component.hpp"

namespace engine {
class Animator;
class Collider;
class GameObject;
class Rigidbody;
}  // namespace engine

namespace vexaroo {

class FragmentFlight;

class EnermyControll : public engine::Component {
public:
    bool isBrooked = false;
};

class Enermy : public engine::Component {
public:
    std::vector<engine::Rigidbody*> rigidbodies;
    std::vector<engine::Animator*> ani;
    engine::GameObject* fx = nullptr;  // shown while they stand
    EnermyControll* enermyControll = nullptr;
    // Where the knocked bodies fly (the groups the game builds have one): off the physics, meeting
    // only the floor, as a broken wall's fragments do. Without one they are handed to the physics world.
    FragmentFlight* flight = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;
    void KnockDown();

private:
    bool Knocked() const { return enermyControll && enermyControll->isBrooked; }
};

}  // namespace vexaroo
