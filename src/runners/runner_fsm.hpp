#pragma once
// The state machine of a runner, the same for every runner: one state per runner state value (the value
// is the state id), each holding exactly one action bound to the runner (runner_actions.hpp).
// CharacterFSM ("Character FSM", the player's) and BotFSM ("Bot FSM") are this machine over
// characterState and BotState (equal values); each keeps its own name for the state it is in.
#include <array>
#include <concepts>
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

// The bot's machine, by state type: it names the machine in diagnostics and the runner in the trace.
template <class State>
inline constexpr bool kBotMachine = std::same_as<State, BotState>;

template <class State>
class RunnerMachine : public Common::FSM::FSM {
public:
    static constexpr int kStateCount = static_cast<int>(EnumCount<State>());
    static_assert(kStateCount == kRunnerStateCount);

    explicit RunnerMachine(Runner& runner)
        : FSM(kBotMachine<State> ? "Bot FSM" : "Character FSM"), traceName_(kBotMachine<State> ? "bot" : "player") {
        actions_ = AddRunnerStates(*this, runner);
    }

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
    // The state the machine is in (after any change made from inside an enter), by each machine's name.
    State CurrentState() const requires std::same_as<State, characterState> { return Current(); }
    State CurrentGameState() const requires std::same_as<State, BotState> { return Current(); }

private:
    State Current() const { return static_cast<State>(GetCurrentState()); }

    const char* traceName_;
    RunnerActions actions_{};
};

using CharacterFSM = RunnerMachine<characterState>;
using BotFSM = RunnerMachine<BotState>;

}  // namespace vexaroo
