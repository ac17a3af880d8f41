/*
 * Pins the saved form of the level record, since players' stored text has to stay readable. The
 * tests go from record to JSON and back, then through the log text, then through input that is
 * incomplete or malformed. Missing members fall back to defaults, while a member of the wrong type
 * or range rejects the whole text with a warning and no record.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "economy/data_level.hpp"
#include "engine/core/log.hpp"

namespace vexaroo {
namespace {

TEST(PlayerDataLevelRecord, JsonKeepsMemberOrderAndStoresTheKindAsItsInteger) {
    // The default kind, NormalLevel, is stored as 2; Tutorial is 1 and Bonus is 0, so renumbering
    // the enum would change the meaning of saved records.
    EXPECT_EQ(ToJsonText(DataLevel{}), R"({"level":1,"levelType":2,"displayLevel":1,"isKeyCollected":false})");
    EXPECT_EQ(ToJsonText(DataLevel{3, LevelType::Bonus, 27, true}),
              R"({"level":3,"levelType":0,"displayLevel":27,"isKeyCollected":true})");
}

TEST(PlayerDataLevelRecord, RoundTripsEveryKindAndExtremeNumbers) {
    // The smallest int is written as a subtraction so that each literal fits in an int.
    const DataLevel records[] = {
        {1, LevelType::Bonus, 1, false},
        {2, LevelType::Tutorial, 3, true},
        {2147483647, LevelType::NormalLevel, -2147483647 - 1, false},
        {-5, LevelType::NormalLevel, 0, true},
    };
    for (const DataLevel& r : records) EXPECT_EQ(ParseDataLevel(ToJsonText(r)), r) << r.ToString();
}

TEST(PlayerDataLevelRecord, TextFormListsMembersInOrder) {
    EXPECT_EQ(DataLevel{}.ToString(), "level: 1, levelType: NormalLevel, displayLevel: 1, isKeyCollected: False");
    EXPECT_EQ((DataLevel{4, LevelType::Tutorial, 12, true}).ToString(),
              "level: 4, levelType: Tutorial, displayLevel: 12, isKeyCollected: True");
    // 7 matches no kind, so the text form falls back to the bare number.
    EXPECT_EQ((DataLevel{1, static_cast<LevelType>(7), 1, false}).ToString(),
              "level: 1, levelType: 7, displayLevel: 1, isKeyCollected: False");
}

// Records saved by older builds may lack members; those keep their defaults.
TEST(PlayerDataLevelRecord, PartialOrReorderedObjectsKeepDefaultsForMissingMembers) {
    struct Case {
        const char* json;
        DataLevel expected;
    };
    // The last case shows that extra whitespace and an unknown member, even a nested one, are
    // skipped without rejecting the record.
    const Case cases[] = {
        {"{}", DataLevel{}},
        {R"({"level":7})", {7, LevelType::NormalLevel, 1, false}},
        {R"({"displayLevel":3,"isKeyCollected":true})", {1, LevelType::NormalLevel, 3, true}},
        {R"({"isKeyCollected":false,"levelType":1,"level":2})", {2, LevelType::Tutorial, 1, false}},
        {R"( { "level" : 9 , "future_member" : [1, {"x": null}] } )", {9, LevelType::NormalLevel, 1, false}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseDataLevel(c.json), c.expected) << c.json;
}

TEST(PlayerDataLevelRecord, UnreadableTextGivesNothingAndWarns) {
    using namespace std::string_view_literals;
    engine::Log::SetEnabled(true);
    // The sv suffix keeps the full length, so the text after the embedded zero byte is still part
    // of the input. 3000000000 is a valid JSON number but does not fit in an int.
    const std::string_view cases[] = {
        ""sv,
        "garbage"sv,
        "{"sv,
        R"({"level":1,)"sv,
        "null"sv,
        "42"sv,
        R"("{\"level\":2}")"sv,
        "[1,2,1,false]"sv,
        R"({"level":"7"})"sv,
        R"({"level":1.5})"sv,
        R"({"level":null})"sv,
        R"({"level":3000000000})"sv,
        R"({"displayLevel":-3000000000})"sv,
        R"({"levelType":3})"sv,
        R"({"levelType":-1})"sv,
        R"({"levelType":"NormalLevel"})"sv,
        R"({"isKeyCollected":1})"sv,
        R"({"isKeyCollected":"true"})"sv,
        "{\"level\":1}\x00trailing"sv,
        "\xff\xfe{}"sv,
    };
    for (const std::string_view text : cases) {
        // Cleared for each text, so a warning left by an earlier case cannot satisfy the check
        // below.
        engine::Log::ClearRecords();
        EXPECT_EQ(ParseDataLevel(text), std::nullopt) << text;
        EXPECT_TRUE(engine::Log::Contains("DataLevel", engine::LogLevel::Warning)) << text;
    }
}

TEST(PlayerDataLevelRecord, FailedReadLeavesTheTargetUntouched) {
    DataLevel record{6, LevelType::Bonus, 8, true};
    // "level" is valid and "isKeyCollected" is not, so a reader that assigned members as it went
    // would leave level 2 behind.
    const nlohmann::ordered_json bad = nlohmann::ordered_json::parse(R"({"level":2,"isKeyCollected":"no"})");
    EXPECT_ANY_THROW(from_json(bad, record));
    EXPECT_EQ(record, (DataLevel{6, LevelType::Bonus, 8, true}));
}

}  // namespace
}  // namespace vexaroo
