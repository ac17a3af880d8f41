// The boss on its own and with its finish wall: the frame rhythm of its punches, its looks, and the
// knock-out flight into the wall, whose solid pieces follow the force of the blow.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "../foundation/alloc_counter.hpp"
#include "content/boss_prefab.hpp"
#include "economy/ui/force_bar.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/data_game.hpp"
#include "game/game_controller.hpp"
#include "runners/character_duel.hpp"
#include "track/boss_controll.hpp"
#include "track/fragment_flight.hpp"
#include "track/piece_wall.hpp"
#include "track/wall_end_game.hpp"

namespace vexaroo {
namespace {

// A fixed step of one sixtieth of a second, so 60 frames are one second and the frame counts below
// are exact.
constexpr float kFrame = 1.0f / 60.0f;

// Builds the least a boss needs: a level with its tuning data and a finish with a floor. Tests add
// a boss or a wall under finish and step the world by hand.
class BossFinaleTest : public ::testing::Test {
protected:
    engine::World world;
    // The controller holds a pointer to this object, so a test changes the tuning by writing to it
    // directly.
    DataGame data;
    // This object and finish belong to the world; the fixture merely points at them.
    GameController* level = nullptr;
    engine::Transform* finish = nullptr;

    BossFinaleTest() {
        engine::GameObject& root = world.CreateObject("GameController");
        level = &root.AddComponent<GameController>();
        level->dataGame = &data;
        engine::GameObject& f = world.CreateObject("Finish", &root.transform());
        finish = &f.transform();
        engine::GameObject& ground = world.CreateObject(kFinishGroundName, finish);
        // Centred half a unit down and 1 high, the floor has its top at height 0. It reaches from
        // -6 to 6 across and from 0 to 40 along z.
        ground.transform().setLocalPosition({0, -0.5f, 20});
        ground.transform().setLocalScale({12, 1, 40});
        ground.AddComponent<engine::BoxCollider>();
        world.CreateObject("PositionWin", finish).transform().setLocalPosition({0, 0, 12});
    }

    // Builds a boss and links it with the level in both directions. A later call redirects
    // level->Boss, so tests that loop destroy the previous boss first.
    BossControll& Boss() {
        BossControll& boss = BuildBoss(world, finish, &data);
        boss.gameController = level->handleAs<GameController>();
        level->Boss = &boss;
        return boss;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }

    // The frames (from the start of boxing) at which the boss threw its punches.
    std::vector<int> PunchFrames(BossControll& boss, int frames) {
        std::vector<int> at;
        // Boxing stays switched on when the function returns, so a caller that wants it to end
        // must clear the flag.
        boss.isBoxingState = true;
        // Starting from the current total leaves out punches thrown before this call.
        int thrown = boss.punchesThrown();
        for (int i = 1; i <= frames; ++i) {
            world.Step(kFrame);
            // A change in the total marks the frame; i starts at 1, so a punch in the first frame
            // is recorded as 1.
            if (boss.punchesThrown() != thrown) at.push_back(i);
            thrown = boss.punchesThrown();
        }
        return at;
    }
};

TEST_F(BossFinaleTest, PunchesOnACountOfFramesSetByTheTuning) {
    // The count skips the frame right after a punch (the punch is still being thrown), so with 80 the
    // boss punches on every 81st counted frame: 82 frames apart.
    for (float timeBossHit : {80.0f, 65.0f, 55.0f}) {
        data.TimeBossHit = timeBossHit;
        BossControll& boss = Boss();
        // One frame passes before boxing begins, so the boss's own start-up is not part of the
        // count.
        Frames(1);
        const int every = static_cast<int>(timeBossHit) + 1;
        // Long enough for four punches and too short for a fifth. With 80 it runs 81 * 4 + 10 =
        // 334 frames: punches come at 81, 163, 245 and 327, and the next would be at 409.
        const std::vector<int> at = PunchFrames(boss, every * 4 + 10);
        ASSERT_EQ(at.size(), 4u) << "TimeBossHit " << timeBossHit;
        EXPECT_EQ(at[0], every);
        for (std::size_t i = 1; i < at.size(); ++i) EXPECT_EQ(at[i] - at[i - 1], every + 1);
        boss.isBoxingState = false;
        // The old boss is removed, and a frame run, before the next tuning value is tried.
        world.Destroy(boss.gameObject());
        Frames(1);
    }
}

TEST_F(BossFinaleTest, APausedGameHoldsTheCountTowardsThePunch) {
    data.TimeBossHit = 30;
    BossControll& boss = Boss();
    Frames(1);
    boss.isBoxingState = true;
    // 20 of the 31 counted frames that a tuning of 30 needs before a punch.
    Frames(20);
    world.time().setTimeScale(0);
    // Frames keep being stepped while time stands still, and far more of them than a punch needs,
    // so a count that ignored the pause would show up.
    Frames(120);
    EXPECT_EQ(boss.punchesThrown(), 0) << "no punch lands on a paused player";
    EXPECT_EQ(boss.TimeHit, 20);
    world.time().setTimeScale(1);
    // 20 frames from before the pause and 11 now make 31, the frame of the punch.
    Frames(11);
    EXPECT_EQ(boss.punchesThrown(), 1) << "the count goes on where it stopped";
}

TEST_F(BossFinaleTest, CountingTowardsThePunchAllocatesNothing) {
    data.TimeBossHit = 80;
    BossControll& boss = Boss();
    Frames(1);
    boss.isBoxingState = true;
    // A few frames run before the measurement, so one-time allocations at the start of boxing are
    // not counted.
    Frames(5);
    testing_support::AllocationCount count;
    // 5 + 60 = 65 frames stay below the 81 needed, so the measured stretch holds no punch; the
    // check on punchesThrown confirms it.
    Frames(60);
    // Counting ends before the checks, which could allocate themselves.
    count.Stop();
    EXPECT_EQ(boss.punchesThrown(), 0);
    EXPECT_EQ(count.allocations(), 0u);
}

TEST_F(BossFinaleTest, StopsPunchingOutsideTheExchangeAndStartsAfreshOnInit) {
    data.TimeBossHit = 30;
    BossControll& boss = Boss();
    Frames(1);
    // 20 frames are short of the 31 needed, but they leave the count part of the way, which
    // matters for the fresh start below.
    EXPECT_EQ(PunchFrames(boss, 20).size(), 0u);
    boss.Win();
    EXPECT_FALSE(boss.isBoxingState);
    // Twice the frames a punch would need, so a boss that went on counting after Win would be
    // noticed.
    Frames(60);
    EXPECT_EQ(boss.punchesThrown(), 0) << "a boss that won, or was never boxing, throws nothing";
    // Without the reset the count could resume from the earlier 20 frames, and the next punch
    // would come too early.
    boss.Init();
    EXPECT_EQ(boss.TimeHit, 0);
    const std::vector<int> at = PunchFrames(boss, 40);
    ASSERT_FALSE(at.empty());
    EXPECT_EQ(at[0], 31) << "the count starts again from zero";
}

TEST_F(BossFinaleTest, DrawsOneLookPerLevelAndHidesInTwoRunnerLevels) {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        // Seeding before the boss is built makes each draw repeatable.
        engine::Random::InitState(seed);
        BossControll& boss = Boss();
        Frames(1);
        const int drawn = boss.idHero;
        // Init runs again when the player is revived; the look drawn for the level must survive
        // it.
        for (int i = 0; i < 3; ++i) boss.Init();  // revivals
        EXPECT_EQ(boss.idHero, drawn) << "seed " << seed;
        int shown = 0;
        for (std::size_t i = 0; i < boss.hero.size(); ++i) {
            // Adds one for each active look, so the total also catches two looks shown at once.
            shown += boss.hero[i]->activeSelf();
            EXPECT_EQ(boss.hero[i]->activeSelf(), static_cast<int>(i) == drawn);
        }
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(boss._weaponOctopus->activeSelf(), drawn == 0) << "only the octopus look carries the weapon";
        world.Destroy(boss.gameObject());
        Frames(1);
    }
    // Set before the boss is built, so that its start-up sees a level with two runners.
    level->numberPlayer = 2;
    BossControll& boss = Boss();
    Frames(1);
    EXPECT_FALSE(boss.gameObject().activeSelf());
}

TEST_F(BossFinaleTest, TheWallHoldsMoreSolidPiecesTheWeakerTheBlow) {
    // The values sit on both sides of each limit: 0.8 still leaves one solid piece and 0.79 three;
    // 0.4 leaves three and 0.39 five. A force above 1 counts as the strongest blow.
    struct Case {
        float force;
        int solid;
    } cases[] = {{1.0f, 1}, {0.8f, 1}, {0.79f, 3}, {0.4f, 3}, {0.39f, 5}, {0.0f, 5}, {1.2f, 1}};
    for (const Case& c : cases) {
        WallEndGame& wall = BuildWallEndGame(world, finish);
        Frames(1);
        const int n = static_cast<int>(wall.List_WallEndGame.size());
        // Up to five pieces can be solid, so a shorter wall would make n - c.solid negative.
        ASSERT_GE(n, 5);
        // Pieces that the boss may break become triggers and the last ones stay solid. With three
        // solid pieces, the indices below n - 3 are triggers.
        wall.Block(c.force);
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(wall.List_WallEndGame[static_cast<std::size_t>(i)]->collider->isTrigger, i < n - c.solid)
                << "force " << c.force << ", piece " << i;
        world.Destroy(wall.gameObject());
        Frames(1);
    }
}

TEST_F(BossFinaleTest, TheNeedleStopPositionGivesTheSolidPieces) {
    engine::GameObject& barObject = world.CreateObject("ForceBar");
    auto& needle = world.CreateObject("Hand", &barObject.transform()).AddComponent<engine::RectTransform>();
    auto& bar = barObject.AddComponent<ForceBar>();
    bar.MaxPosition = 300;
    bar.MinPosition = -300;
    bar.hand = needle.handleAs<engine::RectTransform>();
    struct Case {
        float x;
        int solid;
    } cases[] = {{0, 1}, {-30, 1}, {150, 3}, {-190, 5}, {300, 5}, {-300, 5}};
    // What counts is the distance from the middle, on either side: the centre gives the strongest
    // blow with one solid piece, and both ends the weakest with five.
    for (const Case& c : cases) {
        // The sweep is started for each row because StopMove is what takes over the needle's
        // position. No frame is stepped in between, so the needle stays exactly where the test
        // puts it.
        bar.StartMove();
        needle.anchoredPosition.x = c.x;
        bar.StopMove();
        EXPECT_EQ(WallEndGame::SolidPieceCount(bar.GetForce()), c.solid) << "needle at " << c.x;
    }
}

TEST_F(BossFinaleTest, TheNeedleSweepsBetweenItsEndsUntilStopped) {
    engine::GameObject& barObject = world.CreateObject("ForceBar");
    auto& needle = world.CreateObject("Hand", &barObject.transform()).AddComponent<engine::RectTransform>();
    auto& bar = barObject.AddComponent<ForceBar>();
    bar.MaxPosition = 300;
    bar.MinPosition = -300;
    bar.TimeMove = 0.5f;
    bar.hand = needle.handleAs<engine::RectTransform>();
    // The fields were filled in after the component was added, so the object is switched off and
    // on to enable the bar again with them in place.
    barObject.SetActive(false);
    barObject.SetActive(true);
    Frames(1);
    bar.StartMove();
    // Starting values far outside the range, so the first frame replaces both.
    float lo = 1e9f, hi = -1e9f;
    int turns = 0;
    float last = needle.anchoredPosition.x, lastStep = 0;
    for (int i = 0; i < 150; ++i) {  // 2.5 s: five sweeps
        world.Step(kFrame);
        const float x = needle.anchoredPosition.x;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
        const float step = x - last;
        // Two steps of opposite sign have a negative product, which marks a turn. lastStep begins
        // at 0, so the first movement is not taken for one.
        if (step * lastStep < 0) ++turns;
        // Frames without movement are skipped; otherwise a needle resting at an end for a frame
        // would hide the turn.
        if (step != 0) lastStep = step;
        last = x;
    }
    EXPECT_NEAR(lo, -300, 1.0f);
    EXPECT_NEAR(hi, 300, 1.0f);
    // Five sweeps have four turns between them.
    EXPECT_GE(turns, 4) << "back and forth for as long as it runs";
    bar.StopMove();
    const float stoppedAt = needle.anchoredPosition.x;
    Frames(30);
    EXPECT_FLOAT_EQ(needle.anchoredPosition.x, stoppedAt);
    EXPECT_FLOAT_EQ(bar.positionLocal, stoppedAt);
}

TEST_F(BossFinaleTest, TheWallsBricksComeToRestOnlyOverTheFinishFloor) {
    WallEndGame& wall = BuildWallEndGame(world, finish);
    // Half of the floor's width: 12 / 2 = 6, matching the ground built by the fixture.
    EXPECT_FLOAT_EQ(wall.gameObject().GetComponent<FragmentFlight>()->floorHalfWidth, 6) << "the fixture's floor is 12 wide";
}

// The knock-out in the physics: the ragdoll breaks through every piece left as a trigger and comes to
// rest against the first solid one.
TEST_F(BossFinaleTest, TheKnockedOutBossBreaksThroughTheTriggerPiecesAndStopsAtTheSolidOnes) {
    // One force for each size of the solid part: 1.0 leaves one solid piece, 0.6 three and 0.0
    // five.
    for (float force : {1.0f, 0.6f, 0.0f}) {
        BossControll& boss = Boss();
        WallEndGame& wall = BuildWallEndGame(world, finish);
        Frames(2);
        const int n = static_cast<int>(wall.List_WallEndGame.size());
        const int solid = WallEndGame::SolidPieceCount(force);
        // The wall is set before the blow, so the pieces are already triggers or solid when the
        // boss reaches them.
        wall.Block(force);
        boss.Die(duel::FinishingForce(force, data.ForceX1Finish, data.BaseForceFinish));
        EXPECT_TRUE(boss.fallen());
        // The limbs must be handed over to the physics, since kinematic bodies would not react to
        // the blow.
        for (engine::Rigidbody* limb : boss.RigidbodiesRagdoll) EXPECT_FALSE(limb->isKinematic);
        const float startZ = boss.Hips->position().z;
        Frames(60 * 4);
        int broken = 0;
        // Adds one for each broken piece; the total must equal the number of triggers, so no solid
        // piece may break.
        for (PieceWall* piece : wall.List_WallEndGame) broken += piece->pieceWallControll->isBrooked;
        EXPECT_EQ(broken, n - solid) << "force " << force;
        // The triggers fill the indices up to n - solid - 1, so this is the first piece that can
        // stop the boss.
        const float firstSolidZ = wall.List_WallEndGame[static_cast<std::size_t>(n - solid)]->transform().position().z;
        const float hipsZ = boss.Hips->position().z;
        // Even the weakest blow has to carry the boss more than 2 units.
        EXPECT_GT(hipsZ, startZ + 2) << "force " << force << ": the boss flew";
        EXPECT_LT(hipsZ, firstSolidZ) << "force " << force << ": the solid piece stopped the boss";
        // A ragdoll thrown against a wall rebounds a little before it settles.
        EXPECT_GT(hipsZ, firstSolidZ - 3.5f) << "force " << force << ": the boss came to rest against it";
        EXPECT_LT(glm::length(boss.RigidbodiesRagdoll.front()->velocity()), 0.5f) << "force " << force;
        // At rest the body drawn lies on the finish floor (its top at 0), not half in it: the lowest
        // point of the look's capsule (2 tall and 1 wide at scale 1), however the body came to lie.
        const engine::Transform& look = boss.hero[static_cast<std::size_t>(boss.idHero)]->transform();
        const engine::Vector3 scale = look.lossyScale();
        // At scale 1 the capsule has a radius of 0.5 and a half height of 1.
        const float radius = 0.5f * scale.x, halfHeight = scale.y;
        // The tilt decides how much of the capsule's length points down. At scale 1, a body
        // standing upright reaches 1 below its centre (0.5 + 0.5), and one lying flat only the
        // radius, 0.5.
        const float lowest = look.position().y - std::abs(look.up().y) * (halfHeight - radius) - radius;
        EXPECT_GT(lowest, -0.1f) << "force " << force << ": the boss lies in the floor";
        // Boss and wall are both removed so that the next force meets a whole wall.
        world.Destroy(boss.gameObject());
        world.Destroy(wall.gameObject());
        Frames(1);
    }
}

}  // namespace
}  // namespace vexaroo
