#pragma once
// Where the game keeps its preference file on this machine.
#include <string>

namespace engine {

inline constexpr const char* kPrefsFileName = "prefs.sqlite3";

// The store path for the given environment values (null or empty when unset), in order of precedence:
//   VEXAROO_DATA_DIR/prefs.sqlite3            (tests and tools point the game at a scratch folder)
//   XDG_DATA_HOME/vexaroo/prefs.sqlite3       (only when absolute; a relative value is invalid there)
//   HOME/.local/share/vexaroo/prefs.sqlite3
//   ./vexaroo/prefs.sqlite3                   (no home at all: better than refusing to start)
std::string PrefsPathFrom(const char* dataDirOverride, const char* xdgDataHome, const char* home);

// The same, read from this process's environment.
std::string PrefsPathFromEnvironment();

}  // namespace engine
