#pragma once
// What the game states ask the sound manager to start or stop by value. The values are fixed: the
// states pass them around as integers, so never renumber.
#include "foundation/enum_names.hpp"

namespace vexaroo {

#define VX_GAME_SOUND_MEMBERS(X) X(BGM, 0) X(BGM_BONUS, 1) X(BGM_BONUS_2, 2) X(Footstep, 3) X(Spin, 4) X(Lobby, 5)
VX_NAMED_ENUM(GameSound, VX_GAME_SOUND_MEMBERS)

}  // namespace vexaroo
