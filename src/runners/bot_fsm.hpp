#pragma once
// The bot's state machine: one state per BotState value (the value is the state id), each holding
// exactly one action bound to the bot (runner_fsm.hpp: the same states for every runner).
#include "foundation/fsm.hpp"
#include "foundation/vocabulary.hpp"
#include "runners/runner_fsm.hpp"

namespace vexaroo {

class BotControll;

class BotFSM : public Common::FSM::FSM {
public:
    static constexpr int kStateCount = static_cast<int>(EnumCount<BotState>());

    explicit BotFSM(BotControll& bot);

    // Leaves the current state (also when it is the one asked for) and enters the state of this value;
    // a value that names no state does nothing.
    void ChageState(BotState state);
    BotState CurrentGameState() const { return static_cast<BotState>(GetCurrentState()); }
    bool HasState() const { return GetCurrentState() >= 0; }

    Common::FSM::FSMAction& ActionOf(BotState state) const { return *actions_[static_cast<std::size_t>(state)]; }

private:
    RunnerActions actions_{};
};

}  // namespace vexaroo
