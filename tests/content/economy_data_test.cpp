// The shop and wheel data: the game's own files pass, and each kind of fault a designer can make is
// one message naming the file, the field and the rule, all of them at once.
#include <gtest/gtest.h>

#include <string>

#include "content/content_validation.hpp"
#include "content/game_content.hpp"
#include "economy/data_chest.hpp"
#include "economy/data_shop.hpp"

namespace vexaroo {
namespace {

// The valid shop that the fault cases start from, with one item in each list. Its skin 2 and hat 4
// are the ids that Wheel() points at, so changing them here also breaks the default wheel.
constexpr const char* kShop = R"({
  "listDataShopSkins": [{"idSkin": 2, "typeUnlock": ["COIN"], "numberVideoUnlock": 0, "numberCoinUnlock": 300}],
  "listDataShopPets": [{"idSkin": 0, "typeUnlock": ["VIDEO"], "numberVideoUnlock": 3, "numberCoinUnlock": 0}],
  "listDataShopHats": [{"idSkin": 4, "typeUnlock": ["SPIN"], "numberVideoUnlock": 0, "numberCoinUnlock": 0}],
  "listDataShopSkills": [{"idSkin": 0, "typeUnlock": ["COIN"], "numberVideoUnlock": 0, "numberCoinUnlock": 10}],
  "dictColorSkin": {"Hulk": [0.3, 0.8, 0.3]}
})";

// Builds a wheel of eight slots: the caller's slot 0, then seven copies of a skin 2 slot, each
// bringing its own leading comma. With both defaults it is valid against kShop, so a case can pass
// just the one part it wants to break.
std::string Wheel(const std::string& slot0 = R"({"Type": "GOLD", "Amount": 100})",
                  const std::string& frees = R"([{"Type": "HAT", "Id": 4, "NumberWin": 20, "NumberCoinReplace": 0}])") {
    std::string slots = slot0;
    for (int i = 1; i < 8; ++i) slots += R"(, {"Type": "SKIN", "IdType": 2, "NumberCoinReplace": 50})";
    return R"({"NumberSpinDaily": 3, "ListDataRewrds": [)" + slots + "], \"ListDataReceiveFrees\": " + frees + "}";
}

// Edits the first match alone, so the pattern must be specific enough to hit the intended field:
// the price 300 stands once in kShop, while a price of 0 stands twice. A pattern that no longer
// matches fails the test, as the case would otherwise run on unbroken data.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(EconomyDataTest, TheGamesOwnDataPassesAndIsRichEnough) {
    ContentErrors errors;
    auto content = LoadGameContent(DefaultDataDir(), errors);
    ASSERT_TRUE(content) << errors.first().ToString();
    EXPECT_GE(content->shop->listDataShopSkins.size(), 12u);
    EXPECT_GE(content->shop->listDataShopPets.size(), 6u);
    EXPECT_GE(content->shop->listDataShopHats.size(), 8u);
    EXPECT_EQ(content->luckyWheel->ListDataRewrds.size(), 8u);
    ASSERT_TRUE(content->chests);
    EXPECT_GT(content->chests->LevelsWithKeyPercent, 0);  // a player meets keys on the track
    // The small fixtures must pass on their own, because the fault cases count on their one edit
    // being the sole source of errors.
    const auto good = ParseEconomyData(kShop, "shop.json", Wheel(), "wheel.json");
    // Reports each message as its own failure, which tells more than a wrong count would.
    for (const auto& e : good.errors) ADD_FAILURE() << e;
    ASSERT_TRUE(good.shop);
    EXPECT_TRUE(good.shop->Find(TypeEquipment::HAT, 4)->Has(TypeUnlockSkin::SPIN));
}

// Each case makes one edit to a valid pair of documents and expects exactly one error containing
// the given text.
TEST(EconomyDataTest, EachFaultIsOneMessageAndNoDataIsUsed) {
    struct Case {
        std::string shop;
        std::string wheel;
        const char* says;
    };
    // Some edits have side effects that must stay silent. Skin id 16 also leaves the wheel's seven
    // skin 2 slots without a shop item, yet one message is expected, so a shop fault must not set
    // off wheel faults. Cutting out slot 0 leaves seven slots, and the whole list is then printed
    // as the bad value; it starts with IdType although the input puts Type first.
    const Case cases[] = {
        {Replace(kShop, R"("numberCoinUnlock": 300)", R"("numberCoinUnlock": 0)"), Wheel(),
         "shop.json: listDataShopSkins[0].numberCoinUnlock = 0: must be a price of 1 coin or more"},
        {Replace(kShop, R"("numberVideoUnlock": 3)", R"("numberVideoUnlock": 0)"), Wheel(),
         "shop.json: listDataShopPets[0].numberVideoUnlock = 0: must be 1 to 100 videos"},
        {Replace(kShop, R"("idSkin": 2)", R"("idSkin": 16)"), Wheel(), "listDataShopSkins[0].idSkin = 16: must be a hero form"},
        {Replace(kShop, R"(["SPIN"])", R"(["FREE"])"), Wheel(), "listDataShopHats[0].typeUnlock = \"FREE\": each entry must be SPIN, COIN or VIDEO"},
        {Replace(kShop, R"(["SPIN"])", "[]"), Wheel(), "listDataShopHats[0].typeUnlock = []: must list one or more"},
        {Replace(kShop, R"("listDataShopSkills": [{"idSkin": 0)", R"("listDataShopSkills": [{"idSkin": 1)"), Wheel(),
         "listDataShopSkills = (no idSkin 0): must hold skill 0"},
        {Replace(kShop, "[0.3, 0.8, 0.3]", "[2, 0, 0]"), Wheel(), "dictColorSkin.Hulk = [2,0,0]: must be [r, g, b]"},
        {kShop, Wheel(R"({"Type": "GOLD", "Amount": 0})"), "wheel.json: ListDataRewrds[0].Amount = 0: must pay 1 coin or more"},
        {kShop, Wheel(R"({"Type": "X5_GOLD", "Amount": 5})"), "ListDataRewrds[0].Type = \"X5_GOLD\": must be GOLD, HAT, SKIN or PET"},
        {kShop, Wheel(R"({"Type": "PET", "IdType": 4, "NumberCoinReplace": 10})"),
         "ListDataRewrds[0].IdType = 4: names no item of the shop's PET list"},
        {kShop, Wheel(R"({"Type": "HAT", "IdType": 4, "NumberCoinReplace": 0})"),
         "ListDataRewrds[0].NumberCoinReplace = 0: must pay 1 coin or more"},
        {kShop, Replace(Wheel(), R"({"Type": "GOLD", "Amount": 100}, )", ""), "ListDataRewrds = [{\"IdType\":2"},
        {kShop, Wheel(R"({"Type": "GOLD", "Amount": 100})", R"([{"Type": "HAT", "Id": 4, "NumberWin": 21, "NumberCoinReplace": 0}])"),
         "ListDataReceiveFrees[0].NumberWin = 21: must be a spin count from 1 to 20"},
        {kShop, Wheel(R"({"Type": "GOLD", "Amount": 100})", R"([{"Type": "SKIN", "Id": 7, "NumberWin": 3, "NumberCoinReplace": 0}])"),
         "ListDataReceiveFrees[0].Id = 7: names no item of the shop's SKIN list"},
        {kShop, "[1, 2]", "wheel.json: (file) = [1,2]: must be one JSON object"},
        {kShop, Replace(Wheel(), R"("NumberSpinDaily": 3)", R"("NumberSpinDaily": 101)"),
         "wheel.json: NumberSpinDaily = 101: must be 0 to 100 video spins a day"},
    };
    for (const Case& c : cases) {
        const auto load = ParseEconomyData(c.shop, "shop.json", c.wheel, "wheel.json");
        // Must be an ASSERT because errors[0] is read below. The message tests for an empty list
        // before it quotes the first error.
        ASSERT_EQ(load.errors.size(), 1u) << c.says << (load.errors.empty() ? "" : "\n got: " + load.errors[0]);
        EXPECT_NE(load.errors[0].find(c.says), std::string::npos) << load.errors[0];
        // A fault in one document withholds both, so callers never get a shop without its wheel or
        // the reverse.
        EXPECT_FALSE(load.shop || load.wheel);
    }
    // The end-of-level track's prizes must be shop items too.
    DataRewardEndGame track;
    // The single pet in kShop has id 0, so pet 5 names nothing. Both documents are the valid ones,
    // which leaves the track passed as the last argument as the one source of the error.
    track.Datas.push_back({TypeEquipment::PET, 5, 2, 100});
    const auto load = ParseEconomyData(kShop, "shop.json", Wheel(), "wheel.json", &track);
    ASSERT_EQ(load.errors.size(), 1u);
    EXPECT_NE(load.errors[0].find("rewards_end_game.json: Datas[0].Id = 5: names no item of the shop's PET list"),
              std::string::npos)
        << load.errors[0];
}

TEST(EconomyDataTest, TheChestFileNamesEveryBrokenFieldAtOnce) {
    struct Case {
        const char* text;
        std::vector<std::string> says;
    };
    // The numbers sit just outside their ranges: 0 and 13 for 1 to 12, and 101 for 0 to 100. The
    // 2.5 lies inside the range but is not whole, and that text also leaves out the second field,
    // so it must yield two faults.
    const Case cases[] = {
        {R"({"NumberChest": 0, "LevelsWithKeyPercent": 50})",
         {"chests.json: NumberChest = 0: must be a whole number from 1 to 12"}},
        {R"({"NumberChest": 13, "LevelsWithKeyPercent": 101})",
         {"chests.json: NumberChest = 13: must be a whole number from 1 to 12",
          "chests.json: LevelsWithKeyPercent = 101: must be a whole number from 0 to 100"}},
        {R"({"NumberChest": 2.5})",
         {"chests.json: NumberChest = 2.5: must be a whole number from 1 to 12",
          "chests.json: LevelsWithKeyPercent = missing: is required"}},
        {R"([9, 50])", {"chests.json: (file) = [9,50]: must be one JSON object"}},
    };
    for (const Case& c : cases) {
        const DataChestKeyLoad load = ParseDataChestKey(c.text, "chests.json");
        EXPECT_FALSE(load.data) << c.text;
        // The whole list is compared, so the number of faults, their order and their full text
        // must match, where the shop and wheel cases look for a part of one message.
        std::vector<std::string> got;
        for (const DataFault& f : load.faults.all()) got.push_back(f.ToString());
        EXPECT_EQ(got, c.says) << c.text;
    }
    // A key percentage of 0 is the lowest allowed value and must not be taken for a missing field.
    const DataChestKeyLoad good = ParseDataChestKey(R"({"NumberChest": 6, "LevelsWithKeyPercent": 0})", "chests.json");
    ASSERT_TRUE(good.data);
    EXPECT_EQ(good.data->NumberChest, 6);
}

// The shop and wheel faults are the shared reader's records, field by field, in the content's one list;
// a document nested past the reader's bound is refused before it is parsed (a deep copy would recurse).
TEST(EconomyDataTest, FaultsAreTheSharedReadersRecordsAndDeepNestingIsRefusedUnparsed) {
    // The brackets balance, so this is well-formed JSON and the depth alone is the reason to
    // refuse it.
    const std::string deep = std::string(50'000, '[') + std::string(50'000, ']');
    const auto nested = ParseEconomyData(kShop, "shop.json", deep, "wheel.json");
    ASSERT_EQ(nested.faults.size(), 1u);
    EXPECT_EQ(nested.faults.first().file, "wheel.json");
    EXPECT_EQ(nested.faults.first().field, "(file)");
    // The value gives the measured depth in place of the text, which would otherwise put 100,000
    // brackets into the message.
    EXPECT_EQ(nested.faults.first().value, "nested 50000 deep");
    EXPECT_FALSE(nested.wheel);
    // The same price edit as in the fault table, read here through the record's separate fields
    // and not as one joined message.
    const auto priced = ParseEconomyData(Replace(kShop, R"("numberCoinUnlock": 300)", R"("numberCoinUnlock": 0)"),
                                         "shop.json", Wheel(), "wheel.json");
    ASSERT_EQ(priced.faults.size(), 1u);
    const DataFault& f = priced.faults.first();
    EXPECT_EQ(f.file, "shop.json");
    EXPECT_EQ(f.field, "listDataShopSkins[0].numberCoinUnlock");
    EXPECT_EQ(f.value, "0");
    EXPECT_EQ(f.rule, "must be a price of 1 coin or more");
}

}  // namespace
}  // namespace vexaroo
