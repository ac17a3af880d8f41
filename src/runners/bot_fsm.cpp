/*
 * Builds the bot's state machine on the shared runner machine.
 */
#include "runners/bot_fsm.hpp"

#include "runners/bot_controll.hpp"

namespace vexaroo {

BotFSM::BotFSM(BotControll& bot) : RunnerMachine("Bot FSM", bot, "bot") {}

}  // namespace vexaroo
