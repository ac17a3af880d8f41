#pragma once
#include "engine/core/math.hpp"
// The bot as a two-runner level holds it: the runners' shared body, with the bot's controller and
// detector, its main collider tagged "Bot" and its right hand "BotRightHand".
#include "content/runner_prefab.hpp"

namespace vexaroo {

class BotControll;

// The rival's own look, worn over every form: a vest, a crest and a visor in a colour no hero form
// and no player wears, so the bot never reads as the player's double from behind or from the side.
inline constexpr const char* kBotVest = "BotVest";
inline constexpr engine::Color kBotColor{1.0f, 0.92f, 0.05f, 1};   // signal yellow
inline constexpr engine::Color kBotTrim{0.05f, 0.05f, 0.06f, 1};   // near black

// Creates the bot in the scene being built (or at run time) and returns its controller. The race
// controller is still to be set (gameController; the level's bot field).
BotControll& BuildBotRunner(engine::World& world, const RunnerSetup& setup);

}  // namespace vexaroo
