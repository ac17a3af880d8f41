// The JSON field reader every loader shares: what it takes, what it refuses and how it says so.
#include <gtest/gtest.h>

#include <string>

#include "foundation/json_fields.hpp"

namespace vexaroo {
namespace {

using nlohmann::json;

// Pins down how JSON data is checked: nesting is counted on the raw text, the document is parsed,
// and typed reads then either fill the caller's variable or leave it alone and add one fault.
// Faults gather in a list the caller owns, so reading can go on after a bad value, and the list
// can later say whether a path was refused. Messages are compared in full, which makes their
// wording, range and path part of the contract.
TEST(JsonFields, NestingIsCountedWithoutParsingAndBracketsInTextsDoNotCount) {
    // The result is the deepest level reached. An escaped quote does not end a text, so the
    // brackets after it in the third case still do not count. Closing brackets with nothing open
    // do not push the count below zero: the last case gives 1, not -3.
    const struct {
        std::string text;
        int depth;
    } cases[] = {
        {"1", 0},
        {"{\"a\": [1, [2]], \"b\": {}}", 3},
        {"[\"[[[[\", \"\\\"[[\"]", 1},
        {std::string(5000, '[') + std::string(5000, ']'), 5000},
        {"]]]][", 1},  // broken text: the parser will say so
    };
    // Only the start of the text is printed, since one case is 10000 characters long.
    for (const auto& c : cases) EXPECT_EQ(JsonNesting(c.text), c.depth) << c.text.substr(0, 30);
}

TEST(JsonFields, EachRefusedValueIsOneMessageWithItsRangeAndKeepsTheDefault) {
    // The value of "big" is the largest unsigned 64-bit number; narrowed to an int before the
    // range check it would usually turn into -1. The value of "far" fits a double but not a float.
    const json doc = json::parse(R"({"count": 7, "big": 18446744073709551615, "half": 2.5, "word": "7",
                                     "far": 1e300, "neg": -4, "ok": 0.25, "flag": 1, "name": 12})");
    DataFaults faults;
    JsonFields read("f.json", faults);
    int n = -1;
    EXPECT_TRUE(read.Int(doc, "count", "", n, 0, 10));
    EXPECT_EQ(n, 7);
    const struct {
        const char* key;
        const char* message;
    } ints[] = {
        {"big", "f.json: big = 18446744073709551615: must be a whole number from 0 to 10"},
        {"half", "f.json: half = 2.5: must be a whole number from 0 to 10"},
        {"word", "f.json: word = \"7\": must be a whole number from 0 to 10"},
        {"neg", "f.json: neg = -4: must be a whole number from 0 to 10"},
        {"gone", "f.json: gone = missing: is required"},
    };
    for (const auto& c : ints) {
        // Each case gets its own list, so the count and the first message belong to that case
        // alone and the outer list stays free for the check at the end.
        DataFaults one;
        JsonFields r("f.json", one);
        int v = 3;
        EXPECT_FALSE(r.Int(doc, c.key, "", v, 0, 10));
        EXPECT_EQ(v, 3);
        // Stops the test here if the list is empty, before first() is asked for an entry.
        ASSERT_EQ(one.size(), 1u) << c.key;
        EXPECT_EQ(one.first().ToString(), c.message);
    }
    float f = 1;
    EXPECT_FALSE(read.Number(doc, "far", "tuning", f, 0, 1e38)) << "past a float: a cast would overflow";
    EXPECT_EQ(f, 1);
    EXPECT_TRUE(read.Number(doc, "ok", "tuning", f, 0, 1));
    EXPECT_EQ(f, 0.25f);
    bool b = false;
    // The number 1 is not taken as true.
    EXPECT_FALSE(read.Bool(doc, "flag", "", b));
    std::string text = "kept";
    EXPECT_FALSE(read.Text(doc, "name", "", text));
    EXPECT_EQ(text, "kept");
    // Only the three refusals made through this reader appear, in reading order; the accepted
    // fields added nothing. A section name is joined to the key with a dot, and without one the
    // key stands alone.
    EXPECT_EQ(faults.Messages(), (std::vector<std::string>{
                                     "f.json: tuning.far = 1e+300: must be a number from 0 to 1e+38",
                                     "f.json: flag = 1: must be true or false",
                                     "f.json: name = 12: must be a text",
                                 }));
}

TEST(JsonFields, ARefusedFieldMarksEveryPathThatHoldsIt) {
    DataFaults faults;
    faults.Add("s.json", "ListMapTrap1[3].enter.pass", "[0,1]", "must be [x, y, z]");
    for (const char* field : {"ListMapTrap1", "ListMapTrap1[3]", "ListMapTrap1[3].enter", "ListMapTrap1[3].enter.pass"})
        EXPECT_TRUE(faults.Refused("s.json", field)) << field;
    // A shared beginning is not enough: "ListMapTrap" is a prefix of the refused path but ends
    // inside a name. Siblings, other indices and a bare inner name do not match either.
    for (const char* field : {"ListMapTrap1[3].exit", "ListMapTrap1[31]", "ListMapTrap", "enter"})
        EXPECT_FALSE(faults.Refused("s.json", field)) << field;
    EXPECT_FALSE(faults.Refused("other.json", "ListMapTrap1"));
}

TEST(JsonFields, DocumentsTooDeepOrNotJsonAreOneFileFault) {
    // 33 levels is one past the limit. "[1e400]" has correct syntax, but its number does not fit a
    // double. Byte positions count from one, so the 1 where a colon was due is byte 6.
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {std::string(33, '[') + std::string(33, ']'), "d.json: (file) = nested 33 deep: must nest at most 32 lists and objects deep"},
        {"[1e400]", "d.json: (file) = number overflow parsing '1e400': must be valid JSON"},
        {"{\"a\" 1}", "d.json: (file) = unparsable at byte 6: must be valid JSON"},
    };
    for (const auto& c : cases) {
        DataFaults faults;
        EXPECT_FALSE(ParseJsonDocument(c.text, "d.json", faults));
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_EQ(faults.first().ToString(), c.message);
    }
    DataFaults faults;
    // Exactly 32 levels is still accepted and adds no fault.
    EXPECT_TRUE(ParseJsonDocument(std::string(32, '[') + std::string(32, ']'), "d.json", faults));
    EXPECT_TRUE(faults.empty());
}

}  // namespace
}  // namespace vexaroo
