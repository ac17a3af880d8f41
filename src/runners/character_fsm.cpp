#include "runners/character_fsm.hpp"

#include "game/trace.hpp"
#include "runners/character_controll.hpp"
#include "runners/runner_fsm.hpp"

namespace vexaroo {

CharacterFSM::CharacterFSM(CharacterControll& runner) : FSM("Character FSM") {
    actions_ = AddRunnerStates(*this, runner);
}

void CharacterFSM::ChageState(characterState state) {
    const int value = static_cast<int>(state);
    if (value < 0 || value >= kStateCount) return;
    if (Trace::Enabled()) Trace::Event("runner_state", {{"runner", "player"}, {"state", EnumName(state)}});
    ChangeToState(GetState(value));
}

}  // namespace vexaroo
