#pragma once
// The autopilot as the command line asks for it, kept across scene loads.
#include "command_line.hpp"
#include "content/autopilot.hpp"
#include "content/game_host.hpp"

namespace vexaroo::app {

Autopilot& InstallAutopilot(GameHost& host, const CommandLine& cl);

}  // namespace vexaroo::app
