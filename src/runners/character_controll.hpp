#pragma once
// The player's runner. This first version holds what the game flow needs of it (its checkpoint and the
// revival); steering, states and traps come with the race.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace vexaroo {

class CharacterControll : public engine::Component {
public:
    // The last checkpoint passed: where a revival puts the runner back.
    engine::Vector3 PositionRevive{0, 0, 0};
    engine::Vector3 PositionStartBeforeTrap{0, 0, 0};

    virtual void SetCharacterWhenRevice(engine::Vector3 position);
    virtual void Init() {}
};

}  // namespace vexaroo
