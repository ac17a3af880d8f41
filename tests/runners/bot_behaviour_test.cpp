// The bot's own logic: where it aims, how it slides, how it dies and comes back, how it bounces off the
// player, and how its form decides a trap.
#include <gtest/gtest.h>

#include "bot_fixture.hpp"
#include "engine/anim/animator.hpp"
#include "engine/physics/rigidbody.hpp"
#include "runners/tags.hpp"

namespace vexaroo::runner_test {
namespace {

// ---- Target choice ------------------------------------------------------------------------------------

struct AimCase {
    const char* name;
    float lead;         // bot z - player z
    bool hasTrap;
    bool hasWrongSlot;
    const char* aim;    // "right", "wrong", or nullptr: no target chosen
};

class BotAim : public BotScene, public ::testing::WithParamInterface<AimCase> {};

TEST_P(BotAim, WrongPickupExactlyWhenTheLeadIsAboveSpaceToBotNguAndTheSegmentHasOne) {
    const AimCase& c = GetParam();
    data.SpaceToBotNgu = 10;
    MapControll& segment = Segment(c.hasTrap, c.hasWrongSlot, 100);
    ReadyBoth(false);
    PlacePlayer({0, 0, 50});
    PlaceBot({0, 0, 50 + c.lead});
    trace.clear();

    bot->SetMap(segment.handleAs<MapControll>());

    EXPECT_EQ(bot->MapControll.Get(), &segment);
    const nlohmann::json* aimed = LastBotEvent("bot_target");
    if (!c.aim) {
        EXPECT_EQ(aimed, nullptr);
        EXPECT_FALSE(bot->target.has_value());
        EXPECT_FALSE(bot->GoHorizontal);
        return;
    }
    ASSERT_NE(aimed, nullptr);
    EXPECT_EQ((*aimed)["aim"], c.aim);
    EXPECT_FLOAT_EQ((*aimed)["lead"].get<float>(), c.lead);
    ASSERT_TRUE(bot->target.has_value());
    EXPECT_FLOAT_EQ(bot->target->x, std::string(c.aim) == "wrong" ? kWrongSlotX : kRightSlotX);
    EXPECT_TRUE(bot->GoHorizontal);
    EXPECT_TRUE(bot->hasTarget);
}

INSTANTIATE_TEST_SUITE_P(
    LeadsAndSegments, BotAim,
    ::testing::Values(AimCase{"JustAboveTheLimitErrs", 10.5f, true, true, "wrong"},
                      AimCase{"AtTheLimitAimsRight", 10.0f, true, true, "right"},
                      AimCase{"FarAheadErrs", 40.0f, true, true, "wrong"},
                      AimCase{"FarAheadWithoutAWrongSlotAimsRight", 40.0f, true, false, "right"},
                      AimCase{"BehindAimsRight", -6.0f, true, true, "right"},
                      AimCase{"LevelAimsRight", 0.0f, true, true, "right"},
                      AimCase{"NoTrapNoTarget", 40.0f, false, true, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Two right slots, one for each runner: the bot keeps out of the player's lane, and says when the runners
// left it no right slot at all.
TEST_F(BotAim, OfTwoRightSlotsTheBotTakesTheOneAwayFromThePlayerAndSaysWhenNoneIsLeft) {
    struct Case {
        const char* name;
        float playerX;
        bool secondRightSlot, rightSlotsTaken;
        const char* aim;
        float wantX;
    };
    constexpr float kOtherRightX = 3.0f;
    for (const Case& c : {
             Case{"player in the first right lane", kRightSlotX, true, false, "right", kOtherRightX},
             Case{"player in the second right lane", kOtherRightX, true, false, "right", kRightSlotX},
             Case{"player nearer the second", 2.0f, true, false, "right", kRightSlotX},
             Case{"one right slot: the bot takes it whatever the player does", kRightSlotX, false, false, "right", kRightSlotX},
             Case{"every right slot taken, none wrong", 0.0f, true, true, "none", 0},
         }) {
        SCOPED_TRACE(c.name);
        MapControll& segment = Segment(true, false, 100);
        if (c.secondRightSlot)
            segment.target.push_back(&ChildPoint(segment.gameObject(), "RightSlot2", {kOtherRightX, 0, 103}).transform());
        if (c.rightSlotsTaken) segment.target.clear();
        ReadyBoth(false);
        PlacePlayer({c.playerX, 0, 50});
        PlaceBot({0, 0, 48});
        trace.clear();
        bot->SetMap(segment.handleAs<MapControll>());
        const nlohmann::json* aimed = LastBotEvent("bot_target");
        ASSERT_NE(aimed, nullptr);
        EXPECT_EQ((*aimed)["aim"], c.aim);
        if (std::string(c.aim) == "none") {
            EXPECT_FALSE(bot->target.has_value());
            EXPECT_FALSE(aimed->contains("x"));
        } else {
            ASSERT_TRUE(bot->target.has_value());
            EXPECT_FLOAT_EQ(bot->target->x, c.wantX);
        }
    }
}

TEST_F(BotAim, TheSetMapMarkerOfASegmentPicksTheTargetOnContact) {
    MapControll& segment = Segment(true, true, 0);
    Marker("SetMap", {0, 0, 4}).transform().SetParent(&segment.transform());
    ReadyBoth();
    PlacePlayer({-2, 0, -100});  // far behind: the bot errs
    ASSERT_GE(FramesUntil([&] { return bot->MapControll.Get() == &segment; }, 60), 0);
    const nlohmann::json* aimed = LastBotEvent("bot_target");
    ASSERT_NE(aimed, nullptr);
    EXPECT_EQ((*aimed)["aim"], "wrong");
}

// ---- The slide ------------------------------------------------------------------------------------------

TEST_F(BotAim, TheSlideStartsWithOneFrameSlowedByTruSpeedAndReachesTheSlotInTimeBotMoveHorizontal) {
    data.TruSpeed = 4;
    data.TimeBotMoveHorizontal = 0.4f;
    MapControll& segment = Segment(true, false, 100);
    ReadyBoth();
    PlacePlayer({-2, 0, -100});
    PlaceBot({0, 0, 0});
    Frames(2);
    bot->SetMap(segment.handleAs<MapControll>());

    const float z0 = BotPosition().z;
    Frames(1);
    const float z1 = BotPosition().z;
    EXPECT_NEAR(z1 - z0, kFrame * (data.BaseSpeed - data.TruSpeed), 1e-4f) << "first frame of the slide";
    EXPECT_FALSE(bot->GoHorizontal);
    Frames(1);
    EXPECT_NEAR(BotPosition().z - z1, kFrame * data.BaseSpeed, 1e-4f) << "then full speed while sliding";
    EXPECT_GT(BotPosition().x, kRightSlotX);
    EXPECT_LT(BotPosition().x, 0.0f) << "sliding, not jumping, to the slot";

    Seconds(data.TimeBotMoveHorizontal);
    EXPECT_NEAR(BotPosition().x, kRightSlotX, 1e-4f);
}

TEST_F(BotAim, AStunHoldsTheSlideAndTheSlideGoesOnAfterIt) {
    MapControll& segment = Segment(true, false, 100);
    ReadyBoth();
    PlacePlayer({-2, 0, -100});
    PlaceBot({0, 0, 0});
    bot->SetMap(segment.handleAs<MapControll>());
    Frames(6);
    bot->BananaTrap();
    Frames(1);
    EXPECT_EQ(BotStateNow(), BotState::Trap);
    EXPECT_FALSE(bot->hasTarget);
    const engine::Vector3 held = BotPosition();
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(BotPosition().x, held.x) << "the slide waits during the stun";
    EXPECT_FLOAT_EQ(BotPosition().z, held.z);
    Seconds(3.0f);
    EXPECT_EQ(BotStateNow(), BotState::Run);
    EXPECT_TRUE(bot->hasTarget);
    EXPECT_NEAR(BotPosition().x, kRightSlotX, 1e-4f);
}

// ---- Reaching the aimed pickup ---------------------------------------------------------------------------

// A row of four pickups 2 apart as the two-runner track lays them, each of its own form, with the "SetMap"
// marker 12 units before them as on the game's segments.
class BotReach : public BotScene {
protected:
    static constexpr float kLanes[4] = {-3, -1, 1, 3};
    static constexpr TypeHuman kForms[4] = {TypeHuman::Hulk, TypeHuman::Super_Man, TypeHuman::Aquaman,
                                            TypeHuman::Bat_Man};
    static constexpr float kLootZ = 40;

    MapControll* segment = nullptr;

    // The bot runs at forwardSpeed from startX; the segment's right slots are the given lanes.
    void RaceTo(std::initializer_list<int> rightLanes, float startX, float forwardSpeed) {
        data.BaseSpeed = data.speedHero = forwardSpeed;
        data.TimeBotMoveHorizontal = 0.4f;
        data.SpaceToBotNgu = 1000;  // the player far behind: the bot aims right
        segment = &Segment(true, false, 0);
        segment->target.clear();
        for (int lane : rightLanes)
            segment->target.push_back(
                &ChildPoint(segment->gameObject(), "Slot", {kLanes[lane], 0, kLootZ}).transform());
        Marker(Tags::SetMap, {0, 0, kLootZ - 12}).transform().SetParent(&segment->transform());
        for (int lane = 0; lane < 4; ++lane) Marker(HeroTag(kForms[lane]), {kLanes[lane], 1.25f, kLootZ}, {1.8f, 2.5f, 1});
        ReadyBoth();
        PlacePlayer({-3, 0, -400});
        PlaceBot({startX, 0, 0});
        trace.clear();
    }

    // The forms the bot took, in order.
    std::vector<std::string> FormsTaken() const {
        std::vector<std::string> forms;
        for (const auto& e : trace)
            if (e.value("event", "") == "form" && e.value("runner", "") == "bot") forms.push_back(e.value("form", ""));
        return forms;
    }
    void RunPastThePickups() {
        ASSERT_GE(FramesUntil([&] { return BotPosition().z > kLootZ + 3; }, 600), 0);
    }
};

struct ReachCase {
    int lane;      // of kLanes
    float startX;
    float speed;   // forward, units a second
};

class BotReachesItsLane : public BotReach, public ::testing::WithParamInterface<ReachCase> {};

// From the base speed to the fastest a runner goes (the hero speed ceiling on a speed pad).
TEST_P(BotReachesItsLane, TakesThePickupItAimedAtAndNoOther) {
    const ReachCase& c = GetParam();
    RaceTo({c.lane}, c.startX, c.speed);
    RunPastThePickups();
    const nlohmann::json* aimed = LastBotEvent("bot_target");
    ASSERT_NE(aimed, nullptr);
    EXPECT_FLOAT_EQ((*aimed)["x"].get<float>(), kLanes[c.lane]);
    EXPECT_EQ(FormsTaken(), std::vector<std::string>{std::string(EnumName(kForms[c.lane]))});
}

INSTANTIATE_TEST_SUITE_P(
    LanesAndSpeeds, BotReachesItsLane,
    ::testing::Values(ReachCase{0, 3, 25}, ReachCase{3, -3, 25}, ReachCase{1, 3, 25},
                      ReachCase{0, 3, 50}, ReachCase{3, -3, 50}, ReachCase{2, -3, 50},
                      ReachCase{0, 3, 77}, ReachCase{3, -3, 77}, ReachCase{1, 1, 77}, ReachCase{2, 2, 77}),
    [](const auto& info) {
        return "Lane" + std::to_string(info.param.lane) + "At" + std::to_string(static_cast<int>(info.param.speed)) +
               "From" + (info.param.startX < 0 ? "Left" : "Right") + std::to_string(info.index);
    });

// The player takes the slot the bot slides to: the bot turns to the other right pickup.
TEST_F(BotReach, ASlotTakenByThePlayerMidSlideSendsTheBotToTheOtherRightOne) {
    RaceTo({0, 3}, 1, 25);
    ASSERT_GE(FramesUntil([&] { return LastBotEvent("bot_target") != nullptr; }, 120), 0);
    const float first = (*LastBotEvent("bot_target"))["x"].get<float>();
    Frames(3);
    engine::Transform* taken = nullptr;
    for (engine::Transform* slot : segment->target)
        if (slot->position().x == first) taken = slot;
    ASSERT_NE(taken, nullptr);
    std::erase(segment->target, taken);  // as a runner's pickup frees its slot
    RunPastThePickups();
    const TypeHuman other = first == kLanes[0] ? kForms[3] : kForms[0];
    EXPECT_EQ(FormsTaken(), std::vector<std::string>{std::string(EnumName(other))});
}

// A bump from the player mid-slide, shortly before the pickups: the bounce would outlast the way left.
TEST_F(BotReach, ABumpMidSlideShortlyBeforeThePickupsDoesNotThrowTheBotOffItsTarget) {
    RaceTo({3}, -3, 50);
    ASSERT_GE(FramesUntil([&] { return LastBotEvent("bot_target") != nullptr; }, 120), 0);
    Frames(1);
    ASSERT_LT(BotPosition().x, 1.0f) << "still sliding";
    PlacePlayer({BotPosition().x + 0.5f, 0, BotPosition().z + 0.2f});  // its right: the bot bounces left
    runner->setCanmove(false);
    ASSERT_GE(FramesUntil([&] { return CountBotEvents("bounce") > 0 || BotPosition().z > kLootZ; }, 60), 0);
    ASSERT_EQ(CountBotEvents("bounce"), 1) << "the player bumped the bot";
    RunPastThePickups();
    EXPECT_EQ(FormsTaken(), std::vector<std::string>{std::string(EnumName(kForms[3]))});
}

// ---- Death and self-revival -----------------------------------------------------------------------------

class BotDeath : public BotScene {};

TEST_F(BotDeath, RevivesItselfAtTheCheckpointOneAndAHalfSecondsAfterDyingAndRunsHalfASecondLater) {
    data.SpaceToBotNgu = 10;
    MapControll& segment = Segment(true, true, 100);
    ReadyBoth();
    PlacePlayer({-2, 0, -100});
    PlaceBot({2, 0, 0});
    bot->MapControll = segment.handleAs<MapControll>();
    bot->PositionRevive = {1, 0, -3};
    trace.clear();

    bot->ChageState(BotState::Die);
    EXPECT_FALSE(bot->ri->isKinematic);
    EXPECT_FALSE(bot->animator->enabled());
    const int revivedAt = FramesUntil([&] { return BotStateNow() != BotState::Die; }, 200);
    EXPECT_NEAR(revivedAt, 90, 1) << "1.5 s in the ragdoll";
    EXPECT_EQ(BotStateNow(), BotState::Idle);
    // At the checkpoint, in the lane of the target it picked again (it needs no slide to reach it).
    EXPECT_EQ(BotPosition(), (engine::Vector3{kWrongSlotX, 0, -3}));
    EXPECT_TRUE(bot->ri->isKinematic);
    EXPECT_TRUE(bot->animator->enabled());
    EXPECT_TRUE(bot->CanVacham);
    EXPECT_EQ(bot->typeHuman, bot->type_owner);
    // The target is picked again by the lead rule: still far ahead of the player, so wrong again.
    const nlohmann::json* aimed = LastBotEvent("bot_target");
    ASSERT_NE(aimed, nullptr);
    EXPECT_EQ((*aimed)["aim"], "wrong");
    EXPECT_EQ(level->result, LevelResult::NotDecided) << "the bot's death decides nothing";

    const int runAt = FramesUntil([&] { return BotStateNow() == BotState::Run; }, 60);
    EXPECT_NEAR(runAt, 30, 1) << "0.5 s standing";
    Frames(10);
    EXPECT_GT(BotPosition().z, -3.0f);
}

TEST_F(BotDeath, AnArmedPlayerKillsTheBotAndTheBotComesBackWhereThePlayerWas) {
    ReadyBoth(false);
    runner->characterFSM->ChageState(characterState::Run);
    runner->setCanmove(true);
    PlacePlayer({0, 0, 0});
    PlaceBot({5, 0, 2});  // off the player's path until asked
    Frames(1);
    runner->SetSword();
    PlaceBot({0, 0, 2});
    ASSERT_GE(FramesUntil([&] { return BotStateNow() == BotState::Die; }, 30), 0);
    const engine::Vector3 killedAt = bot->PositionRevive;
    EXPECT_NEAR(killedAt.z, Position().z, 0.5f);
    EXPECT_FALSE(bot->CanVacham);
    EXPECT_NE(State(), characterState::Die);
    ASSERT_GE(FramesUntil([&] { return BotStateNow() == BotState::Idle; }, 120), 0);
    EXPECT_EQ(BotPosition(), killedAt);
}

// A slide that cannot end before the pickups (fast, with its marker right before them) meets them
// mid-slide. Revived at the checkpoint in its old lane it took a wrong one again, died at the trap and
// came back to do the same, until the level ended.
TEST_F(BotDeath, AFastBotRevivesInItsTargetsLaneAndCrossesTheTrapItDiedAt) {
    data.BaseSpeed = data.speedHero = 80;
    data.TimeBotMoveHorizontal = 0.4f;
    data.SpaceToBotNgu = 1000;  // the player stands far behind: the bot still aims right
    MapControll& segment = Segment(true, false, 17);  // its right slot lies at z 20, left of the bot
    Marker(Tags::PositionRevice, {0, 0, 10}).transform().SetParent(&segment.transform());
    // A marker this close to the pickups leaves no time for even the quickest slide.
    Marker(Tags::SetMap, {0, 0, 17}).transform().SetParent(&segment.transform());
    Marker(HeroTag(TypeHuman::Super_Man), {kRightSlotX, 0, 20}, {2, 2, 0.5f});
    Marker(HeroTag(TypeHuman::Hulk), {kWrongSlotX, 0, 20}, {2, 2, 0.5f});  // in the bot's own lane
    Marker(TrapTag(TypeTrap::Abyss), {0, 0, 24}, {10, 4, 0.5f});
    engine::GameObject& enter = Marker(Tags::EnterTrap, {0, 0, 26});
    ChildPoint(enter, "Pass", {0, 0, 29});
    ChildPoint(enter, "Fall", {0, -6, 29});
    ChildPoint(Marker(Tags::ExitTrap, {0, 0, 36}), "Land", {0, 0, 40});
    ReadyBoth(false);
    PlacePlayer({-2, 0, -100});
    PlaceBot({kWrongSlotX, 0, 0});
    bot->setCanmove(true);
    bot->ChageState(BotState::Run);
    trace.clear();

    ASSERT_GE(FramesUntil([&] { return CountBotEvents("trap") == 1; }, 120), 0);
    EXPECT_FALSE((*LastBotEvent("trap"))["passed"].get<bool>()) << "mid-slide, the pickup in its own lane";
    ASSERT_GE(FramesUntil([&] { return CountBotEvents("revived") == 1; }, 200), 0);
    const nlohmann::json& revived = *LastBotEvent("revived");
    EXPECT_FLOAT_EQ(revived["x"].get<float>(), kRightSlotX) << "in the lane of its target";
    EXPECT_FLOAT_EQ(revived["z"].get<float>(), 10) << "at the checkpoint";
    ASSERT_GE(FramesUntil([&] { return CountBotEvents("trap") == 2; }, 120), 0);
    EXPECT_TRUE((*LastBotEvent("trap"))["passed"].get<bool>()) << (*LastBotEvent("trap")).dump();
    EXPECT_EQ(CountBotEvents("runner_died"), 1);
}

// An armed player's kill between the pickups and the trap leaves the revival point there; the bot in its
// own form then dies at the trap, and revived at the same point would die there for ever.
TEST_F(BotDeath, ABotThatDiesAtATrapPastThePickupsRevivesAtTheCheckpoint) {
    data.SpaceToBotNgu = 1000;
    MapControll& segment = Segment(true, false, 17);
    Marker(Tags::PositionRevice, {0, 0, 10}).transform().SetParent(&segment.transform());
    Marker(Tags::SetMap, {0, 0, 12}).transform().SetParent(&segment.transform());
    Marker(TrapTag(TypeTrap::Abyss), {0, 0, 24}, {10, 4, 0.5f});
    engine::GameObject& enter = Marker(Tags::EnterTrap, {0, 0, 26});
    ChildPoint(enter, "Pass", {0, 0, 29});
    ChildPoint(enter, "Fall", {0, -6, 29});
    ReadyBoth(false);
    PlacePlayer({-2, 0, -100});
    PlaceBot({kRightSlotX, 0, 0});
    bot->setCanmove(true);
    bot->ChageState(BotState::Run);
    ASSERT_GE(FramesUntil([&] { return bot->MapControll.Get() == &segment; }, 300), 0);
    bot->PositionRevive = {0, 0, 22};  // where the armed player's kill would leave it
    trace.clear();
    ASSERT_GE(FramesUntil([&] { return CountBotEvents("revived") == 1; }, 300), 0);
    EXPECT_FLOAT_EQ((*LastBotEvent("revived"))["z"].get<float>(), 10);
}

// ---- Bounces ---------------------------------------------------------------------------------------------

TEST_F(BotDeath, AtTheSameXTheBotBouncesLeftAndThePlayerRightThenTheBotSlidesOn) {
    MapControll& segment = Segment(true, false, 100);
    ReadyBoth();
    PlaceBot({0, 0, 40});
    bot->SetMap(segment.handleAs<MapControll>());
    Frames(30);  // the slide to the right slot has ended
    ASSERT_NEAR(BotPosition().x, kRightSlotX, 1e-4f);
    PlacePlayer({kRightSlotX, 0, BotPosition().z});
    ASSERT_GE(FramesUntil([&] { return bot->batRa; }, 5), 0);
    EXPECT_TRUE(runner->batRa);
    EXPECT_FALSE(bot->GoHorizontal);
    const int bounceFrames = FramesUntil([&] { return !bot->batRa; }, 60);
    EXPECT_NEAR(bounceFrames * kFrame, data.TimeBatRaWhenVaCham, 1.5f * kFrame);
    EXPECT_NEAR(BotPosition().x, kLeftLimit, 1e-4f) << "left, held at the left limit";
    EXPECT_TRUE(bot->GoHorizontal);
    Frames(2);
    EXPECT_NEAR(Position().x, kRightSlotX + data.Space_bat_ra_sau_va_cham, 1e-4f);
    // The bounce over, the next running frame slides back to the target.
    Seconds(data.TimeBotMoveHorizontal + 0.05f);
    EXPECT_NEAR(BotPosition().x, kRightSlotX, 1e-4f);
}

// ---- Pickups and traps -----------------------------------------------------------------------------------

class BotTrap : public BotScene {
protected:
    void Race() {
        ReadyBoth();
        PlacePlayer({-2, 0, -100});
        PlaceBot({0, 0, 0});
        bot->PositionRevive = {0, 0, 0};
    }
};

struct BotTrapCase {
    TypeTrap kind;
    TypeHuman form;
    bool passes;
    BotState state;  // the hero state when it passes; Die when it fails
};

class BotTrapForm : public BotTrap, public ::testing::WithParamInterface<BotTrapCase> {};

TEST_P(BotTrapForm, ARightFormCrossesInItsHeroStateAndAWrongOneDies) {
    const BotTrapCase& c = GetParam();
    LayTrap(c.kind, c.form);
    Race();
    ASSERT_GE(FramesUntil([&] { return bot->typeHuman == c.form; }, 60), 0) << "pickup not taken";
    EXPECT_FALSE(bot->CanVacham) << "bumps do not count between pickup and trap";
    ASSERT_GE(FramesUntil([&] { return BotStateNow() == c.state; }, 120), 0);
    const nlohmann::json* trapEvent = LastBotEvent("trap");
    ASSERT_NE(trapEvent, nullptr);
    EXPECT_EQ((*trapEvent)["passed"], c.passes);
    EXPECT_EQ(LastEvent("trap")->value("runner", ""), "bot") << "the player met no trap";
    if (c.passes) {
        ASSERT_GE(FramesUntil([&] { return bot->typeTrap == TypeTrap::None; }, 600), 0) << "exit never reached";
        EXPECT_EQ(bot->typeHuman, TypeHuman::Human) << "own form back after the trap";
        Seconds(data.jumpTime + 0.1f);
        EXPECT_EQ(BotStateNow(), BotState::Run);
        EXPECT_FLOAT_EQ(bot->Speed, data.BaseSpeed);
    } else {
        ASSERT_GE(FramesUntil([&] { return BotStateNow() == BotState::Run; }, 180), 0) << "never came back";
        EXPECT_EQ(level->result, LevelResult::NotDecided);
    }
}

INSTANTIATE_TEST_SUITE_P(
    RightAndWrongForms, BotTrapForm,
    ::testing::Values(BotTrapCase{TypeTrap::Abyss, TypeHuman::Super_Man, true, BotState::Fly},
                      BotTrapCase{TypeTrap::HighWall, TypeHuman::Spider_Man2, true, BotState::Climb},
                      BotTrapCase{TypeTrap::Water, TypeHuman::Frozen_Man, true, BotState::FrozenMan},
                      BotTrapCase{TypeTrap::Wall, TypeHuman::Hulk, true, BotState::Punch},
                      BotTrapCase{TypeTrap::Abyss, TypeHuman::Hulk, false, BotState::Die},
                      BotTrapCase{TypeTrap::HighWall, TypeHuman::Aquaman, false, BotState::Die}),
    [](const auto& info) {
        return std::string(EnumName(info.param.kind)) + "_" + std::string(EnumName(info.param.form));
    });

TEST_F(BotTrap, ASecondPickupAfterLeavingTheFirstChangesTheFormAgain) {
    Marker(HeroTag(TypeHuman::Hulk), {0, 0, 2}, {2, 2, 0.5f});
    Marker(HeroTag(TypeHuman::Thor), {0, 0, 4}, {2, 2, 0.5f});
    Race();
    ASSERT_GE(FramesUntil([&] { return bot->typeHuman == TypeHuman::Hulk; }, 60), 0);
    ASSERT_GE(FramesUntil([&] { return bot->typeHuman == TypeHuman::Thor; }, 60), 0);
    EXPECT_EQ(BotStateNow(), BotState::Run);
}

}  // namespace
}  // namespace vexaroo::runner_test
