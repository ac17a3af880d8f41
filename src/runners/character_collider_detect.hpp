#pragma once
// The player runner's detector: a trigger on a child of the runner that turns every contact into the
// runner's operation for the other object's tag.
#include "engine/core/component.hpp"

namespace vexaroo {

class CharacterControll;

class CharacterColliderDetect : public engine::Component {
public:
    CharacterControll* player = nullptr;  // designer-set; the runner this detector sits on

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace vexaroo
