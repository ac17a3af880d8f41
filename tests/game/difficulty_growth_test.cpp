// What a won level does to the shared tuning, and where the first display level starts it again.
#include <gtest/gtest.h>

#include "game/data_game.hpp"

namespace vexaroo {
namespace {

TEST(DifficultyGrowth, SpeedsGrowByTheDataUpToTheirCeilings) {
    struct Case {
        const char* name;
        float growth, maxBase, maxHero, base, hero;  // tuning, then the speeds before the win
        float wantBase, wantHero;
    };
    for (const Case& c : {
             Case{"no ceiling: one a win", 1, 200, 200, 25, 30, 26, 31},
             Case{"the step stops at the ceiling", 1.5f, 40, 45, 39.5f, 44, 40, 45},
             Case{"at the ceiling it stays", 1, 40, 45, 40, 45, 40, 45},
             Case{"a ceiling under the speed never slows it", 1, 20, 20, 25, 30, 25, 30},
             Case{"no growth", 0, 200, 200, 25, 30, 25, 30},
         }) {
        DataGame d;
        d.SpeedGrowth = c.growth;
        d.MaxBaseSpeed = c.maxBase;
        d.MaxSpeedHero = c.maxHero;
        d.BaseSpeed = c.base;
        d.speedHero = c.hero;
        GrowAfterWin(d, true);
        EXPECT_FLOAT_EQ(d.BaseSpeed, c.wantBase) << c.name;
        EXPECT_FLOAT_EQ(d.speedHero, c.wantHero) << c.name;
    }
}

TEST(DifficultyGrowth, BotErrsLaterByItsGrowthAndOnlyADuelFeedsTheBoss) {
    DataGame d;
    d.SpaceToBotNgu = 10;
    d.BotNguGrowth = 2.5f;
    d.HeartBoss = 2950;
    GrowAfterWin(d, false);  // a race against the bot: no boss
    EXPECT_FLOAT_EQ(d.SpaceToBotNgu, 12.5f);
    EXPECT_EQ(d.HeartBoss, 2950);
    GrowAfterWin(d, true);
    EXPECT_EQ(d.HeartBoss, 3000) << "capped";
}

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
    // Without the growth fields a win adds one to every speed and to the bot's lead, as it always did.
    EXPECT_FLOAT_EQ(d.SpeedGrowth, 1);
    EXPECT_FLOAT_EQ(d.BotNguGrowth, 1);
    EXPECT_FLOAT_EQ(d.MaxBaseSpeed, 200);
    EXPECT_FLOAT_EQ(d.MaxSpeedHero, 200);
}

}  // namespace
}  // namespace vexaroo
