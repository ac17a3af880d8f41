#pragma once
// The computer-controlled runner of two-runner levels. For now it carries what the player's runner
// reads of it at a bump (armed or not, whether bumps count); its steering, states and choices follow.
#include "engine/core/component.hpp"

namespace vexaroo {

class BotControll : public engine::Component {
public:
    bool hasWeapon = false;
    bool CanVacham = true;
};

}  // namespace vexaroo
