// Broken designer data is named precisely (file, JSON path, value, rule), every problem at once, and the
// game never half-loads it. Each case breaks one thing in a copy of the shipped data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "content/content_validation.hpp"
#include "content/game_content.hpp"

namespace vexaroo {
namespace {

namespace fs = std::filesystem;

// An instance owns one private copy of the data folder from construction to destruction, so a case
// can break files without touching the shipped folder or another case's copy. Edits add up,
// because Edit rereads the file from the copy each time.
class BrokenDataFolder {
public:
    BrokenDataFolder() {
        // Shared by all instances in the process, while the process id keeps test processes
        // running side by side apart: process 4242 makes vexaroo-data-4242-0, then
        // vexaroo-data-4242-1.
        static int counter = 0;
        dir_ = fs::temp_directory_path() / ("vexaroo-data-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // A run that was killed leaves its folder behind and process ids come round again. The
        // copy below has no overwrite option, so it would throw on the first file already there.
        fs::remove_all(dir_);
        fs::copy(DefaultDataDir(), dir_, fs::copy_options::recursive);
    }
    ~BrokenDataFolder() { fs::remove_all(dir_); }
    // Parses the file, lets change alter the value in memory and writes the whole file back. The
    // file must exist in the copy and hold valid JSON, or the read throws. Once the 1e400 marker
    // has been written the file no longer parses, so that edit has to be the last one to its file.
    void Edit(const std::string& file, const std::function<void(nlohmann::json&)>& change) {
        nlohmann::json j;
        {
            // The block closes the reader before the same path is opened for writing at the end.
            std::ifstream in(dir_ / file);
            in >> j;
        }
        change(j);
        // A text "@..." stands for raw text no JSON value can hold: a number past a double, deep nesting.
        std::string text = j.dump(2);
        // Searches from the start of the text after each replacement until the marker is gone, so
        // raw must not contain its own marker or the loop would never end.
        auto put = [&](const std::string& marker, const std::string& raw) {
            for (auto at = text.find(marker); at != std::string::npos; at = text.find(marker))
                text.replace(at, marker.size(), raw);
        };
        // The quotes belong to the marker, so the JSON string turns into a bare number token. A
        // double could not carry the value through dump, which is why it goes in as text.
        put("\"@1e400\"", "1e400");
        // The brackets alone nest 100000 deep. Put in as a member of the file's top object they
        // come to 100001, the depth the expected message names.
        put("\"@deep\"", std::string(100000, '[') + std::string(100000, ']'));
        // The stream is a temporary: it empties the old file on opening, and is flushed and closed
        // at the end of this statement, so the file is complete when Edit returns.
        std::ofstream(dir_ / file) << text;
    }
    // The path is good only while this object lives, so a test keeps the folder in a local
    // variable until loading or validation has returned.
    std::string dir() const { return dir_.string(); }

private:
    fs::path dir_;
};

// Every message ends in a newline, the last one too. The parameterised test below relies on that
// to find where a message ends.
std::string AllMessages(const ContentErrors& errors) {
    std::string all;
    for (const ContentError& e : errors.all()) all += e.ToString() + "\n";
    return all;
}

// The baseline for the other tests here: since the unedited folder gives no error, whatever a
// broken copy reports comes from its edit.
TEST(TrackDataValidation, ShippedDataFolderIsClean) {
    const ContentErrors errors = ValidateDataFolder(DefaultDataDir());
    EXPECT_TRUE(errors.empty()) << AllMessages(errors);
}

// One row of the table below: what becomes the test's name, change is applied to the parsed
// content of file, and message is the full expected text from the file name to the end of the
// rule.
struct BreakCase {
    const char* what;
    const char* file;
    std::function<void(nlohmann::json&)> change;
    const char* message;
};

class TrackDataErrors : public ::testing::TestWithParam<BreakCase> {};

// Breaks a fresh copy, loads it and looks for the one expected line among all messages. Further
// messages are allowed, because one edit can break several rules, as swapping two templates or
// tags may.
TEST_P(TrackDataErrors, NamesTheFieldTheValueAndTheRule) {
    const BreakCase& c = GetParam();
    BrokenDataFolder folder;
    folder.Edit(c.file, c.change);
    ContentErrors errors;
    // An EXPECT, so that the message is still checked and printed when content comes back by
    // mistake.
    EXPECT_EQ(LoadGameContent(folder.dir(), errors), nullptr) << "broken data is never half-loaded";
    const std::string all = AllMessages(errors);
    // The added newline pins the end of the message: an expected "from 1 to 16" does not match a
    // line that ends in "from 1 to 160". The start is not pinned.
    EXPECT_NE(all.find(std::string(c.message) + "\n"), std::string::npos) << "got:\n" << all;
}

using J = nlohmann::json;
// List indexes in the paths count from 0. Values appear as JSON prints them, so 1e6, stored as a
// double, reads 1000000.0 while the integer 10000 stays 10000, and a long list is cut with dots.
// Several cases sit one step past a limit: 201 entries against 200, 13 segments against 12
// templates, 3 slots against LootAmount + 1 = 4. On a path missing from the data, the non-const
// operator[] adds an entry instead of failing, so these edits must follow any change in the data's
// layout.
INSTANTIATE_TEST_SUITE_P(
    EachRule, TrackDataErrors,
    ::testing::Values(
        BreakCase{"missing field", "data_game.json", [](J& j) { j.erase("jumpTime"); },
                  "data_game.json: jumpTime = missing: is required"},
        BreakCase{"wrong type", "data_game.json", [](J& j) { j["HeartBoss"] = 2.5; },
                  "data_game.json: HeartBoss = 2.5: must be a whole number from 1 to 1000000"},
        BreakCase{"too few pickups", "data_game.json", [](J& j) { j["LootAmount"] = 2; },
                  "data_game.json: LootAmount = 2: must be a whole number from 3 to 8"},
        BreakCase{"pad as a speed", "data_game.json", [](J& j) { j["SpeedUp"] = 40; },
                  "data_game.json: SpeedUp = 40: must be a number from 1 to 3"},
        // Counts and distances without a bound allocated gigabytes or slowed the game to a crawl.
        BreakCase{"high wall a million metres up", "data_game.json", [](J& j) { j["SpaceHighWall"] = 1e6; },
                  "data_game.json: SpaceHighWall = 1000000.0: must be a number from 0 to 100"},
        BreakCase{"segment spacing past a double", "data_game.json", [](J& j) { j["SpaceBetween2Map"] = 1e300; },
                  "data_game.json: SpaceBetween2Map = 1e+300: must be a number from 1 to 1000"},
        BreakCase{"hero count past an int", "data_game.json", [](J& j) { j["HumanAmount"] = 1e10; },
                  "data_game.json: HumanAmount = 10000000000.0: must be a whole number from 2 to 16"},
        BreakCase{"hero count of ten thousand", "data_game.json", [](J& j) { j["HumanAmount"] = 10000; },
                  "data_game.json: HumanAmount = 10000: must be a whole number from 2 to 16"},
        BreakCase{"form list not numbers", "data_game.json", [](J& j) { j["ListTrap"][2][0] = "Spider"; },
                  "data_game.json: ListTrap[2][0] = \"Spider\": must be a whole number from 0 to 1000"},
        BreakCase{"wall of 400 columns", "segments.json", [](J& j) { j["ListMapTrap1"][2]["wall"]["columns"] = 400; },
                  "segments.json: ListMapTrap1[2].wall.columns = 400: must be a whole number from 1 to 16"},
        BreakCase{"wall of a million rows", "segments.json", [](J& j) { j["ListMapTrap2"][2]["wall"]["rows"] = 1000000; },
                  "segments.json: ListMapTrap2[2].wall.rows = 1000000: must be a whole number from 1 to 16"},
        BreakCase{"a crowd of enemies", "segments.json", [](J& j) { j["ListMapTrap1"][4]["enemies"]["count"] = 100000; },
                  "segments.json: ListMapTrap1[4].enemies.count = 100000: must be a whole number from 1 to 32"},
        BreakCase{"a trap segment without a trap", "segments.json", [](J& j) { j["ListMapTrap1"][0]["idTrap"] = 0; },
                  "segments.json: ListMapTrap1[0].idTrap = 0: must name a trap kind 1 to 5 (TypeTrap) when hasTrap is "
                  "true: 0 is no trap"},
        BreakCase{"trap kind out of range", "segments.json", [](J& j) { j["ListMapTrap2"][3]["idTrap"] = 9; },
                  "segments.json: ListMapTrap2[3].idTrap = 9: must be a whole number from 0 to 5"},
        BreakCase{"a coin far down the road", "segments.json",
                  [](J& j) { j["ListMapTrap1"][0]["coinGroups"][0][0] = J::parse("[0, 1e7]"); },
                  "segments.json: ListMapTrap1[0].coinGroups[0] = [[0,10000000.0],[-2.6,7.6],[-2.6,9.2],[-2.6,10.8],[-2.6,12.4...: "
                  "must be a list of at most 64 [x, z] coins, each from -1000 to 1000"},
        BreakCase{"too many templates", "segments.json",
                  [](J& j) { j["ListMapTrap2"] = J::array(); for (int i = 0; i < 201; ++i) j["ListMapTrap2"].push_back(J::object()); },
                  "segments.json: ListMapTrap2 = 201 entries: must hold at most 200 entries"},
        BreakCase{"a level of 400 segments", "levels.json", [](J& j) { j["normal"][0]["numberTrap"] = 400; },
                  "levels.json: normal[0].numberTrap = 400: must be a whole number from 0 to 50"},
        BreakCase{"a number too big for a double", "levels.json", [](J& j) { j["normal"][0]["numberTrap"] = "@1e400"; },
                  "levels.json: (file) = number overflow parsing '1e400': must be valid JSON"},
        BreakCase{"nested a hundred thousand deep", "master.json", [](J& j) { j["backgrounds"] = "@deep"; },
                  "master.json: (file) = nested 100001 deep: must nest at most 32 lists and objects deep"},
        BreakCase{"sky colour out of range", "master.json", [](J& j) { j["skyColors"][0][1] = 7; },
                  "master.json: skyColors[0] = [0.45,7,0.95]: must be [r, g, b], each a number from 0 to 1"},
        BreakCase{"no passing form", "data_game.json", [](J& j) { j["ListTrap"][1] = J::array(); },
                  "data_game.json: ListTrap[1] = []: must list at least one form that passes Water"},
        BreakCase{"form without a way past", "data_game.json", [](J& j) { j["ListTrap"][3].push_back(6); },
                  "data_game.json: ListTrap[3][3] = 6: Super_Man has no way past Wall: list only forms that cross it"},
        BreakCase{"trap kinds missing", "data_game.json", [](J& j) { j["ListTrap"].erase(5); },
                  "data_game.json: ListTrap = 5 lists: must hold one list per trap kind (6, by trap value; entry 0 is "
                  "never used)"},
        BreakCase{"tags out of order", "data_game.json",
                  [](J& j) { std::swap(j["TagHuman"][1], j["TagHuman"][2]); },
                  "data_game.json: TagHuman[1] = Hero_Aquaman: must end with Spider_Man1: the tag at index 1 marks "
                  "value 1"},
        BreakCase{"trap tags short", "data_game.json", [](J& j) { j["TagTrap"].erase(5); },
                  "data_game.json: TagTrap = 5 tags: must list one tag per trap kind (6, ordered by trap value 0 to 5)"},
        BreakCase{"tag shadows a fixed tag", "data_game.json", [](J& j) { j["TagTrap"][0] = "Coin"; },
                  "data_game.json: TagTrap[0] = Coin: must not be one of the fixed tags"},
        BreakCase{"draws run out", "data_game.json",
                  [](J& j) {
                      // Every wrong form also crosses the high wall: after one of them nothing is left.
                      j["ListTrap"] = J::parse("[[], [2, 15, 8], [1, 4, 5, 9, 7, 13, 3, 11, 12, 6, 10, 14], [3, 11, "
                                               "12], [6, 10, 14], [3, 11, 12]]");
                  },
                  "data_game.json: ListTrap[1] = [2,15,8]: must leave a wrong hero for every draw of a Water segment: "
                  "none is left after the wrong hero Spider_Man1"},
        BreakCase{"high wall not at position 1", "segments.json",
                  [](J& j) { std::swap(j["ListMapTrap1"][1], j["ListMapTrap1"][2]); },
                  "segments.json: ListMapTrap1[1].idTrap = 3: must be 2 (HighWall): the track builder lifts the track "
                  "after list position 1"},
        BreakCase{"enemies outside position 4", "segments.json",
                  [](J& j) { j["ListMapTrap2"][6]["idTrap"] = 5; },
                  "segments.json: ListMapTrap2[6].idTrap = 5: must not be 2 (HighWall) or 5 (Enermy) outside list "
                  "positions 1 and 4: only those get their spacing"},
        BreakCase{"pickups before the SetMap marker", "segments.json",
                  [](J& j) { j["ListMapTrap1"][0]["lootZ"] = 3; },
                  "segments.json: ListMapTrap1[0].lootZ = 3: must lie beyond setMapZ (4): the bot picks its target at "
                  "the SetMap marker"},
        BreakCase{"entry before the trap zone", "segments.json",
                  [](J& j) { j["ListMapTrap2"][2]["trapZoneZ"] = 30; },
                  "segments.json: ListMapTrap2[2].enter.z = 29.5: must lie beyond trapZoneZ (30): the entry uses the "
                  "kind the trap zone recorded"},
        BreakCase{"slot count", "segments.json",
                  [](J& j) { j["ListMapTrap2"][0]["slots"] = J::parse("[-2, 0, 2]"); },
                  "segments.json: ListMapTrap2[0].slots = 3 slots: must hold LootAmount + 1 = 4 slots, one per slot "
                  "index"},
        BreakCase{"no coins", "segments.json", [](J& j) { j["ListMapTrap1"][3]["coinGroups"] = J::array(); },
                  "segments.json: ListMapTrap1[3].coinGroups = []: must hold at least one coin group"},
        BreakCase{"mistyped point", "segments.json",
                  [](J& j) { j["ListMapTrap1"][3]["enter"]["pass"] = J::parse("[0, 1]"); },
                  "segments.json: ListMapTrap1[3].enter.pass = [0,1]: must be [x, y, z], each a number from -1000 to 1000"},
        BreakCase{"unknown hazard", "segments.json",
                  [](J& j) { j["ListMapTrap1"][0]["hazards"][0]["kind"] = "Lava"; },
                  "segments.json: ListMapTrap1[0].hazards[0].kind = Lava: must be Banana, Puddle or Wind"},
        // A climber was set down inside the wall, under the lifted track, and ran on beneath it.
        BreakCase{"high wall above its landing", "data_game.json", [](J& j) { j["SpaceHighWall"] = 100; },
                  "segments.json: ListMapTrap1[1].exit.landing.y = 6: must be the height of the track past the wall "
                  "(SpaceHighWall 100): the runner lands there"},
        BreakCase{"landing in the air past the water", "segments.json",
                  [](J& j) { j["ListMapTrap2"][0]["exit"]["landing"][1] = 3; },
                  "segments.json: ListMapTrap2[0].exit.landing.y = 3: must be 0, the height of the track past the trap: "
                  "the runner lands there"},
        BreakCase{"more segments than templates", "levels.json", [](J& j) { j["normal"][4]["numberTrap"] = 13; },
                  "levels.json: normal[4].numberTrap = 13: must not exceed the 12 templates of ListMapTrap1 (each is "
                  "used once a level)"}),
    [](const ::testing::TestParamInfo<BreakCase>& info) {
        // Parameterised test names may hold only letters, digits and underscores, so "missing
        // field" becomes missing_field. They must also be unique within the suite: two
        // descriptions that differ only in punctuation would collide.
        std::string name = info.param.what;
        // The loop takes each character by reference to change it in place. The cast is needed
        // because isalnum is undefined for a negative char.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// validate spent time and memory growing with a value it had already reported out of range; a refused
// value is left out of every later check, so one fault gives one message.
TEST(TrackDataValidation, ARefusedValueGivesOneMessageAndNoCheckRunsOnIt) {
    // Each row is a value that its own range or type check refuses but that a later rule would
    // also look at: idTrap at list position 1 must be the high wall, and lootZ is compared with
    // setMapZ. Those later rules must stay silent here. The field is the JSON path without the
    // file name.
    const struct {
        const char* file;
        std::function<void(J&)> change;
        const char* field;
    } cases[] = {
        {"data_game.json", [](J& j) { j["HumanAmount"] = 1000000000; }, "HumanAmount"},
        {"data_game.json", [](J& j) { j["ListTrap"][1][0] = -5; }, "ListTrap[1][0]"},
        {"segments.json", [](J& j) { j["ListMapTrap1"][1]["idTrap"] = "two"; }, "ListMapTrap1[1].idTrap"},
        {"segments.json", [](J& j) { j["ListMapTrap1"][0]["lootZ"] = 1e9; }, "ListMapTrap1[0].lootZ"},
        {"segments.json", [](J& j) { j["track"]["slotsOneRunner"][0] = 1e5; }, "track.slotsOneRunner[0]"},
    };
    for (const auto& c : cases) {
        // All rows share one test, so the trace is what tells which row a failure belongs to.
        SCOPED_TRACE(c.field);
        BrokenDataFolder folder;
        folder.Edit(c.file, c.change);
        const ContentErrors errors = ValidateDataFolder(folder.dir());
        // Exactly one, so both a missed value and a follow-up message fail. It is an ASSERT
        // because first() below needs an entry to read; a failure here also ends the loop before
        // the remaining rows.
        ASSERT_EQ(errors.size(), 1u) << AllMessages(errors);
        EXPECT_EQ(errors.first().field, c.field);
    }
}

// Three faults in two files: a check that stopped at the first bad field, or at the first bad
// file, would lose at least one of them.
TEST(TrackDataValidation, EveryProblemIsReportedAtOnce) {
    BrokenDataFolder folder;
    folder.Edit("data_game.json", [](J& j) {
        j["LootAmount"] = 1;
        j.erase("SpeedTouch");
    });
    // Kind 1 is within the allowed range of 0 to 5, so only a rule about list position 4 can
    // object to it.
    folder.Edit("segments.json", [](J& j) { j["ListMapTrap1"][4]["idTrap"] = 1; });
    const ContentErrors errors = ValidateDataFolder(folder.dir());
    const std::string all = AllMessages(errors);
    // Only the start of each message is compared, up to the value, so the wording of the rules is
    // left to the table above.
    for (const char* expected : {"data_game.json: SpeedTouch = missing", "data_game.json: LootAmount = 1",
                                 "segments.json: ListMapTrap1[4].idTrap = 1"})
        EXPECT_NE(all.find(expected), std::string::npos) << expected << "\ngot:\n" << all;
}


// Nothing to dodge or to catch lies where a runner coming out of a trap is on it before a thumb moves:
// at the shipped ceiling (MaxBaseSpeed 50 with a speed-up running, 70 a second) a quarter of a second is
// 17.5 units past the landing. The high wall's landing in ListMapTrap1[1] is at 33, the water's in
// ListMapTrap2[0] at 44.
struct LandingCase {
    const char* what;
    const char* file;
    std::function<void(nlohmann::json&)> change;
    const char* refused;  // the start of the message; nullptr: the folder is accepted
};

class RoomAfterLanding : public ::testing::TestWithParam<LandingCase> {};

// Checks both sides of the limit with one body: a row either expects a folder without errors or
// names the message that must appear. It validates only and builds no game content.
TEST_P(RoomAfterLanding, HazardsAndPadsLieBeyondTheReactionDistance) {
    const LandingCase& c = GetParam();
    BrokenDataFolder folder;
    folder.Edit(c.file, c.change);
    const ContentErrors errors = ValidateDataFolder(folder.dir());
    const std::string all = AllMessages(errors);
    // The null test has to come first, since searching a string for a null pointer is undefined.
    // An accepted row demands no message at all, whereas a refused row tolerates others, as a
    // higher MaxBaseSpeed may put items of several segments too close at once.
    if (!c.refused)
        EXPECT_TRUE(errors.empty()) << all;
    else
        EXPECT_NE(all.find(c.refused), std::string::npos) << "got:\n" << all;
}

// Builds a hazard or pickup entry. A braced list made up of pairs that start with a string becomes
// a JSON object, here with the keys kind, x and z.
J Item(const char* kind, double x, double z) { return J{{"kind", kind}, {"x", x}, {"z", z}}; }

// The limit itself is accepted: 33 + 17.5 = 50.5 passes, while 48 is only 15 past the landing and
// is refused. At z 3 the banana lies before the landing, so the distance does not apply. In the
// last row 60 x 1.4 = 84 a second gives 84 x 0.25 = 21, and 44 + 21 = 65 refuses the shipped
// hazard at 62, which the usual limit of 61.5 lets through. No name function is passed, so gtest
// numbers these cases from 0 and a row put in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    AcceptedAndRefused, RoomAfterLanding,
    ::testing::Values(
        LandingCase{"banana just at the distance", "segments.json", [](J& s) { s["ListMapTrap1"][1]["hazards"][0]["z"] = 50.5; }, nullptr},
        LandingCase{"banana in the run-up, before the trap", "segments.json", [](J& s) { s["ListMapTrap1"][1]["hazards"].push_back(Item("Banana", 0, 3)); },
                    nullptr},
        LandingCase{"a sword is no pad", "segments.json", [](J& s) { s["ListMapTrap1"][1]["pickups"][0]["z"] = 35; }, nullptr},
        LandingCase{"a bonus spot of coins right past the landing",
                    "segments.json", [](J& s) {
                        // The spot starts 1 past the landing at 44 and still passes, because coins
                        // are the only thing it can hold.
                        s["ListMapTrap2"][0]["bonus"].push_back(J{{"minX", -1}, {"maxX", 1}, {"minZ", 45}, {"maxZ", 47}, {"items", {"Coin"}}});
                    },
                    nullptr},
        LandingCase{"banana just after the high wall", "segments.json", [](J& s) { s["ListMapTrap1"][1]["hazards"][0]["z"] = 48; },
                    "segments.json: ListMapTrap1[1].hazards[0].z = 48: must lie 17.5 or more past exit.landing.z (33) or "
                    "before it: a runner landing at the speed ceiling (MaxBaseSpeed 50 x SpeedUp 1.4 = 70 a second) covers "
                    "17.5 in a reaction time of 0.25 s"},
        LandingCase{"slow-down pad on the landing", "segments.json", [](J& s) { s["ListMapTrap2"][0]["pickups"].push_back(Item("SpeedDown", 0, 44)); },
                    "segments.json: ListMapTrap2[0].pickups[1].z = 44: must lie 17.5 or more past exit.landing.z (44)"},
        LandingCase{"a bonus spot that may hold a pad reaches back to the landing",
                    "segments.json", [](J& s) {
                        // The spot straddles the limit of 44 + 17.5 = 61.5. Its near edge at 52
                        // decides, not its far edge at 66, and one pad among the possible items is
                        // enough to bring the whole spot under the rule.
                        s["ListMapTrap2"][0]["bonus"].push_back(
                            J{{"minX", -1}, {"maxX", 1}, {"minZ", 52}, {"maxZ", 66}, {"items", {"Coin", "SpeedUp"}}});
                    },
                    "segments.json: ListMapTrap2[0].bonus[0].minZ = 52: must lie 17.5 or more past exit.landing.z (44)"},
        LandingCase{"faster runners need more room", "data_game.json", [](J& t) { t["MaxBaseSpeed"] = 60; },
                    "segments.json: ListMapTrap1[0].hazards[0].z = 62: must lie 21 or more past exit.landing.z (44) or "
                    "before it: a runner landing at the speed ceiling (MaxBaseSpeed 60 x SpeedUp 1.4 = 84 a second) covers "
                    "21 in a reaction time of 0.25 s"}));

}  // namespace
}  // namespace vexaroo
