#pragma once
// `vexaroo prefs`: lists the saved preferences of a data folder, or changes them.
#include <iosfwd>
#include <string>
#include <vector>

namespace vexaroo::app {

struct PrefsChange {
    bool unset = false;
    std::string text;  // "KEY=VALUE" for a set (VALUE may start with int:, float: or text:), KEY for an unset
};

// Listing opens the file read-only and creates, moves and changes nothing; a damaged file is reported,
// exit code 1. Changes go through the game's own store, all in one transaction, and are refused with exit
// code 2 while the game runs on the folder (its lock) or when a change cannot be understood (nothing is
// written then).
int RunPrefsTool(const std::string& dataDir, const std::vector<PrefsChange>& changes, std::ostream& out,
                 std::ostream& err);

}  // namespace vexaroo::app
