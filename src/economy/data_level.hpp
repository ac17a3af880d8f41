#pragma once
// The saved level record: which level the player is on and the number shown to them.
//
// Stored as a JSON object with its members in declaration order and the level kind as its integer, e.g.
//   {"level":1,"levelType":2,"displayLevel":1,"isKeyCollected":false}
// Members missing from a stored object keep their defaults, so records written by older builds still load.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "foundation/vocabulary.hpp"

namespace vexaroo {

struct DataLevel {
    int level = 1;
    LevelType levelType = LevelType::NormalLevel;
    int displayLevel = 1;
    bool isKeyCollected = false;

    // "level: 1, levelType: NormalLevel, displayLevel: 1, isKeyCollected: False". A kind that names no
    // member is written as its integer rather than thrown on: this text only ever goes to the log.
    std::string ToString() const;

    friend bool operator==(const DataLevel&, const DataLevel&) = default;
};

// Member order matters to anyone reading the stored text, so these use the order-keeping JSON type.
void to_json(nlohmann::ordered_json& j, const DataLevel& record);
// Throws nlohmann::json exceptions on a non-object, a member of the wrong type, an integer outside int,
// or a kind that names no LevelType member. Members that are absent keep the record's current values.
void from_json(const nlohmann::ordered_json& j, DataLevel& record);

// The stored text of a record.
std::string ToJsonText(const DataLevel& record);
// The record in stored text, or nothing (with a warning in the engine log) when the text is not a
// readable record. Never throws.
std::optional<DataLevel> ParseDataLevel(std::string_view text);

}  // namespace vexaroo
