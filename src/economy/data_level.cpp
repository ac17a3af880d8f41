/*
 * Converts a DataLevel to JSON and back, and to a line of text. to_json and ToJsonText write it;
 * reading has two separate routes that both hold numbers to int's range and accept defined level
 * kinds only. from_json throws on a bad member and keeps the target's value for a missing one,
 * while ParseDataLevel starts from a default record and answers bad text with a logged warning and
 * nullopt.
 */
#include "economy/data_level.hpp"

#include <exception>
#include <limits>

#include "engine/core/log.hpp"
#include "foundation/json_fields.hpp"
#include "foundation/enum_names.hpp"

namespace vexaroo {
namespace {

using Json = nlohmann::ordered_json;

// A number with a fraction or outside int would otherwise be truncated silently into a different level.
int ReadInt(const Json& j, const char* name, int current) {
    auto it = j.find(name);
    if (it == j.end()) return current;
    // Checks the stored type, not the value, so 3.0 is refused as well as 3.5.
    if (!it->is_number_integer())
        throw Json::type_error::create(302, std::string(name) + " is not an integer", &*it);
    // Unsigned numbers are tested as such first: read straight as int64, 18446744073709551615
    // would turn into -1 and pass the range check below.
    if (it->is_number_unsigned()) {
        const auto u = it->get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            throw Json::out_of_range::create(406, std::string(name) + " is out of range", &*it);
        return static_cast<int>(u);
    }
    const auto v = it->get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw Json::out_of_range::create(406, std::string(name) + " is out of range", &*it);
    return static_cast<int>(v);
}

bool ReadBool(const Json& j, const char* name, bool current) {
    auto it = j.find(name);
    if (it == j.end()) return current;
    if (!it->is_boolean()) throw Json::type_error::create(302, std::string(name) + " is not a boolean", &*it);
    return it->get<bool>();
}

}  // namespace

std::string DataLevel::ToString() const {
    // EnumName is asked only for defined kinds; others print as their number, so a record with an
    // odd kind can still be logged.
    const std::string kind =
        IsDefined(levelType) ? std::string(EnumName(levelType)) : std::to_string(static_cast<int>(levelType));
    return "level: " + std::to_string(level) + ", levelType: " + kind +
           ", displayLevel: " + std::to_string(displayLevel) +
           ", isKeyCollected: " + (isKeyCollected ? "True" : "False");
}

void to_json(Json& j, const DataLevel& record) {
    j = Json::object();
    j["level"] = record.level;
    // Stored as the enum's number, so renumbering LevelType changes what records already written
    // mean.
    j["levelType"] = static_cast<int>(record.levelType);
    j["displayLevel"] = record.displayLevel;
    j["isKeyCollected"] = record.isKeyCollected;
}

void from_json(const Json& j, DataLevel& record) {
    if (!j.is_object()) throw Json::type_error::create(302, "a level record must be a JSON object", &j);
    // Read everything into a copy first so a bad member leaves the caller's record untouched.
    DataLevel read = record;
    read.level = ReadInt(j, "level", read.level);
    // Without the member, the kind already in the record is used, and it goes through the same
    // check: an undefined one throws even then.
    const int kind = ReadInt(j, "levelType", static_cast<int>(read.levelType));
    if (!IsDefined(static_cast<LevelType>(kind)))
        throw Json::out_of_range::create(406, "levelType " + std::to_string(kind) + " names no level kind", &j);
    read.levelType = static_cast<LevelType>(kind);
    read.displayLevel = ReadInt(j, "displayLevel", read.displayLevel);
    read.isKeyCollected = ReadBool(j, "isKeyCollected", read.isKeyCollected);
    record = read;
}

// Goes through to_json above; the ordered JSON type keeps the members in the order written there.
std::string ToJsonText(const DataLevel& record) { return Json(record).dump(); }

std::optional<DataLevel> ParseDataLevel(std::string_view text) {
    // The parser stops at a NUL as if the text ended there; text with one inside was damaged, not written by us.
    if (text.find('\0') != std::string_view::npos) {
        engine::Log::Warning("DataLevel: unreadable level record (NUL inside the text)");
        return std::nullopt;
    }
    DataFaults faults;
    JsonFields read("DataLevel", faults);
    DataLevel record;
    if (const std::optional<nlohmann::json> doc = ParseJsonDocument(text, read.file(), faults, 8)) {
        if (!doc->is_object()) {
            read.Fault("(root)", *doc, "must be a JSON object");
        } else {
            // The bounds only guard the conversion to int, so a level of 0 or below passes.
            constexpr long long kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
            read.Int(*doc, "level", "", record.level, kMin, kMax, Need::Optional);
            // Read into an int first, so the record takes the kind only once it is known to be
            // defined.
            int kind = static_cast<int>(record.levelType);
            if (read.Int(*doc, "levelType", "", kind, kMin, kMax, Need::Optional)) {
                if (IsDefined(static_cast<LevelType>(kind)))
                    record.levelType = static_cast<LevelType>(kind);
                else
                    read.Fault("levelType", std::to_string(kind), "must name a level kind");
            }
            read.Int(*doc, "displayLevel", "", record.displayLevel, kMin, kMax, Need::Optional);
            read.Bool(*doc, "isKeyCollected", "", record.isKeyCollected, Need::Optional);
        }
    }
    // One fault discards the whole record, including members that read well; just the first is
    // logged.
    if (!faults.empty()) {
        engine::Log::Warning("DataLevel: unreadable level record (" + faults.first().ToString() + ")");
        return std::nullopt;
    }
    return record;
}

}  // namespace vexaroo
