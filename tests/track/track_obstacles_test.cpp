// Walls and enemies react to the hands that reach them (enemies with real physics, the game's walls
// with a flight of their own for their fragments); looks and bonus spots are
// drawn once when they are made.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/core/random.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/trace.hpp"
#include "runners/tags.hpp"
#include "track/bonus_controll.hpp"
#include "track/enermy.hpp"
#include "track/fragment_flight.hpp"
#include "track/piece_wall.hpp"
#include "track/radom_enermy.hpp"

namespace vexaroo {
namespace {

// Gives the tests a world with a solid ground, a log of the trace events by name, and hands that
// are set down out of reach and then moved into a trigger. Time passes only when a test steps the
// world, so a test places its objects, lets them settle, moves the hand and steps again before it
// looks at the result.
class ObstacleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink holds a pointer to this fixture, so TearDown has to clear it before the fixture
        // goes; otherwise a later event would write into a dead list. Only the event's name is
        // kept.
        Trace::SetSink([this](const nlohmann::json& e) { events_.push_back(e["event"].get<std::string>()); });
        engine::GameObject& ground = world_.CreateObject("Ground");
        // A box one unit high centred at -0.5 puts the ground's top at height 0.
        ground.transform().setPosition({0, -0.5f, 0});
        ground.transform().setLocalScale({40, 1, 40});
        ground.AddComponent<engine::BoxCollider>();
    }
    void TearDown() override { Trace::ClearSink(); }

    // A hand (kinematic, as on a runner) far from everything, moved into place by a test.
    engine::GameObject& Hand(const char* tag) {
        engine::GameObject& hand = world_.CreateObject(tag);
        hand.setTag(tag);
        hand.transform().setPosition({0, 1, -20});
        // Kinematic, so gravity and contacts leave the hand where the test puts it, and being a
        // trigger it pushes nothing: whatever moves a piece is the reaction under test.
        hand.AddComponent<engine::Rigidbody>().isKinematic = true;
        auto& c = hand.AddComponent<engine::SphereCollider>();
        c.isTrigger = true;
        c.radius = 0.3f;
        return hand;
    }
    void Steps(int n) {
        // Fixed steps of 0.02 seconds, so 25 steps are half a second.
        for (int i = 0; i < n; ++i) world_.Step(0.02f);
    }
    int Count(const std::string& name) const { return static_cast<int>(std::count(events_.begin(), events_.end(), name)); }

    engine::World world_;
    std::vector<std::string> events_;
};

TEST_F(ObstacleTest, WallPiecesStayStillUntilAHandReachesThemThenFly) {
    engine::GameObject& zone = world_.CreateObject("Trap");
    auto& controll = zone.AddComponent<PieceWallControll>();
    engine::GameObject& wallObject = world_.CreateObject("PieceWall");
    wallObject.transform().setPosition({0, 0, 0});
    auto& trigger = wallObject.AddComponent<engine::BoxCollider>();
    trigger.isTrigger = true;
    // With this size the trigger spans z -1.5 to 0.5 and y 0 to 2. A hand at z -1 is inside it,
    // one at z -20 far outside. The pieces also reach into it, so the quiet steps before the punch
    // show that they do not set off their own wall.
    trigger.center = {0, 1, -0.5f};
    trigger.size = {4, 2, 2};
    auto& wall = wallObject.AddComponent<PieceWall>();
    wall.pieceWallControll = &controll;
    std::vector<engine::Vector3> start;
    for (float x : {-1.0f, 1.0f}) {
        engine::GameObject& piece = world_.CreateObject("Piece", &wallObject.transform());
        // Pieces 1.9 wide at x -1 and 1 leave a gap of 0.1 between them and stand 0.05 above the
        // ground, so they start out touching neither each other nor the floor.
        piece.transform().setLocalPosition({x, 1.0f, 0.3f});
        piece.transform().setLocalScale({1.9f, 1.9f, 0.5f});
        piece.AddComponent<engine::BoxCollider>();
        auto& rb = piece.AddComponent<engine::Rigidbody>();
        // Kinematic bodies hold the wall up. No flight is set on this wall, so breaking it must
        // release them to the physics, which is checked right after the punch.
        rb.isKinematic = true;
        wall.listPieceWall.push_back(&rb);
        start.push_back(piece.transform().position());
    }
    engine::GameObject& hand = Hand(Tags::RightHand);
    Steps(20);
    EXPECT_FALSE(controll.isBrooked);
    EXPECT_EQ(wall.listPieceWall[0]->transform().position(), start[0]) << "held still before the punch";

    hand.transform().setPosition({0, 1, -1});
    Steps(1);
    ASSERT_TRUE(controll.isBrooked);
    for (engine::Rigidbody* rb : wall.listPieceWall) EXPECT_FALSE(rb->isKinematic);
    Steps(25);
    for (std::size_t i = 0; i < start.size(); ++i) {
        const engine::Vector3 now = wall.listPieceWall[i]->transform().position();
        EXPECT_GT(now.z, start[i].z + 0.2f) << "burst away from the hand";
    }
    // A broken wall never reacts again.
    hand.transform().setPosition({0, 1, -20});
    // The hand has to leave for a step before it comes back, so that the trigger is entered a
    // second time and not merely still occupied.
    Steps(2);
    hand.transform().setPosition({0, 1, -1});
    Steps(2);
    EXPECT_EQ(Count("wall_broken"), 1);
}

// The game's walls throw their fragments on a flight of their own: off the physics, meeting only the
// floor the wall stands on, coming to rest lying flat; past the floor's side a fragment falls away.
TEST_F(ObstacleTest, AWallsFragmentsFlyOffThePhysicsAndComeToRestLyingFlatOnItsFloor) {
    engine::GameObject& zone = world_.CreateObject("Trap");
    auto& controll = zone.AddComponent<PieceWallControll>();
    engine::GameObject& wallObject = world_.CreateObject("PieceWall");
    wallObject.transform().setPosition({0, 2, 10});  // the floor is the wall's own height, not the world's 0
    auto& trigger = wallObject.AddComponent<engine::BoxCollider>();
    trigger.isTrigger = true;
    // Seen from the world the trigger spans y 2 to 5 and z 8.5 to 10.5, so the hand moved to {0,
    // 3, 9} lands inside it.
    trigger.center = {0, 1.5f, -0.5f};
    trigger.size = {8, 3, 2};
    auto& wall = wallObject.AddComponent<PieceWall>();
    wall.pieceWallControll = &controll;
    auto& flight = wallObject.AddComponent<FragmentFlight>();
    // The floor reaches 3 to either side of the wall: bricks at x -1 and 1 are over it, the one at
    // 3.6 is past its edge.
    flight.floorHalfWidth = 3;
    flight.Reserve(6);
    // The flight starts switched off. Breaking the wall must switch it on, and it must switch
    // itself off once nothing moves; the loop further down waits for that.
    flight.setEnabled(false);
    wall.flight = &flight;
    struct Brick {
        engine::Vector3 local;
        bool overTheFloor;
    };
    // Two rows across the floor, and one brick standing out past its right side.
    const Brick bricks[] = {{{-1, 0.5f, 0.3f}, true}, {{1, 0.5f, 0.3f}, true}, {{-1, 1.5f, 0.3f}, true},
                            {{1, 1.5f, 0.3f}, true},  {{3.6f, 0.5f, 0.3f}, false}};
    // Half the size of a brick. The scale is built from it, and the resting check uses it again to
    // find a brick's lowest point, so both must come from the same numbers.
    const engine::Vector3 half{0.95f, 0.45f, 0.25f};
    for (const Brick& b : bricks) {
        engine::GameObject& piece = world_.CreateObject("Piece", &wallObject.transform());
        piece.transform().setLocalPosition(b.local);
        piece.transform().setLocalScale(half * 2.0f);
        piece.AddComponent<engine::BoxCollider>();
        auto& rb = piece.AddComponent<engine::Rigidbody>();
        rb.isKinematic = true;
        // The pieces go in the same order as the bricks array, because index i is used later for
        // the brick, the piece and the flight's resting flag alike.
        wall.listPieceWall.push_back(&rb);
    }
    engine::GameObject& hand = Hand(Tags::RightHand);
    Steps(3);
    // Taken after the hand exists, so its collider is in both counts and the difference is the
    // five bricks alone.
    const std::size_t collidersStanding = world_.physics().colliderCount();
    // This count covers the flights of all worlds, so the test compares it with a starting value
    // and does not assume zero.
    const std::size_t movingBefore = FragmentFlight::MovingEverywhere();
    hand.transform().setPosition({0, 3, 9});
    Steps(1);
    ASSERT_TRUE(controll.isBrooked);
    EXPECT_EQ(world_.physics().colliderCount(), collidersStanding - std::size(bricks)) << "out of the physics";
    EXPECT_EQ(flight.launchedCount(), std::size(bricks));
    EXPECT_TRUE(flight.enabled());
    EXPECT_EQ(FragmentFlight::MovingEverywhere(), movingBefore + std::size(bricks)) << "the frame report sees debris";

    int frames = 0;
    // The limit of 600 frames is ten seconds of game time. A flight that never settles then fails
    // the assertion below instead of hanging the run.
    while (flight.enabled() && frames < 600) {
        world_.Step(1.0f / 60);
        ++frames;
    }
    ASSERT_FALSE(flight.enabled()) << "every fragment at rest or gone: the flight costs nothing more";
    EXPECT_EQ(flight.movingCount(), 0u);
    EXPECT_EQ(FragmentFlight::MovingEverywhere(), movingBefore);
    for (std::size_t i = 0; i < std::size(bricks); ++i) {
        engine::Transform& t = wall.listPieceWall[i]->transform();
        if (!bricks[i].overTheFloor) {
            EXPECT_FALSE(t.gameObject().activeSelf()) << "fell past the floor's side and is put away";
            EXPECT_FALSE(flight.IsResting(i));
            continue;
        }
        EXPECT_TRUE(flight.IsResting(i)) << i;
        // The bricks started at z 10 + 0.3, so this asks for at least 0.2 of travel away from the
        // hand's side.
        EXPECT_GT(t.position().z, 10.3f + 0.2f) << i << ": burst away from the hand";
        // Lying on a face: one of its axes straight up, its lowest point on the floor.
        const glm::mat3 r = glm::mat3_cast(t.rotation());
        // The columns of the rotation are the brick's own axes in the world. Adding each axis's
        // upward part times its half size gives the distance from the centre down to the lowest
        // corner. Lying on its broad face, a brick has its 0.25 axis upright, so the reach is 0.25
        // and the centre rests at 2.25. Tilted by 45 degrees about its long axis, the steepest
        // axis would give about 0.71 and fail the check for 1.
        float reach = 0, upmost = 0;
        for (int a = 0; a < 3; ++a) {
            reach += std::abs(r[a].y) * half[a];
            upmost = std::max(upmost, std::abs(r[a].y));
        }
        EXPECT_NEAR(upmost, 1.0f, 1e-3f) << i;
        EXPECT_NEAR(t.position().y - reach, 2.0f, 1e-3f) << i << ": on the floor, not in it or above it";
    }
    // A broken wall never reacts again, and its fragments stay where they lie.
    const engine::Vector3 lying = wall.listPieceWall[0]->transform().position();
    hand.transform().setPosition({0, 1, -20});
    Steps(2);
    hand.transform().setPosition({0, 3, 9});
    Steps(2);
    EXPECT_EQ(wall.listPieceWall[0]->transform().position(), lying);
    EXPECT_EQ(Count("wall_broken"), 1);
}

TEST_F(ObstacleTest, FragmentsHangStillWhileTheGameIsPausedAndLeaveTheCountWithTheirWall) {
    engine::GameObject& wallObject = world_.CreateObject("PieceWall");
    auto& flight = wallObject.AddComponent<FragmentFlight>();
    // The test does not enable the flight itself, so the movement checked further down depends on
    // Launch doing so.
    flight.setEnabled(false);
    engine::GameObject& piece = world_.CreateObject("Piece", &wallObject.transform());
    piece.transform().setLocalPosition({0, 1.5f, 0});
    auto& rb = piece.AddComponent<engine::Rigidbody>();
    rb.isKinematic = true;
    piece.AddComponent<engine::BoxCollider>();
    Steps(1);
    flight.Launch(rb, {0, 1, 2}, {3, 0, 0});
    world_.Step(1.0f / 60);
    const engine::Vector3 at = piece.transform().position();
    // A time scale of 0 is the pause. Thirty frames go by without moving the fragment, and one
    // frame at scale 1 must move it again, which shows that it was held and had not already come
    // to rest.
    world_.time().setTimeScale(0);
    for (int i = 0; i < 30; ++i) world_.Step(1.0f / 60);
    EXPECT_EQ(piece.transform().position(), at);
    world_.time().setTimeScale(1);
    world_.Step(1.0f / 60);
    EXPECT_NE(piece.transform().position(), at);
    // A level unloaded with fragments still in the air takes them out of the count.
    const std::size_t moving = FragmentFlight::MovingEverywhere();
    // The count is unsigned, so without at least one moving fragment the "moving - 1" below would
    // wrap round to a huge number.
    ASSERT_GE(moving, 1u);
    world_.Destroy(wallObject);
    // The count is read after another frame, so that the destruction has been carried out.
    world_.Step(1.0f / 60);
    EXPECT_EQ(FragmentFlight::MovingEverywhere(), moving - 1);
    // And so does a whole world torn down with them in the air.
    {
        // The inner block ends this world's life while its brick is still flying. If moving was 1,
        // the count is 0 after the first wall is destroyed, 1 again while this brick flies, and 0
        // once the block closes.
        engine::World other;
        engine::GameObject& wall = other.CreateObject("PieceWall");
        auto& flying = wall.AddComponent<FragmentFlight>();
        engine::GameObject& brick = other.CreateObject("Brick", &wall.transform());
        brick.transform().setLocalPosition({0, 1.5f, 0});
        auto& body = brick.AddComponent<engine::Rigidbody>();
        body.isKinematic = true;
        other.Step(1.0f / 60);
        flying.Launch(body, {0, 1, 0}, {0, 0, 0});
        other.Step(1.0f / 60);
        EXPECT_EQ(FragmentFlight::MovingEverywhere(), moving);
    }
    EXPECT_EQ(FragmentFlight::MovingEverywhere(), moving - 1);
}

TEST_F(ObstacleTest, TheBotsHandBreaksAWallToo) {
    engine::GameObject& wallObject = world_.CreateObject("PieceWall");
    auto& trigger = wallObject.AddComponent<engine::BoxCollider>();
    trigger.isTrigger = true;
    auto& controll = wallObject.AddComponent<PieceWallControll>();
    // This wall has no pieces and no flight, so breaking must also work with an empty list.
    // Trigger and hand both sit at the origin, and one step is enough for them to meet.
    wallObject.AddComponent<PieceWall>().pieceWallControll = &controll;
    engine::GameObject& hand = Hand(Tags::BotRightHand);
    hand.transform().setPosition({0, 0, 0});
    Steps(1);
    EXPECT_TRUE(controll.isBrooked);
}

// The same knock, handed to the physics (a group without a flight) and to a flight (as the game builds
// them), with the same draws: both throw the enemies up and away, the flight as far as the physics.
TEST_F(ObstacleTest, KnockedEnemiesGoLimpAndAreFlungUpOnTheirFlightAsInThePhysics) {
    // Index 0 collects the positions thrown by the physics, index 1 those thrown by the flight.
    std::vector<engine::Vector3> thrown[2];
    for (int onFlight = 0; onFlight < 2; ++onFlight) {
        const float z0 = 40.0f * static_cast<float>(onFlight);  // far apart, so the two never meet
        engine::GameObject& zone = world_.CreateObject("Trap");
        auto& controll = zone.AddComponent<EnermyControll>();
        engine::GameObject& group = world_.CreateObject("Enermies");
        group.transform().setPosition({0, 0, z0});
        auto& trigger = group.AddComponent<engine::BoxCollider>();
        trigger.isTrigger = true;
        trigger.center = {0, 1, 0};
        trigger.size = {6, 2, 2};
        auto& enermy = group.AddComponent<Enermy>();
        enermy.enermyControll = &controll;
        // In the first pass the group gets no flight, which is what sends its enemies to the
        // physics.
        if (onFlight) {
            auto& flight = group.AddComponent<FragmentFlight>();
            flight.setEnabled(false);
            enermy.flight = &flight;
        }
        engine::GameObject& fx = world_.CreateObject("Aura", &group.transform());
        enermy.fx = &fx;
        for (float x : {-2.0f, 2.0f}) {
            engine::GameObject& one = world_.CreateObject("Enemy", &group.transform());
            one.transform().setLocalPosition({x, 1, 0.5f});
            auto& rb = one.AddComponent<engine::Rigidbody>();
            rb.isKinematic = true;
            one.AddComponent<engine::CapsuleCollider>();
            enermy.rigidbodies.push_back(&rb);
            enermy.ani.push_back(&one.AddComponent<engine::Animator>());
        }
        engine::GameObject& hand = Hand(Tags::RightHand);
        Steps(5);
        EXPECT_FALSE(controll.isBrooked);
        // Seeded anew in each pass, right before the knock, so both throws draw the same numbers
        // whatever was drawn while setting up. Moving this above the setup could let the two
        // passes drift apart.
        engine::Random::InitState(7);
        // The trigger reaches one unit either side of the group's z, so half a unit short of it is
        // inside.
        hand.transform().setPosition({0, 1, z0 - 0.5f});
        Steps(1);
        ASSERT_TRUE(controll.isBrooked);
        EXPECT_FALSE(fx.activeSelf());
        for (engine::Animator* a : enermy.ani) EXPECT_FALSE(a->enabled());
        Steps(10);
        for (engine::Rigidbody* rb : enermy.rigidbodies) {
            // The expected value turns with the pass: the physics needs its bodies released, while
            // on a flight they stay kinematic because the flight moves them.
            EXPECT_NE(rb->isKinematic, onFlight == 0);
            EXPECT_GT(rb->transform().position().y, 2.0f) << "thrown upwards";
            EXPECT_GT(rb->transform().position().z, z0 + 1.0f) << "and away along the track";
            // The group's own z is taken off, so that throws made 40 apart can be compared
            // directly.
            thrown[onFlight].push_back(rb->transform().position() - engine::Vector3{0, 0, z0});
        }
        world_.Destroy(hand);
    }
    ASSERT_EQ(thrown[0].size(), thrown[1].size());
    for (std::size_t i = 0; i < thrown[0].size(); ++i)
        // The flight starts in the frame of the knock, the physics in the next step: a step's travel apart.
        EXPECT_LT(glm::length(thrown[1][i] - thrown[0][i]), 0.6f) << i;
    // One event per group, not per enemy: four enemies are thrown but two knocks are logged.
    EXPECT_EQ(Count("enemy_knocked"), 2);
}

TEST_F(ObstacleTest, AnEnemyGroupSharesOneLookAndOnlyTheFirstCarriesTheWeapon) {
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        engine::Random::InitState(seed);
        // The scope closes at the end of each turn of the loop, after the looks, weapons and list
        // are filled in. Waking the group earlier would have it draw from empty lists.
        engine::World::ConstructionScope scope(world_);  // woken together when it closes, as in a template
        engine::GameObject& group = world_.CreateObject("Group");
        auto& random = group.AddComponent<RadomEnermy>();
        for (int e = 0; e < 3; ++e) {
            engine::GameObject& one = world_.CreateObject("Enemy", &group.transform());
            auto& object = one.AddComponent<RandomObject>();
            for (int l = 0; l < 3; ++l) {
                engine::GameObject& look = world_.CreateObject("Look", &one.transform());
                // Looks start hidden, so one found active later was switched on by the draw.
                look.SetActive(false);
                object._listRandom.push_back(&look);
            }
            object._weapon = &world_.CreateObject("Weapon", &one.transform());
            random._listEnermyRandom.push_back(&object);
        }
    }
    std::set<int> looksSeen;
    // This finds the groups of all twelve seeds together, since they were made in the same world.
    for (RadomEnermy* group : world_.FindObjectsOfType<RadomEnermy>()) {
        int shown = -1;
        for (RandomObject* one : group->_listEnermyRandom) {
            // Stays -1 when no look is active, which the assertion catches. The first enemy's look
            // then becomes the one its whole group must match.
            int mine = -1;
            for (int l = 0; l < 3; ++l)
                if (one->_listRandom[static_cast<std::size_t>(l)]->activeSelf()) mine = l;
            ASSERT_NE(mine, -1);
            if (shown == -1) shown = mine;
            EXPECT_EQ(mine, shown) << "one look for the whole group";
            // The weapon goes with look 0, not with the first enemy: if the group draws look 0 all
            // three carry it, otherwise none does.
            EXPECT_EQ(one->_weapon->activeSelf(), mine == 0);
        }
        looksSeen.insert(shown);
    }
    // A single group cannot show that the look varies; over twelve seeds at least two different
    // ones must turn up.
    EXPECT_GT(looksSeen.size(), 1u) << "the look is drawn, not fixed";
}

TEST_F(ObstacleTest, BonusSpotsLandInTheirAreaAndShowAtMostTheirChoice) {
    struct Case {
        bool isActive, isRadom;
        int idElement;
        int shownCount;
    };
    // An inactive spot shows nothing even when set to random; an active random one shows one item.
    // A fixed choice of 1 shows the second item, and 5 lies past the two-item list, so nothing is
    // shown.
    for (const Case& c : {Case{false, true, 0, 0}, Case{true, true, 0, 1}, Case{true, false, 1, 1}, Case{true, false, 5, 0}}) {
        BonusControll* bonus = nullptr;
        {
            // The fields and items must be set before the spot wakes, because it takes its place
            // and makes its choice then; closing the scope wakes it. The pointer stays good
            // afterwards, as the world owns the object.
            engine::World::ConstructionScope scope(world_);
            engine::GameObject& spot = world_.CreateObject("Bonus");
            bonus = &spot.AddComponent<BonusControll>();
            bonus->isActive = c.isActive;
            bonus->isRadom = c.isRadom;
            bonus->idElement = c.idElement;
            bonus->MinX = 1;
            bonus->MaxX = 2;
            bonus->MinZ = 5;
            bonus->MaxZ = 6;
            bonus->Y = 0.5f;
            for (int i = 0; i < 2; ++i) {
                engine::GameObject& item = world_.CreateObject("Item", &spot.transform());
                item.SetActive(false);
                bonus->Bonus.push_back(&item);
            }
        }
        const engine::Vector3 p = bonus->transform().localPosition();
        // The ends of the area count as inside. The position is drawn for inactive spots too, so
        // this holds in all four cases.
        EXPECT_TRUE(p.x >= 1 && p.x <= 2 && p.z >= 5 && p.z <= 6);
        EXPECT_FLOAT_EQ(p.y, 0.5f);
        int shown = 0;
        for (engine::GameObject* item : bonus->Bonus) shown += item->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, c.shownCount);
        // Of the fixed choices only 1 shows anything, so this checks that it is that item and not
        // just some item.
        if (!c.isRadom && c.shownCount) {
            EXPECT_TRUE(bonus->Bonus[1]->activeSelf());
        }
    }
}

}  // namespace
}  // namespace vexaroo
