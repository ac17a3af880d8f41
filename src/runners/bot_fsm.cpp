#include "runners/bot_fsm.hpp"

#include "game/trace.hpp"
#include "runners/bot_controll.hpp"
#include "runners/runner_fsm.hpp"

namespace vexaroo {

BotFSM::BotFSM(BotControll& bot) : FSM("Bot FSM") { actions_ = AddRunnerStates(*this, bot); }

void BotFSM::ChageState(BotState state) {
    const int value = static_cast<int>(state);
    if (value < 0 || value >= kStateCount) return;
    if (Trace::Enabled()) Trace::Event("runner_state", {{"runner", "bot"}, {"state", EnumName(state)}});
    ChangeToState(GetState(value));
}

}  // namespace vexaroo
