/*
 * Binds the shared runner machine to the player under its names.
 */
#include "runners/character_fsm.hpp"

#include "runners/character_controll.hpp"

namespace vexaroo {

CharacterFSM::CharacterFSM(CharacterControll& runner) : RunnerMachine("Character FSM", runner, "player") {}

}  // namespace vexaroo
