#pragma once
// The autopilot as the command line asks for it, kept across scene loads.
#include "command_line.hpp"
#include "content/autopilot.hpp"
#include "content/game_host.hpp"

namespace vexaroo::app {

// How often a typical player picks a form that passes the trap ahead: the icons are learnt after a few
// levels, but one row in twenty is misread in a hurry.
constexpr float kTypicalSkill = 0.95f;

Autopilot& InstallAutopilot(GameHost& host, const CommandLine& cl);

}  // namespace vexaroo::app
