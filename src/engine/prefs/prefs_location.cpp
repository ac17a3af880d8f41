/*
 * Picks the preference file's path from three environment values, the first usable one winning;
 * the choice is kept apart from getenv so it can be run on any values.
 */
#include "engine/prefs/prefs_location.hpp"

#include <cstdlib>
#include <filesystem>

namespace engine {
namespace {
// The null test must come first: getenv returns null for an unset variable.
bool Set(const char* value) { return value && *value; }
}  // namespace

std::string PrefsPathFrom(const char* dataDirOverride, const char* xdgDataHome, const char* home) {
    namespace fs = std::filesystem;
    if (Set(dataDirOverride)) return (fs::path(dataDirOverride) / kPrefsFileName).string();
    if (Set(xdgDataHome) && fs::path(xdgDataHome).is_absolute())
        return (fs::path(xdgDataHome) / "vexaroo" / kPrefsFileName).string();
    if (Set(home)) return (fs::path(home) / ".local" / "share" / "vexaroo" / kPrefsFileName).string();
    return (fs::path("vexaroo") / kPrefsFileName).string();
}

std::string PrefsPathFromEnvironment() {
    return PrefsPathFrom(std::getenv("VEXAROO_DATA_DIR"), std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

}  // namespace engine
