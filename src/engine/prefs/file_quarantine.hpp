#pragma once
// Moving a damaged file out of the way without losing it, so a player's data can still be rescued by hand.
#include <ctime>
#include <optional>
#include <string>

namespace engine {

// "<path>.corrupt-YYYYMMDD-HHMMSS" for the given moment, in local time (the player reads it).
std::string QuarantineName(const std::string& path, std::time_t when);

// Renames the file to its quarantine name (adding "-2", "-3"... rather than replace an earlier one) and
// carries the companion files listed (e.g. "-wal", "-shm" for SQLite) along under the same new name.
// Returns the new path of the main file, or nothing with `error` filled when it could not be moved.
std::optional<std::string> MoveAside(const std::string& path, std::time_t when, std::string& error,
                                     std::initializer_list<const char*> companionSuffixes = {});

}  // namespace engine
