// The duel's difficulty curve with the shipped tuning: a thumb tapping at a human rate must beat the boss
// at every stage of the game, up to the strongest boss there is (the hearts' cap with the fastest rhythm),
// and each stage must cost it more of its own hearts than the one before.
#include "duel_fixture.hpp"

#include <cmath>
#include <string>

#include "economy/data_level.hpp"
#include "economy/ui/heart_controll.hpp"
#include "economy/ui/tap_controll.hpp"
#include "game/data_game.hpp"
#include "game/game_controller.hpp"
#include "runners/character_controll.hpp"
#include "runners/runner_fsm.hpp"
#include "track/boss_controll.hpp"
#include "track/wall_end_game.hpp"

namespace vexaroo {
namespace {

// The strongest boss: the hearts stop growing here, and from display level 20 on it punches fastest.
constexpr int kHeartBossCap = 3000;
constexpr float kFastestRhythm = 55;

class DuelBalanceTest : public testing_support::DuelFixture {
protected:

    void Boot() {
        HostOptions options;
        options.seed = 7;
        Start(options);
        ASSERT_TRUE(FramesUntil([&] { return InLobby(); }));
        ASSERT_EQ(level().numberPlayer, 1);
        // A one-runner level scene builds its finale: the boss and the wall.
        ASSERT_NE(level().Boss, nullptr);
        ASSERT_NE(level().wallEndGame, nullptr);
    }

    // The stage of the game: what a run of wins has made of the tuning by then.
    void SetStage(int displayLevel, int heartBoss, float timeBossHit) {
        gm().dataLevel().displayLevel = displayLevel;
        level().dataGame->HeartBoss = heartBoss;
        level().dataGame->TimeBossHit = timeBossHit;
        boss().Init();
    }

    bool HasDuelPhase(const std::string& phase) const {
        for (const auto& e : Events("duel"))
            if (e.value("phase", "") == phase) return true;
        return false;
    }

    // Taps the duel's button at a steady rate until one side is down; returns the frames it took.
    int TapUntilOneIsDown(float tapsPerSecond, int maxFrames) {
        auto* rect = tap().btnTap->gameObject().GetComponent<engine::RectTransform>();
        const engine::Vector2 at = rect->ComputeRect().center();
        double nextTap = 0;
        int frame = 0;
        for (; frame < maxFrames && RunnerState() == characterState::Boxing && !HasDuelPhase("finish"); ++frame) {
            if (frame >= nextTap) {
                host->input().Tap(at);
                nextTap += 60.0 / tapsPerSecond;
            }
            Frames(1);
        }
        return frame;
    }
};

// Every win adds 100 to the boss's hearts: each of those bosses must go down after exactly its hearts over
// the damage of a punch, however long the bar has been nibbled at; likewise the player's bar.
TEST_F(DuelBalanceTest, ABarEmptiesAfterItsHitPointsOverTheDamageOfAHit) {
    Boot();
    const DataGame& data = *level().dataGame;
    const int playerHits = (data.HeartPlayer + data.DamageBoss - 1) / data.DamageBoss;
    for (int heartBoss = 1000; heartBoss <= kHeartBossCap; heartBoss += 100) {
        hearts().Show(true);
        int punches = 0, hits = 0;
        for (; hearts().BossHeart() > 0 && punches < 1000; ++punches)
            hearts().TrumauBoss(static_cast<float>(data.DamagePlayer), static_cast<float>(heartBoss));
        for (; hearts().PlayerHeart() > 0 && hits < 1000; ++hits)
            hearts().TrumauPlayer(static_cast<float>(data.DamageBoss), static_cast<float>(data.HeartPlayer));
        EXPECT_EQ(punches, (heartBoss + data.DamagePlayer - 1) / data.DamagePlayer) << "HeartBoss " << heartBoss;
        EXPECT_EQ(hits, playerHits);
    }
}

TEST_F(DuelBalanceTest, AHumanTapRateBeatsEveryBossAndEachStageCostsMoreHearts) {
    struct Stage {
        const char* name;
        int displayLevel;
        int heartBoss;
        float timeBossHit;
    } stages[] = {
        {"first level", 1, 1000, 80},
        {"last level with hit reactions", 14, 2300, 65},
        {"cap", 25, kHeartBossCap, kFastestRhythm},
    };
    for (float rate : {6.0f, 8.0f}) {
        float heartsLeftBefore = 1.0f + 1e-3f;
        for (const Stage& s : stages) {
            trace.clear();
            Boot();
            SetStage(s.displayLevel, s.heartBoss, s.timeBossHit);
            RunIntoTheRing();
            const int frames = TapUntilOneIsDown(rate, 60 * 60);
            const std::string at = std::string(s.name) + " at " + std::to_string(rate) + " taps/s";
            ASSERT_TRUE(HasDuelPhase("finish")) << at << ": the boss is still up after " << frames << " frames";
            const float left = hearts().PlayerHeart();
            // Not by a whisker: a tap rate a little off the pace, or an unlucky rhythm, must not lose it.
            EXPECT_GE(left, 0.2f) << at;
            EXPECT_LT(left, heartsLeftBefore) << at << ": no harder than the stage before";
            // A casual duel, not an endurance test.
            EXPECT_LE(frames, 60 * 30) << at;
            heartsLeftBefore = left;
            Trace::ClearSink();
            host.reset();
        }
    }
}

}  // namespace
}  // namespace vexaroo
