#pragma once
// The state machine of a runner, the same for every runner: one state per runner state value (the value
// is the state id), each holding exactly one action bound to the runner (runner_actions.hpp).
// CharacterFSM and BotFSM are this machine over characterState and BotState (equal values).
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/enum_names.hpp"
#include "foundation/fsm.hpp"
#include "foundation/vocabulary.hpp"

namespace vexaroo {

class Runner;

inline constexpr int kRunnerStateCount = static_cast<int>(EnumCount<characterState>());
using RunnerActions = std::array<Common::FSM::FSMAction*, kRunnerStateCount>;

// Adds the states with their actions to the machine; returns the actions by state value.
RunnerActions AddRunnerStates(Common::FSM::FSM& fsm, Runner& runner);
// The runner_state trace event.
void TraceRunnerState(const char* runnerName, std::string_view state);

template <class State>
class RunnerMachine : public Common::FSM::FSM {
public:
    static constexpr int kStateCount = static_cast<int>(EnumCount<State>());
    static_assert(kStateCount == kRunnerStateCount);

    // Leaves the current state (also when it is the one asked for) and enters the state of this value;
    // a value that names no state does nothing.
    void ChageState(State state) {
        const int value = static_cast<int>(state);
        if (value < 0 || value >= kStateCount) return;
        TraceRunnerState(traceName_, EnumName(state));
        ChangeToState(GetState(value));
    }
    bool HasState() const { return GetCurrentState() >= 0; }
    Common::FSM::FSMAction& ActionOf(State state) const { return *actions_[static_cast<std::size_t>(state)]; }

protected:
    RunnerMachine(std::string name, Runner& runner, const char* traceName)
        : FSM(std::move(name)), traceName_(traceName) {
        actions_ = AddRunnerStates(*this, runner);
    }
    // The state the machine is in (after any change made from inside an enter).
    State Current() const { return static_cast<State>(GetCurrentState()); }

private:
    const char* traceName_;
    RunnerActions actions_{};
};

}  // namespace vexaroo
