// How hard a display level plays, from the designer data: the speeds, the bot's lead and the boss's punch
// rhythm by display level, the boss's hearts by won duels, and the data rules the reader holds them to.
#include <gtest/gtest.h>

#include "foundation/json_fields.hpp"
#include "game/data_game.hpp"

namespace vexaroo {
namespace {

// Each row expects the starting value plus growth times the display levels after the first, cut at
// the ceiling but never below the start. At display level 30 with growth 1.5 the base speed would
// be 25 + 1.5 * 29 = 68.5, so the ceiling of 40 decides.
TEST(DifficultyGrowth, SpeedsAndTheBotsLeadGrowWithTheDisplayLevelUpToTheirCeilings) {
    struct Case {
        const char* name;
        // One growth rate drives both speeds, while the bot's lead has its own rate and ceiling.
        float growth, maxBase, maxHero, botGrowth, maxBot;  // the growth in the data
        int display;
        float wantBase, wantHero, wantBot;
    };
    // Starting values: BaseSpeed 25, speedHero 30, SpaceToBotNgu 10.
    for (const Case& c : {
             Case{"the first display level plays the starting values", 1, 200, 200, 1, 1000, 1, 25, 30, 10},
             Case{"one a level, no ceiling", 1, 200, 200, 1, 1000, 11, 35, 40, 20},
             Case{"the growth stops at the ceilings", 1.5f, 40, 45, 3, 40, 30, 40, 45, 40},
             Case{"a ceiling under the start never slows it", 1, 20, 20, 1, 5, 30, 25, 30, 10},
             Case{"no growth", 0, 200, 200, 0, 1000, 50, 25, 30, 10},
             Case{"a display level below 1 plays as the first", 1, 200, 200, 1, 1000, -3, 25, 30, 10},
         }) {
        DataGame d;
        // Filled by position: the first three are the base speed, the hero's speed and the bot's
        // lead that the rows below count from.
        d.atStart = {25, 30, 10, 80, 1000};
        d.SpeedGrowth = c.growth;
        d.MaxBaseSpeed = c.maxBase;
        d.MaxSpeedHero = c.maxHero;
        d.BotNguGrowth = c.botGrowth;
        d.MaxSpaceToBotNgu = c.maxBot;
        // No row expects 99, so a field that DifficultyAt skipped, or grew from its current value
        // instead of from atStart, fails here.
        d.BaseSpeed = d.speedHero = d.SpaceToBotNgu = 99;  // whatever the run before left
        DifficultyAt(d, c.display);
        EXPECT_FLOAT_EQ(d.BaseSpeed, c.wantBase) << c.name;
        EXPECT_FLOAT_EQ(d.speedHero, c.wantHero) << c.name;
        EXPECT_FLOAT_EQ(d.SpaceToBotNgu, c.wantBot) << c.name;
    }
}

// Each step pairs the display level it begins at with its frames. The pairs below sit on both
// sides of every boundary: 9 still has the starting 80, 10 already has 65.
TEST(DifficultyGrowth, TheBossPunchesAtTheRhythmOfTheLastStepReached) {
    DataGame d;
    d.atStart.TimeBossHit = 80;
    d.TimeBossHitSteps = {{10, 65}, {20, 55}};
    for (auto [display, frames] : {std::pair{1, 80.0f}, {9, 80.0f}, {10, 65.0f}, {19, 65.0f}, {20, 55.0f}, {90, 55.0f}}) {
        // Reset on every turn, because neighbours such as 10 and 19 expect the same rhythm and a
        // leftover value would otherwise pass.
        d.TimeBossHit = 1;
        DifficultyAt(d, display);
        EXPECT_FLOAT_EQ(d.TimeBossHit, frames) << "display level " << display;
    }
    // The loop left TimeBossHit at 55, so getting 80 back shows that the rhythm is taken from
    // atStart again.
    d.TimeBossHitSteps.clear();
    DifficultyAt(d, 40);
    EXPECT_FLOAT_EQ(d.TimeBossHit, 80) << "no steps: the starting rhythm throughout";
}

// MaxTrapsAt returns the cap of the last step reached. Where no step applies it returns a number
// too large to limit a track; the test asks only that it is above 100, not for an exact value.
TEST(DifficultyGrowth, TracksLengthenByTheStepsOfTheData) {
    DataGame d;
    EXPECT_GT(MaxTrapsAt(d, 1), 100) << "no steps: the level's own count stands";
    d.MaxTrapsSteps = {{1, 1}, {11, 2}, {21, 3}};
    for (auto [display, traps] : {std::pair{1, 1}, {10, 1}, {11, 2}, {20, 2}, {21, 3}, {200, 3}})
        EXPECT_EQ(MaxTrapsAt(d, display), traps) << "display level " << display;
    // With the first step at 5, display level 4 has steps in the data but none reached, which must
    // behave like having no steps.
    d.MaxTrapsSteps = {{5, 2}};
    EXPECT_GT(MaxTrapsAt(d, 4), 100) << "before the first step: no cap";
}

// Starting 50 below the limit makes the first won duel land exactly on 3000, so a win has to add
// at least 50. The second win shows that the value stays there once reached.
TEST(DifficultyGrowth, OnlyAWonDuelFeedsTheBossUpToThreeThousand) {
    DataGame d;
    d.HeartBoss = 2950;
    GrowAfterWin(d, false);  // a race against the bot: no boss
    EXPECT_EQ(d.HeartBoss, 2950);
    GrowAfterWin(d, true);
    EXPECT_EQ(d.HeartBoss, 3000) << "capped";
    GrowAfterWin(d, true);
    EXPECT_EQ(d.HeartBoss, 3000);
}

// Only five fields are given, so the growth rates, ceilings and boss steps checked further down
// come from the defaults.
TEST(DifficultyGrowth, ReadingKeepsTheStartingValuesAndLeavesOutGrowthAsBefore) {
    DataGame d;
    from_json(nlohmann::json{{"BaseSpeed", 22}, {"speedHero", 27}, {"SpaceToBotNgu", 15}, {"HeartBoss", 900},
                             {"TimeBossHit", 70}},
              d);
    EXPECT_FLOAT_EQ(d.atStart.BaseSpeed, 22);
    EXPECT_FLOAT_EQ(d.atStart.speedHero, 27);
    EXPECT_FLOAT_EQ(d.atStart.SpaceToBotNgu, 15);
    EXPECT_EQ(d.atStart.HeartBoss, 900);
    EXPECT_FLOAT_EQ(d.atStart.TimeBossHit, 70);
    // Without the growth fields a level adds one to every speed and to the bot's lead, as it always did,
    // and the boss speeds up at display levels 10 and 20.
    EXPECT_FLOAT_EQ(d.SpeedGrowth, 1);
    EXPECT_FLOAT_EQ(d.BotNguGrowth, 1);
    EXPECT_FLOAT_EQ(d.MaxBaseSpeed, 200);
    EXPECT_FLOAT_EQ(d.MaxSpeedHero, 200);
    // An assertion rather than an expectation, since indexing a shorter vector below would be
    // undefined.
    ASSERT_EQ(d.TimeBossHitSteps.size(), 2u);
    EXPECT_EQ(d.TimeBossHitSteps[0].fromDisplayLevel, 10);
    EXPECT_FLOAT_EQ(d.TimeBossHitSteps[0].value, 65);
    EXPECT_EQ(d.TimeBossHitSteps[1].fromDisplayLevel, 20);
    EXPECT_FLOAT_EQ(d.TimeBossHitSteps[1].value, 55);
}

// The curve's fields are checked where they are read: a bad one is named, and the record keeps its value.
TEST(DifficultyGrowth, TheCurvesDataRules) {
    struct Case {
        const char* name;
        nlohmann::json fields;
        // The path of the expected fault: the first index is the step, the second is 0 for its
        // display level or 1 for its value. A malformed pair is named by the step alone.
        const char* faultField;  // nullptr: accepted
    };
    nlohmann::json base;
    to_json(base, DataGame{});  // every field, as the record holds them: BaseSpeed 25, speedHero 30, lead 10
    for (const Case& c : {
             // In nlohmann's braces a list of pairs that each begin with a string becomes an
             // object and other lists become arrays, so the outer braces hold fields and the inner
             // ones steps. An empty list has to be spelled json::array().
             Case{"steps in rising display levels", {{"TimeBossHitSteps", {{5, 70}, {12, 60}}}}, nullptr},
             Case{"no steps at all", {{"TimeBossHitSteps", nlohmann::json::array()}}, nullptr},
             Case{"a step not above the one before", {{"TimeBossHitSteps", {{12, 70}, {12, 60}}}}, "TimeBossHitSteps[1][0]"},
             Case{"a step at the first display level", {{"TimeBossHitSteps", {{1, 70}}}}, "TimeBossHitSteps[0][0]"},
             Case{"a step of no frames", {{"TimeBossHitSteps", {{4, 0}}}}, "TimeBossHitSteps[0][1]"},
             Case{"a step that is not a pair", {{"TimeBossHitSteps", {{4, 60, 1}}}}, "TimeBossHitSteps[0]"},
             Case{"track lengths from the first display level", {{"MaxTrapsSteps", {{1, 1}, {11, 2}}}}, nullptr},
             Case{"a track of no traps", {{"MaxTrapsSteps", {{1, 0}}}}, "MaxTrapsSteps[0][1]"},
             Case{"track lengths out of order", {{"MaxTrapsSteps", {{5, 2}, {3, 3}}}}, "MaxTrapsSteps[1][0]"},
             Case{"a speed ceiling under the starting speed", {{"MaxBaseSpeed", 20}}, "MaxBaseSpeed"},
             Case{"a hero speed ceiling under its start", {{"MaxSpeedHero", 29}}, "MaxSpeedHero"},
             Case{"a lead ceiling under the starting lead", {{"MaxSpaceToBotNgu", 9}}, "MaxSpaceToBotNgu"},
             Case{"ceilings at the start", {{"MaxBaseSpeed", 25}, {"MaxSpeedHero", 30}, {"MaxSpaceToBotNgu", 10}}, nullptr},
         }) {
        nlohmann::json j = base;
        // Only the row's fields are replaced, so a lone ceiling is judged against the starting
        // values in base: 20 is refused under 25, while a ceiling equal to its start is accepted.
        j.update(c.fields);
        DataGame d;
        // One step instead of the default two, so the check at the end can tell a kept list from a
        // default or half-read one.
        d.TimeBossHitSteps = {{10, 65}};
        DataFaults faults;
        JsonFields read("data_game.json", faults);
        ReadDataGame(j, d, read, Need::Optional);
        if (!c.faultField) {
            EXPECT_TRUE(faults.empty()) << c.name << ": " << (faults.empty() ? "" : faults.first().field);
            continue;
        }
        // Exactly one fault is expected for a bad field. The assertion also ends the test before
        // first() is called on an empty list.
        ASSERT_EQ(faults.size(), 1u) << c.name;
        EXPECT_EQ(faults.first().field, c.faultField) << c.name;
        // A refused list must not be applied in part: in the row with {12, 70} and {12, 60} the
        // first step is valid, yet the record still holds {10, 65}.
        if (c.fields.contains("TimeBossHitSteps") && !c.fields.contains("MaxTrapsSteps")) {
            ASSERT_EQ(d.TimeBossHitSteps.size(), 1u) << c.name << ": the steps before stand";
            EXPECT_EQ(d.TimeBossHitSteps[0].fromDisplayLevel, 10);
        }
    }
}

}  // namespace
}  // namespace vexaroo
