#pragma once
// The player runner's state machine: one state per characterState value (the value is the state id),
// each holding exactly one action bound to the runner (runner_fsm.hpp: the same states for every runner).
#include "foundation/fsm.hpp"
#include "foundation/vocabulary.hpp"
#include "runners/runner_fsm.hpp"

namespace vexaroo {

class CharacterControll;

class CharacterFSM : public Common::FSM::FSM {
public:
    static constexpr int kStateCount = static_cast<int>(EnumCount<characterState>());

    explicit CharacterFSM(CharacterControll& runner);

    // Leaves the current state (also when it is the one asked for) and enters the state of this value;
    // a value that names no state does nothing.
    void ChageState(characterState state);
    // The state the machine is in (after any change made from inside an enter).
    characterState CurrentState() const { return static_cast<characterState>(GetCurrentState()); }
    bool HasState() const { return GetCurrentState() >= 0; }

    Common::FSM::FSMAction& ActionOf(characterState state) const {
        return *actions_[static_cast<std::size_t>(state)];
    }

private:
    RunnerActions actions_{};
};

}  // namespace vexaroo
