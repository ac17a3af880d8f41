#pragma once
// The bot as a two-runner level holds it: the runners' shared body, with the bot's controller and
// detector, its main collider tagged "Bot" and its right hand "BotRightHand".
#include "content/runner_prefab.hpp"

namespace vexaroo {

class BotControll;

// Creates the bot in the scene being built (or at run time) and returns its controller. The race
// controller is still to be set (gameController; the level's bot field).
BotControll& BuildBotRunner(engine::World& world, const RunnerSetup& setup);

}  // namespace vexaroo
