// The designer's reward track file: what loads, and one plain message for each broken rule.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/game_content.hpp"
#include "economy/ui/data_reward_end_game.hpp"

namespace vexaroo {
namespace {

TEST(RewardTrackData, ReadsTheEntriesInOrder) {
    // The second entry uses Id 0 and a coin value of 0, the lowest values the rules accept, so it
    // also guards against treating zero as missing.
    const auto load = ParseDataRewardEndGame(
        R"({"Datas": [{"Type": "PET", "Id": 2, "NumberWin": 3, "NumberCoinReplace": 250},
                      {"Type": "SKILL", "Id": 0, "NumberWin": 1, "NumberCoinReplace": 0}]})",
        "rewards_end_game.json");
    // The streamed message is evaluated only when the assertion fails, so front() is not called on
    // an empty error list after a good load.
    ASSERT_TRUE(load.ok()) << load.errors.front();
    ASSERT_EQ(load.data->Datas.size(), 2u);
    EXPECT_EQ(load.data->Datas[0], (RewardEndGame{TypeEquipment::PET, 2, 3, 250}));
    EXPECT_EQ(load.data->Datas[1], (RewardEndGame{TypeEquipment::SKILL, 0, 1, 0}));
}

TEST(RewardTrackData, EachBrokenRuleGivesOneMessageNamingFileFieldValueAndRule) {
    // Three valid fields shared by the rows that break something else, so that exactly one rule is
    // broken there and one message is due.
    const std::string ok = R"("Id": 1, "NumberWin": 2, "NumberCoinReplace": 10)";
    struct Case {
        std::string json;
        std::string message;
    };
    // Rows go from the file as a whole down to single fields. 1e9 is read as a floating number and
    // is echoed as 1000000000.0. 18446744073709551615 is the largest unsigned 64-bit value;
    // squeezed into a signed one it would become -1, so the message must show it unchanged. The
    // last row has a good first entry, which proves that the index in Datas[1] names the entry at
    // fault.
    const Case cases[] = {
        {"[1]", "f.json: (file) = [1]: the reward track must be one JSON object"},
        {"{", "f.json: (file) = unparsable at byte 2: must be valid JSON"},
        {"{}", "f.json: Datas = missing: the file must list its rewards under \"Datas\""},
        {R"({"Datas": []})", "f.json: Datas = []: must hold at least one reward (the track starts over after its last)"},
        {R"({"Datas": [{"Type": "BOOTS", )" + ok + "}]}", "f.json: Datas[0].Type = \"BOOTS\": must be SKIN, PET, HAT or SKILL"},
        {R"({"Datas": [{"Type": "HAT", "Id": 1, "NumberWin": 0, "NumberCoinReplace": 10}]})",
         "f.json: Datas[0].NumberWin = 0: must be a whole number from 1 to 1000 (wins to earn it)"},
        {R"({"Datas": [{"Type": "HAT", "Id": -1, "NumberWin": 2, "NumberCoinReplace": 10}]})",
         "f.json: Datas[0].Id = -1: must be a whole number from 0 to 10000 (an item id of the shop)"},
        {R"({"Datas": [{"Type": "HAT", "Id": 1, "NumberWin": 2}]})",
         "f.json: Datas[0].NumberCoinReplace = missing: must be a whole number from 0 to 1000000 (coins paid when the "
         "item is owned)"},
        {R"({"Datas": [{"Type": "HAT", "Id": 1, "NumberWin": 1e9, "NumberCoinReplace": 10}]})",
         "f.json: Datas[0].NumberWin = 1000000000.0: must be a whole number from 1 to 1000 (wins to earn it)"},
        {R"({"Datas": [{"Type": "HAT", "Id": 1, "NumberWin": 2, "NumberCoinReplace": 18446744073709551615}]})",
         "f.json: Datas[0].NumberCoinReplace = 18446744073709551615: must be a whole number from 0 to 1000000 (coins "
         "paid when the item is owned)"},
        {R"({"Datas": [{"Type": "HAT", )" + ok + R"(}, {"Type": "SKIN", "Id": "3", "NumberWin": 2, "NumberCoinReplace": 1}]})",
         "f.json: Datas[1].Id = \"3\": must be a whole number from 0 to 10000 (an item id of the shop)"},
    };
    for (const Case& c : cases) {
        const auto load = ParseDataRewardEndGame(c.json, "f.json");
        // A file with an error yields no data at all, not a partly filled track.
        EXPECT_EQ(load.data, nullptr) << c.json;
        // The exact count comes first, which also makes errors[0] below valid to read. Being an
        // assertion, it ends the table at the first row with a wrong count, while a wrong text
        // lets the remaining rows run.
        ASSERT_EQ(load.errors.size(), 1u) << c.json;
        EXPECT_EQ(load.errors[0], c.message);
    }
}

TEST(RewardTrackData, TheShippedTrackLoads) {
    const auto load = LoadDataRewardEndGameFile((std::filesystem::path(DefaultDataDir()) / kRewardsEndGameFile).string());
    ASSERT_TRUE(load.ok()) << load.errors.front();
    // Checks the file that ships with the game against the same rules, so a designer's slip in it
    // fails here.
    EXPECT_FALSE(load.data->Datas.empty());
    // A file that cannot be read comes back as an ordinary error, and the message opens with the
    // full path as it was passed in.
    const auto missing = LoadDataRewardEndGameFile("/nonexistent/rewards_end_game.json");
    ASSERT_EQ(missing.errors.size(), 1u);
    EXPECT_EQ(missing.errors[0], "/nonexistent/rewards_end_game.json: (file) = missing: must be a readable file");
}

}  // namespace
}  // namespace vexaroo
