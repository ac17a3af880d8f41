#include "runners/character_controll.hpp"

#include "engine/core/object.hpp"
#include "game/trace.hpp"

namespace vexaroo {

void CharacterControll::SetCharacterWhenRevice(engine::Vector3 position) {
    transform().setPosition(position);
    Trace::Event("revived", {{"x", position.x}, {"y", position.y}, {"z", position.z}});
}

}  // namespace vexaroo
