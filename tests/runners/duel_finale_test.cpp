// The boxing duel at the end of a one-runner level, played through the input path of the whole game:
// taps on the duel's button (or the Space key) punch the boss, the boss punches back on its rhythm, the
// force bar stopped by a tap sets the finishing blow that knocks the boss into the finish wall, and the
// level is won; or the player's hearts run out, the runner dies and a revive sets the duel up again.
#include "duel_fixture.hpp"

#include <algorithm>
#include <fstream>
#include <string>

#include "content/boss_prefab.hpp"
#include "economy/data_level.hpp"
#include "economy/ui/force_bar.hpp"
#include "economy/ui/heart_controll.hpp"
#include "economy/ui/tap_controll.hpp"
#include "economy/ui/ui_fail_flash.hpp"
#include "economy/ui/ui_lose.hpp"
#include "engine/anim/animator.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/ui/text.hpp"
#include "game/data_game.hpp"
#include "game/game_controller.hpp"
#include "game/slow_motion.hpp"
#include "runners/character_controll.hpp"
#include "runners/runner_fsm.hpp"
#include "track/boss_controll.hpp"
#include "track/piece_wall.hpp"
#include "track/wall_end_game.hpp"

namespace vexaroo {
namespace {

class DuelFinaleTest : public testing_support::DuelFixture {
protected:

    void Boot(std::uint32_t seed) {
        HostOptions options;
        options.seed = seed;
        Start(options);
        ASSERT_TRUE(FramesUntil([&] { return InLobby(); }));
        ASSERT_EQ(level().numberPlayer, 1) << "the first level is a one-runner level";
        EnsureFinale();
    }

    // A level scene that does not build its own finale yet gets it here, where the scene would put it.
    void EnsureFinale() {
        GameController& l = level();
        if (!l.Boss) {
            BossControll& b = BuildBoss(host->world(), l.FinishParent, l.dataGame);
            b.gameController = l.handleAs<GameController>();
            l.Boss = &b;
        }
        if (!l.wallEndGame) l.wallEndGame = &BuildWallEndGame(host->world(), l.FinishParent);
        Frames(1);
    }


    void TapTheButton() { TapButton(*tap().btnTap); }
    void PressKey(engine::KeyCode key) {
        host->input().Key(key, true);
        Frames(1);
        host->input().Key(key, false);
        Frames(1);
    }
    void PressSpace() { PressKey(engine::KeyCode::Space); }
    int PlayerPunches() const {
        int n = 0;
        for (const auto& e : Events("punch")) n += e.value("by", "") == "player";
        return n;
    }

    bool HasDuelPhase(const std::string& phase) const {
        for (const auto& e : Events("duel"))
            if (e.value("phase", "") == phase) return true;
        return false;
    }
    std::int64_t FrameOfDuelPhase(const std::string& phase) const {
        for (const auto& e : Events("duel"))
            if (e.value("phase", "") == phase) return e["frame"].get<std::int64_t>();
        return -1;
    }
    int BossPunches() const {
        int n = 0;
        for (const auto& e : Events("punch")) n += e.value("by", "") == "boss";
        return n;
    }

    // Taps at a steady pace until the boss's hearts are gone (or the taps run out).
    int TapUntilTheBossIsDown(int maxTaps, bool withKey = false) {
        int taps = 0;
        while (!HasDuelPhase("finish") && taps < maxTaps && RunnerState() == characterState::Boxing) {
            if (withKey && taps % 2 == 1)
                PressSpace();
            else
                TapTheButton();
            ++taps;
            Frames(18);
        }
        return taps;
    }
};

TEST_F(DuelFinaleTest, TapsWinTheDuelAndTheFinishingBlowKnocksTheBossIntoTheWall) {
    Boot(11);
    const int displayBefore = gm().dataLevel().displayLevel;
    RunIntoTheRing();
    // Space and Return punch as the button does; other keys do not.
    PressKey(engine::KeyCode::A);
    EXPECT_EQ(PlayerPunches(), 0);
    PressKey(engine::KeyCode::Return);
    EXPECT_EQ(PlayerPunches(), 1);
    Frames(20);

    const int taps = TapUntilTheBossIsDown(60, true);
    ASSERT_TRUE(HasDuelPhase("finish")) << "after " << taps << " taps";
    const std::int64_t finishAt = FrameOfDuelPhase("finish");
    const int landed = static_cast<int>(Events("boss_hit").size());
    EXPECT_EQ(landed, level().dataGame->HeartBoss / level().dataGame->DamagePlayer)
        << "each landed punch takes its share of the boss's hearts";
    EXPECT_LE(landed, taps + 1);
    EXPECT_EQ(PlayerPunches(), taps + 1) << "every tap, by button or key, threw one punch";
    EXPECT_GT(BossPunches(), 0) << "the boss punched back meanwhile";
    EXPECT_FLOAT_EQ(hearts().BossHeart(), 0);
    EXPECT_GT(hearts().PlayerHeart(), 0);
    EXPECT_FALSE(boss().isBoxingState);

    // "Finish!": the force bar swings, the tap button is away for a second, then comes back.
    EXPECT_EQ(tap().Text->text, "Finish!");
    EXPECT_TRUE(ui().forceBar->gameObject().activeInHierarchy());
    EXPECT_TRUE(ui().forceBar->isMove);
    EXPECT_FALSE(tap().gameObject().activeInHierarchy());
    EXPECT_FALSE(hearts().HeartBoss->activeSelf());
    const auto frame = [&] { return host->world().time().frameCount(); };
    ASSERT_LT(frame() - finishAt, 50);
    Frames(static_cast<int>(finishAt + 55 - frame()));
    EXPECT_FALSE(tap().gameObject().activeInHierarchy()) << "hidden for the first second";
    ASSERT_TRUE(FramesUntil([&] { return tap().gameObject().activeInHierarchy(); }, 10));
    EXPECT_NEAR(static_cast<double>(frame() - finishAt), 60.0, 2.0);
    EXPECT_TRUE(runner().isBonusTime);

    // The win raises the boss's hearts for the next level, never past 3000.
    level().dataGame->HeartBoss = 2950;
    Frames(7);  // the needle moves on a little
    const float needleAt = ui().forceBar->hand->anchoredPosition.x;
    TapTheButton();
    const auto forces = Events("force");
    ASSERT_EQ(forces.size(), 1u);
    const float force = forces[0]["value"].get<float>();
    EXPECT_FALSE(ui().forceBar->isMove) << "the tap stopped the needle";
    // Stopped where the needle was when the finger came down, give or take the frames of the tap.
    EXPECT_NEAR(ui().forceBar->positionLocal, needleAt, std::fabs(ui().forceBar->MaxPosition) * 0.2f);
    Frames(10);
    EXPECT_FLOAT_EQ(ui().forceBar->hand->anchoredPosition.x, ui().forceBar->positionLocal);
    EXPECT_FLOAT_EQ(force, ui().forceBar->GetForce());
    const DataGame& data = *level().dataGame;
    EXPECT_FLOAT_EQ(boss().ForceFinish.z, force * data.ForceX1Finish.z + data.BaseForceFinish.z);
    EXPECT_FLOAT_EQ(boss().ForceFinish.y, data.ForceX1Finish.y + data.BaseForceFinish.y);

    // The finishing punch lands: the boss is knocked away and the level ends as won a second later.
    ASSERT_TRUE(FramesUntil([&] { return HasDuelPhase("won"); }, 30));
    ASSERT_FALSE(Events("boss_knocked").empty());
    EXPECT_TRUE(boss().fallen());
    const std::int64_t wonAt = FrameOfDuelPhase("won");
    ASSERT_TRUE(FramesUntil([&] { return !Events("level_end").empty(); }, 90));
    const auto ends = Events("level_end");
    EXPECT_EQ(ends[0]["result"], "Win");
    EXPECT_NEAR(static_cast<double>(ends[0]["frame"].get<std::int64_t>() - wonAt), 60.0, 2.0);
    EXPECT_EQ(gameState(), static_cast<int>(GameState::END_GAME));
    EXPECT_EQ(gm().dataLevel().displayLevel, displayBefore + 1);
    const std::string saved = host->world().prefs().GetString("DataLevel");
    EXPECT_NE(saved.find("\"displayLevel\":" + std::to_string(displayBefore + 1)), std::string::npos) << saved;
    EXPECT_EQ(level().dataGame->HeartBoss, 3000);

    // The ragdoll flies through the pieces left as triggers and ends against the solid ones.
    const float startZ = boss().transform().position().z;
    Frames(60 * 3);
    WallEndGame& wall = *level().wallEndGame;
    const int n = static_cast<int>(wall.List_WallEndGame.size());
    const int solid = WallEndGame::SolidPieceCount(force);
    int broken = 0;
    for (PieceWall* piece : wall.List_WallEndGame) broken += piece->pieceWallControll->isBrooked;
    EXPECT_EQ(broken, n - solid);
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(wall.List_WallEndGame[static_cast<std::size_t>(i)]->collider->isTrigger, i < n - solid);
    const float hipsZ = boss().Hips->position().z;
    const float firstSolidZ = wall.List_WallEndGame[static_cast<std::size_t>(n - solid)]->transform().position().z;
    EXPECT_GT(hipsZ, startZ + 2);
    EXPECT_LT(hipsZ, firstSolidZ);
    for (engine::Rigidbody* limb : boss().RigidbodiesRagdoll) EXPECT_FALSE(limb->isKinematic);
}

TEST_F(DuelFinaleTest, ALostDuelKillsTheRunnerAndAReviveSetsTheDuelUpAgain) {
    Boot(5);
    RunIntoTheRing();
    const int drawnLook = boss().idHero;
    // No taps: the boss punches until the player's hearts are gone, one punch per beat of its rhythm.
    const int damage = level().dataGame->DamageBoss;
    const int needed = (level().dataGame->HeartPlayer + damage - 1) / damage;  // the last punch may overkill
    const int beat = static_cast<int>(boss().TimeEachHit) + 3;
    ASSERT_TRUE(FramesUntil([&] { return RunnerState() == characterState::Die; }, needed * beat + 60));
    EXPECT_EQ(static_cast<int>(Events("runner_hit").size()), needed);
    EXPECT_TRUE(HasDuelPhase("lost"));
    // Felt as a failure: the red flash, the slow-down and the duel's sting.
    EXPECT_TRUE(host->world().FindObjectOfType<UiFailFlash>()->flashing());
    EXPECT_TRUE(host->world().FindObjectOfType<SlowMotion>()->playing());
    {
        std::ifstream in(std::string(VX_DATA_DIR) + "/sounds.json");
        const std::string sting = nlohmann::json::parse(in)["soundData"]["AudioFail"].value("Duel", "");
        bool stung = false;
        for (const auto& e : Events("sound")) stung = stung || (!sting.empty() && e.value("clip", "") == sting);
        EXPECT_TRUE(stung) << "no sting for the lost duel";
    }
    EXPECT_FLOAT_EQ(hearts().PlayerHeart(), 0);
    EXPECT_FALSE(boss().isBoxingState) << "the boss celebrates";
    EXPECT_TRUE(boss().animator->GetBool("Win"));
    EXPECT_FALSE(tap().gameObject().activeInHierarchy());
    ASSERT_TRUE(FramesUntil([&] { return ui().uiLose->IsShow(); }, 120));

    // The revive of the lose screen, paid with a rewarded video.
    TapButton(*ui().uiLose->btnSkipLevel);
    ASSERT_TRUE(FramesUntil([&] { return InLobby() && !ui().uiLose->IsShow(); }, 60 * 10));
    EXPECT_EQ(RunnerState(), characterState::Idle);
    EXPECT_FALSE(boss().isBoxingState);
    EXPECT_EQ(boss().TimeHit, 0);
    EXPECT_FALSE(boss().animator->GetBool("Win"));
    EXPECT_EQ(boss().idHero, drawnLook) << "the same boss waits";
    EXPECT_FLOAT_EQ(hearts().PlayerHeart(), 1);
    EXPECT_FLOAT_EQ(hearts().BossHeart(), 1);
    EXPECT_FALSE(tap().gameObject().activeInHierarchy());
    const int punchesBefore = BossPunches();
    Frames(200);
    EXPECT_EQ(BossPunches(), punchesBefore) << "no punching before the runner is back in the ring";

    // Back to the finish: a new duel at full hearts, the first tap lands.
    RunIntoTheRing();
    EXPECT_EQ(tap().Text->text, "TAP TAP TAP");
    const auto hitsBefore = Events("boss_hit").size();
    TapTheButton();
    Frames(10);
    EXPECT_EQ(Events("boss_hit").size(), hitsBefore + 1);
    EXPECT_LT(hearts().BossHeart(), 1);
}

// From display level 15 the boss shrugs off punches: no hit reaction and no pause in its punching.
TEST_F(DuelFinaleTest, AboveDisplayLevelFourteenHitsNeitherShowNorPauseTheBoss) {
    struct Case {
        int displayLevel;
        bool reacts;
    } cases[] = {{14, true}, {15, false}};
    for (const Case& c : cases) {
        trace.clear();
        Boot(3);
        gm().dataLevel().displayLevel = c.displayLevel;
        // Sixteen taps' worth of boss hearts, so the boss punches several times before it falls.
        level().dataGame->DamagePlayer = std::min(level().dataGame->DamagePlayer, 50);
        RunIntoTheRing();
        bool sawReaction = false;
        std::vector<std::int64_t> punchFrames;
        std::size_t seen = 0;
        for (int t = 0; t < 16 && !HasDuelPhase("finish"); ++t) {
            TapTheButton();
            for (int f = 0; f < 18; ++f) {
                Frames(1);
                sawReaction = sawReaction || boss().animator->GetBool("Hit") || boss().animator->GetBool("Hit1");
            }
            const auto punches = Events("punch");
            for (; seen < punches.size(); ++seen)
                if (punches[seen].value("by", "") == "boss") punchFrames.push_back(punches[seen]["frame"]);
        }
        ASSERT_GE(punchFrames.size(), 3u) << "display level " << c.displayLevel;
        EXPECT_GE(Events("boss_hit").size(), 10u);
        EXPECT_EQ(sawReaction, c.reacts) << "display level " << c.displayLevel;
        const int every = static_cast<int>(boss().TimeEachHit) + 2;
        bool paused = false;
        for (std::size_t i = 1; i < punchFrames.size(); ++i) paused = paused || punchFrames[i] - punchFrames[i - 1] > every;
        EXPECT_EQ(paused, c.reacts) << "display level " << c.displayLevel;
        Trace::ClearSink();
        host.reset();
    }
}

}  // namespace
}  // namespace vexaroo
