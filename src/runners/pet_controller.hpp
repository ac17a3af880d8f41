#pragma once
// The equipped pet: it trails its runner, keeping to a spot in the half circle behind it that it
// re-chooses about once a second, so it wanders a little instead of sitting glued to the runner's back.
// It keeps following whatever the runner does (traps, duel, death) until the runner is gone.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace vexaroo {

class CharacterControll;

class PetController : public engine::Component {
public:
    // How far the pet may turn in one frame, so a new spot on the other side makes it swing round
    // instead of snapping.
    static constexpr float kMaxTurnDegreesPerFrame = 10.0f;

    // ---- Designer-set and state, in the order the design lists them --------------------------------
    engine::Animator* animator = nullptr;  // part of the pet's own model, dies with it
    float speedPet = 3;                    // share of the way to the spot covered per second
    engine::Handle<CharacterControll> owner;
    int id = -1;
    float radiusBehindOwner = 3;
    engine::Handle<engine::GameObject> transPlayer;  // the runner's object, whose pose the pet follows
    engine::Vector3 offsetLastPosition{0, 0, 0};
    float offsetTimeDelay = 2;
    float offsetTimeCounter = 0;
    engine::Vector3 target{0, 0, 0};

    // Attaches the pet to its runner: placed at its spot at once, and greeting with its action.
    void Init(CharacterControll& player);

    // The pet's spot relative to the runner. Each call spends a frame's time of the spot's budget; once
    // the budget is spent a new spot is drawn behind the runner.
    engine::Vector3 GetOffsetPositionTowardOwner();

protected:
    void Update() override;

private:
    void SetRun(bool running);
};

}  // namespace vexaroo
