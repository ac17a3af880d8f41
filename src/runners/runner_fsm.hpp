#pragma once
// The states of a runner's machine, the same for every runner: one state per runner state value (the
// value is the state id), each holding exactly one action bound to the runner.
#include <array>

#include "foundation/enum_names.hpp"
#include "foundation/fsm.hpp"
#include "foundation/vocabulary.hpp"

namespace vexaroo {

class Runner;

inline constexpr int kRunnerStateCount = static_cast<int>(EnumCount<characterState>());
using RunnerActions = std::array<Common::FSM::FSMAction*, kRunnerStateCount>;

// Adds the states with their actions to the machine; returns the actions by state value.
RunnerActions AddRunnerStates(Common::FSM::FSM& fsm, Runner& runner);

}  // namespace vexaroo
