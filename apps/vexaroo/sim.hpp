#pragma once
// `vexaroo sim`: plays levels headless with the autopilot and prints what happened per display level.
#include "command_line.hpp"

namespace vexaroo::app {

int RunSimulation(const CommandLine& cl);

}  // namespace vexaroo::app
