#pragma once
// The player runner's state machine, "Character FSM" (runner_fsm.hpp).
#include "runners/runner_fsm.hpp"

namespace vexaroo {

class CharacterControll;

class CharacterFSM : public RunnerMachine<characterState> {
public:
    explicit CharacterFSM(CharacterControll& runner);
    characterState CurrentState() const { return Current(); }
};

}  // namespace vexaroo
