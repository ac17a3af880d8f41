// A game started again plays the saved level as fast as the run that reached it: the difficulty follows
// the saved display level, not what the last session grew in memory.
#include "game_host_fixture.hpp"

#include <cstdlib>
#include <filesystem>

#include "economy/data_level.hpp"
#include "economy/player_data_manager.hpp"
#include "game/data_game.hpp"
#include "game/game_controller.hpp"
#include "runners/character_controll.hpp"

namespace vexaroo {
namespace {

class DifficultyRestartTest : public testing_support::GameHostTest {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/vx-difficulty-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        GameHostTest::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void Boot() {
        HostOptions options;
        options.dataDir = dir_.string();
        Start(options);
        ASSERT_TRUE(FramesUntil([&] { return InLobby(); }));
    }
    struct Pace {
        float base, hero, botLead, bossRhythm, runner;
    };
    Pace Now() {
        const DataGame& d = *gm().CurrentLevelManager()->dataGame;
        return {d.BaseSpeed, d.speedHero, d.SpaceToBotNgu, d.TimeBossHit, gm().CurrentLevelManager()->Player()->Speed};
    }
    std::filesystem::path dir_;
};

TEST_F(DifficultyRestartTest, ARestartKeepsTheSpeedOfTheSavedLevel) {
    Boot();
    const Pace first = Now();
    // The run reaches display level 24 and saves it, as won levels do.
    DataLevel record = gm().dataLevel();
    record.displayLevel = 24;
    gm().playerDataManager->SetDataLevel(record);
    gm().dataLevel() = record;
    gm().LoadLevel();
    ASSERT_TRUE(FramesUntil([&] { return InLobby(); }));
    const Pace reached = Now();
    EXPECT_GT(reached.base, first.base) << "the shipped data makes later levels faster";
    EXPECT_GT(reached.runner, first.runner);

    host.reset();
    Boot();
    ASSERT_EQ(gm().dataLevel().displayLevel, 24);
    const Pace again = Now();
    EXPECT_FLOAT_EQ(again.base, reached.base);
    EXPECT_FLOAT_EQ(again.hero, reached.hero);
    EXPECT_FLOAT_EQ(again.runner, reached.runner);
    EXPECT_FLOAT_EQ(again.botLead, reached.botLead);
    EXPECT_FLOAT_EQ(again.bossRhythm, reached.bossRhythm);
}

}  // namespace
}  // namespace vexaroo
