#pragma once
// The folder of the player's own files (preferences, analytics records, local remote configuration):
// VEXAROO_DATA_DIR when set, else the platform's data home (see engine/prefs/prefs_location.hpp).
#include <string>

namespace vexaroo {

std::string DataFolderFromEnvironment();

}  // namespace vexaroo
