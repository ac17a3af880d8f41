// Which level comes next: scene indices, the weighted phase, the loop phase, fall-backs, backgrounds and
// the difficulty resets, on the game's real scene list under fixed draws.
#include "game_host_fixture.hpp"

#include <deque>

#include "economy/data_level.hpp"
#include "economy/player_data_manager.hpp"
#include "engine/ui/image.hpp"
#include "game/data_game.hpp"
#include "game/game_controller.hpp"
#include "game/template_storage.hpp"
#include "runners/character_controll.hpp"

namespace vexaroo {
namespace {

// Checks which level the game picks next, and what loading one does to its background and
// difficulty, on a game booted to the lobby. SetUp swaps the game's random source for a queue, so
// a test scripts its draws and can tell which branch each one takes. Picks read and rewrite the
// shared rate record (count, last kind, rate), so the order of calls within a test matters.
// Selection tests call the picker directly, while the fallback and difficulty tests go through a
// real level load and wait for the lobby again.
class LevelSelectionTest : public testing_support::GameHostTest {
protected:
    std::deque<int> draws;
    // Counts requests, not scripted values, so a test can prove that a pick used no draw at all.
    int drawsMade = 0;

    // The random source is replaced only once the lobby is up, so draws made while booting neither
    // use up the script nor count.
    void SetUp() override {
        Start();
        ASSERT_TRUE(FramesUntil([&] { return InLobby(); }));
        gm().randomRange = [this](int lo, int hi) {
            ++drawsMade;
            // An unscripted draw gives the lowest value allowed. The upper bound is exclusive, so
            // a scripted value equal to hi fails the test.
            int d = draws.empty() ? lo : draws.front();
            if (!draws.empty()) draws.pop_front();
            EXPECT_TRUE(d >= lo && d < hi) << "scripted draw " << d << " outside [" << lo << ", " << hi << ")";
            return d;
        };
        // The expected rates are worked from this base of 30 and step of 10.
        gm().rate_2Player = 30;
        gm().Number_Add_Rate = 10;
        gm().SetLevel1();
    }
    DataRateLevel& rate() { return *gm().dataRateLevel; }
    void SetMaxLevel(int m) {
        DataLevel record;
        record.level = m;
        gm().playerDataManager->SetDataLevel(record);
        ASSERT_EQ(gm().playerDataManager->GetMaxLevelReached(), m);
    }
    // C: the highest normal level with a scene.
    int C() { return host->world().sceneCountInBuildSettings() - gm().levelStartIndex - 1; }
};

// Normal level 7 gives index 11, an offset of 4, while bonus level 2 is its own index.
TEST_F(LevelSelectionTest, BuildIndexByKind) {
    DataLevel normal;
    normal.level = 7;
    EXPECT_EQ(gm().GetCurrentLevelBuildIndex(normal), 11);
    DataLevel tutorial;
    tutorial.levelType = LevelType::Tutorial;
    EXPECT_EQ(gm().GetCurrentLevelBuildIndex(tutorial), 3);
    DataLevel bonus;
    bonus.levelType = LevelType::Bonus;
    bonus.level = 2;
    EXPECT_EQ(gm().GetCurrentLevelBuildIndex(bonus), 2);
    DataLevel broken;
    // A kind outside the handled ones must throw from both calls rather than end up on some scene.
    broken.levelType = static_cast<LevelType>(7);
    EXPECT_THROW(gm().GetCurrentLevelBuildIndex(broken), std::out_of_range);
    EXPECT_THROW(gm().IncreaseLevel(broken), std::out_of_range);
}

// IncreaseLevel edits the record it is given: the level number restarts at 1 while the display
// number runs on from 4 to 5.
TEST_F(LevelSelectionTest, WinningTheLastTutorialSceneSwitchesToNormalLevelOne) {
    DataLevel tutorial;
    tutorial.levelType = LevelType::Tutorial;
    tutorial.displayLevel = 4;
    tutorial.isKeyCollected = true;
    gm().IncreaseLevel(tutorial);
    EXPECT_EQ(tutorial.levelType, LevelType::NormalLevel);
    EXPECT_EQ(tutorial.level, 1);
    EXPECT_EQ(tutorial.displayLevel, 5);
    EXPECT_FALSE(tutorial.isKeyCollected);
}

// M, the highest level reached, stays 1 through all these picks, so each weighted result reads as
// an offset from it.
TEST_F(LevelSelectionTest, WeightedPhaseFollowsTheRateTable) {
    SetMaxLevel(1);
    // Count 1: the first pick is always the two-runner level M + 2, without a draw.
    EXPECT_EQ(gm().GetNextNormalLevel(), 3);
    EXPECT_EQ(drawsMade, 0);
    EXPECT_TRUE(rate().isLevel_2Player);
    EXPECT_EQ(rate().CountLevelBeforeLoop, 2);

    // d >= r after a two-runner pick: M + 1, rate back to the base.
    rate().rateRamdomLevel_2Player = 55;
    // The draw equals the rate on purpose: 55 < 55 is false, which pins the comparison as strict.
    draws = {55};
    EXPECT_EQ(gm().GetNextNormalLevel(), 2);
    EXPECT_FALSE(rate().isLevel_2Player);
    EXPECT_EQ(rate().rateRamdomLevel_2Player, 30);
    EXPECT_EQ(rate().CountLevelBeforeLoop, 3);

    // d < r after a one-runner pick: M + 3, rate back to the base.
    draws = {0};
    EXPECT_EQ(gm().GetNextNormalLevel(), 4);
    EXPECT_TRUE(rate().isLevel_2Player);
    EXPECT_EQ(rate().CountLevelBeforeLoop, 4);

    // Three picks made: only the loop decides from here (first or second loop level).
    draws = {99};
    // The rate is back at 30, so 99 misses it and gives the first loop level; the 0 after it hits
    // and gives the second.
    EXPECT_EQ(gm().GetNextNormalLevel(), gm().loopLevelMin);
    draws = {0};
    EXPECT_EQ(gm().GetNextNormalLevel(), gm().loopLevelMin + 1);
    EXPECT_EQ(rate().CountLevelBeforeLoop, 4) << "the loop phase does not count";
}

TEST_F(LevelSelectionTest, RateOfHundredAlwaysAndZeroNeverPicksTwoRunner) {
    SetMaxLevel(2);
    // A count of 2 is past the first pick, which takes no draw, and still short of 4, where the
    // loop takes over.
    rate().CountLevelBeforeLoop = 2;
    rate().isLevel_2Player = true;
    rate().rateRamdomLevel_2Player = 100;
    draws = {99};
    EXPECT_EQ(gm().GetNextNormalLevel(), 4) << "d < r after two-runner: M + 2";
    EXPECT_EQ(rate().rateRamdomLevel_2Player, 90);

    SetMaxLevel(2);
    rate().CountLevelBeforeLoop = 2;
    // The pick above changed the record, so every field is set again. A draw of 0 is the lowest
    // there is and still not below a rate of 0.
    rate().isLevel_2Player = false;
    rate().rateRamdomLevel_2Player = 0;
    draws = {0};
    EXPECT_EQ(gm().GetNextNormalLevel(), 4) << "d >= r after one-runner: M + 2";
    EXPECT_EQ(rate().rateRamdomLevel_2Player, 10);
}

TEST_F(LevelSelectionTest, BoundNotMetFallsToTheLoopWithTheRateAlreadyChanged) {
    // With M = C - 2, M + 3 is C + 1, one past the last scene. The bound fails although this row's
    // own pick, M + 2, would be C and has a scene.
    SetMaxLevel(C() - 2);  // M + 3 > C
    rate().CountLevelBeforeLoop = 2;
    rate().isLevel_2Player = true;
    rate().rateRamdomLevel_2Player = 50;
    // Each phase makes its own draw. Were the 10 used again, it would be below the lowered rate of
    // 40 and give the second loop level instead.
    draws = {10, 99};  // weighted: d < r (bound fails); loop: d >= r
    EXPECT_EQ(gm().GetNextNormalLevel(), gm().loopLevelMin);
    // Weighted row: 50 - 10 = 40 without touching flag or count; loop row (two-runner last): base.
    EXPECT_EQ(rate().CountLevelBeforeLoop, 2);
    EXPECT_EQ(rate().rateRamdomLevel_2Player, 30);
    EXPECT_FALSE(rate().isLevel_2Player);
}

TEST_F(LevelSelectionTest, LoopPhaseOnlyEverGivesTheFirstTwoLoopLevels) {
    SetMaxLevel(1);
    rate().CountLevelBeforeLoop = 4;
    // The record carries over from one draw to the next, so the rate and last kind vary as well;
    // 29 and 30 sit on either side of the base rate.
    for (int d : {0, 10, 29, 30, 50, 99, 5, 77}) {
        draws = {d};
        const int level = gm().GetNextNormalLevel();
        EXPECT_TRUE(level == 5 || level == 6) << level;
    }
    EXPECT_EQ(gm().loopLevels.front(), 5);
    EXPECT_EQ(gm().loopLevels.back(), C());
}

TEST_F(LevelSelectionTest, LevelWithoutASceneFallsBackToOneOfTheLastTwo) {
    const int count = host->world().sceneCountInBuildSettings();
    for (int draw : {0, 1}) {
        gm().dataLevel().level = 40;  // far beyond the list
        draws = {draw};
        // Cleared on each pass, so the single loading event found below belongs to this load.
        trace.clear();
        gm().LoadLevel();
        const auto loading = Events("level_loading");
        ASSERT_EQ(loading.size(), 1u);
        EXPECT_EQ(loading[0]["buildIndex"], draw == 0 ? count - 1 : count - 2);
        ASSERT_TRUE(FramesUntil([&] { return InLobby(); }));
        EXPECT_EQ(host->world().sceneCount(), 2) << "the previous level was unloaded";
    }
}

TEST_F(LevelSelectionTest, BackgroundFollowsTheDisplayLevel) {
    auto* storage = TemplateStorage::Instance();
    ASSERT_NE(storage, nullptr);
    // The pairs fit the remainder of the display level by four: 6 gives 2, 8 gives 0, 5 gives 1.
    for (auto [display, picture] : {std::pair{6, 2}, {8, 0}, {5, 1}}) {
        gm().dataLevel().displayLevel = display;
        gm().Init_BG_Image();
        EXPECT_EQ(gm().BG_Game->sprite, storage->BG[static_cast<std::size_t>(picture)]) << display;
    }
    // The display level is still 5, which alone would give picture 1, so picture 3 shows that the
    // fixed id wins.
    gm().isDieuChinhBG = true;
    gm().idBG = 3;
    gm().Init_BG_Image();
    EXPECT_EQ(gm().BG_Game->sprite, storage->BG[3]);
}

// Each level's difficulty comes from its display level, whatever the run before left in the tuning; the
// first display level also starts the boss's hearts and the rate record again.
TEST_F(LevelSelectionTest, DifficultyFollowsTheDisplayLevelAndTheFirstStartsTheRunAgain) {
    // This reference is kept across the loads below, so it relies on the tuning object outliving
    // the level it was taken from.
    DataGame& tuning = *gm().CurrentLevelManager()->dataGame;
    tuning.atStart = {25, 30, 10, 80, 1000};
    tuning.SpeedGrowth = 1;
    tuning.MaxBaseSpeed = 50;
    tuning.MaxSpeedHero = 55;
    tuning.BotNguGrowth = 2;
    tuning.MaxSpaceToBotNgu = 60;
    tuning.TimeBossHitSteps = {{10, 65}, {20, 55}};
    struct Case {
        int display;
        float timeBossHit, baseSpeed, speedHero, botLead;
        bool fullReset;
    };
    // Growth counts from display level 1: at 10, speed is 25 + 9 = 34 and bot lead 10 + 9 * 2 =
    // 28. At 40 the speed would be 64 and is capped at 50. The hit time comes from the last step
    // reached, so 15 still uses the step at 10.
    for (const Case& c : {Case{10, 65, 34, 39, 28, false}, Case{20, 55, 44, 49, 48, false},
                          Case{15, 65, 39, 44, 38, false}, Case{40, 55, 50, 55, 60, false}, Case{1, 80, 25, 30, 10, true}}) {
        // Leftovers of an earlier run, planted before each load: a load that added to them instead
        // of working from the start values would miss the expected numbers.
        tuning.BaseSpeed = 40;
        tuning.speedHero = 45;
        tuning.HeartBoss = 2500;
        tuning.SpaceToBotNgu = 20;
        tuning.TimeBossHit = 10;
        rate().CountLevelBeforeLoop = 4;
        gm().dataLevel().displayLevel = c.display;
        // The level number stays 2 in every case, so only the display level can account for the
        // differences.
        gm().dataLevel().level = 2;
        gm().LoadLevel();
        ASSERT_TRUE(FramesUntil([&] { return InLobby(); }));
        EXPECT_EQ(tuning.TimeBossHit, c.timeBossHit) << c.display;
        EXPECT_EQ(tuning.BaseSpeed, c.baseSpeed) << c.display;
        EXPECT_EQ(tuning.speedHero, c.speedHero) << c.display;
        EXPECT_EQ(tuning.SpaceToBotNgu, c.botLead) << c.display;
        EXPECT_EQ(gm().CurrentLevelManager()->Player()->Speed, c.baseSpeed) << "the runner starts at it";
        EXPECT_EQ(tuning.HeartBoss, c.fullReset ? 1000 : 2500);
        EXPECT_EQ(rate().CountLevelBeforeLoop, c.fullReset ? 1 : 4) << "the rate record resets with level 1";
    }
}

}  // namespace
}  // namespace vexaroo
