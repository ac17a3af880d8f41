#pragma once
// The bot's state machine, "Bot FSM" (runner_fsm.hpp).
#include "runners/runner_fsm.hpp"

namespace vexaroo {

class BotControll;

class BotFSM : public RunnerMachine<BotState> {
public:
    explicit BotFSM(BotControll& bot);
    BotState CurrentGameState() const { return Current(); }
};

}  // namespace vexaroo
