// The rules both runners keep alike, run over the player's runner and the bot: every trap kind with
// every passing form and with a wrong one, the hazards, the speed pads and the sword. Each case plays
// in a fresh scene; only the runner under test runs, the other stands far behind.
#include <gtest/gtest.h>

#include <string>

#include "bot_fixture.hpp"
#include "engine/media/particles.hpp"

namespace vexaroo::runner_test {
namespace {

// Runs the same test bodies once for the player's runner and once for the bot, with a Side type
// choosing at compile time which one R() returns. The table tests call Fresh() for a new scene,
// lay their markers, start the runner with Race() and step frames until the awaited state or event
// appears. Results are read from the runner itself and from the trace, where events are told apart
// by the runner's name. Fresh() replaces the world, so markers have to be laid after it and
// references taken before it are no longer valid.
struct PlayerSide {
    static constexpr bool kBot = false;
    static constexpr const char* kName = "player";
};
// The name must equal the "runner" value in the bot's trace events, because the event helpers
// filter by it.
struct BotSide {
    static constexpr bool kBot = true;
    static constexpr const char* kName = "bot";
};

template <class Side>
class BothRunners : public BotScene {
protected:
    // The runner under test.
    auto& R() {
        // With if constexpr the branch not taken is dropped before the return type is deduced, so
        // each side keeps its own runner type. A plain if would make both returns count.
        if constexpr (Side::kBot)
            return *bot;
        else
            return *runner;
    }
    // Cast to int so that one expected number can be compared with either runner's state type.
    int StateNow() {
        if constexpr (Side::kBot)
            return static_cast<int>(bot->currentState());
        else
            return static_cast<int>(runner->currentState());
    }
    bool ClothsOn(TypeHuman form) { return R().dic_HumanType[static_cast<std::size_t>(form)].Cloths->activeSelf(); }

    // A new scene for the next case of a table.
    void Fresh() {
        // The sink is cleared first, so that nothing from the old world is recorded while it is
        // being replaced.
        TearDown();
        world = std::make_unique<engine::World>();
        // The controller and the runner hold the address of this member, so its values are reset
        // in place. A case that changed them leaves nothing behind.
        data = TestData();
        // Emptied before SetUp(), so the event counts of each case start from zero.
        trace.clear();
        SetUp();
    }

    // Both made ready; only the runner under test starts, at the origin.
    void Race() {
        ReadyBoth(false);
        if constexpr (Side::kBot) {
            // The other runner waits 100 units behind the start, far from the markers, which lie
            // at z 2 and beyond.
            PlacePlayer({-2, 0, -100});
            PlaceBot({0, 0, 0});
            bot->PositionRevive = {0, 0, 0};
            bot->setCanmove(true);
            bot->ChageState(BotState::Run);
        } else {
            PlaceBot({2, 0, -100});
            // The same three steps as the race start in Ready(), which is why ReadyBoth() is asked
            // not to start the race.
            runner->setCanmove(true);
            runner->CanVacham = true;
            runner->characterFSM->ChageState(characterState::Run);
        }
    }

    engine::Vector3 Where() { return R().transform().position(); }

    // Searches from the newest event back and returns null when there is none. The pointer refers
    // into the trace vector, so it must be read before more frames are stepped, since a new event
    // may move the elements.
    const nlohmann::json* LastOwnEvent(const std::string& name) const {
        for (auto it = trace.rbegin(); it != trace.rend(); ++it)
            if (it->value("event", "") == name && it->value("runner", "") == Side::kName) return &*it;
        return nullptr;
    }
    // Each comparison adds 0 or 1. An event without a "runner" field reads as an empty name and is
    // not counted.
    int CountOwnEvents(const std::string& name) const {
        int n = 0;
        for (const auto& e : trace) n += e.value("event", "") == name && e.value("runner", "") == Side::kName;
        return n;
    }
};

using Sides = ::testing::Types<PlayerSide, BotSide>;
// GoogleTest calls GetName for each type, which makes suite names such as BothRunners/player
// instead of BothRunners/0.
class SideNames {
public:
    template <class T>
    static std::string GetName(int) {
        return T::kName;
    }
};
TYPED_TEST_SUITE(BothRunners, Sides, SideNames);

// ---- Traps ------------------------------------------------------------------------------------------

struct PassCase {
    TypeTrap kind;
    TypeHuman form;
    characterState hero;  // the bot's states carry the same values
};

// A row passes only if its form is listed for that trap kind in the ListTrap that TestData() fills
// in, so a change to that rule has to be matched here.
constexpr PassCase kPassCases[] = {
    {TypeTrap::Water, TypeHuman::Aquaman, characterState::Swim},
    {TypeTrap::Water, TypeHuman::King_Shark, characterState::SwimKingShark},
    {TypeTrap::Water, TypeHuman::Frozen_Man, characterState::FrozenMan},
    {TypeTrap::HighWall, TypeHuman::Spider_Man2, characterState::Climb},
    {TypeTrap::HighWall, TypeHuman::Bat_Man, characterState::ClimbBatMan},
    {TypeTrap::HighWall, TypeHuman::Black_Panther, characterState::ClimbBlackPanther},
    {TypeTrap::Wall, TypeHuman::Hulk, characterState::Punch},
    {TypeTrap::Wall, TypeHuman::Rock_Man, characterState::PunchRockMan},
    {TypeTrap::Enermy, TypeHuman::Thor, characterState::AttackThor},
    {TypeTrap::Abyss, TypeHuman::Super_Man, characterState::Fly},
    {TypeTrap::Abyss, TypeHuman::Iron_Man, characterState::FlyIronMan},
    {TypeTrap::Abyss, TypeHuman::Doctor_Strange, characterState::FlyDoctorStrange},
};

// At z the pickup lies at 2, the trap zone at 4, the entry at 6 and the exit at 16, or at the top
// of the wall (y 6, z 8) for HighWall. The checks follow the runner through these in order.
TYPED_TEST(BothRunners, TheRightFormCrossesInItsHeroStateAndComesBackToItsOwnForm) {
    for (const PassCase& c : kPassCases) {
        SCOPED_TRACE(std::string(EnumName(c.kind)) + " with " + std::string(EnumName(c.form)));
        this->Fresh();
        this->LayTrap(c.kind, c.form);
        this->Race();
        auto& r = this->R();
        const int run = static_cast<int>(characterState::Run);
        // A failed ASSERT returns from the enclosing function. Inside this lambda it ends one
        // case, and the loop goes on with the next.
        [&] {
            ASSERT_EQ(r.type_owner, TypeHuman::Human);
            // Sixty frames at 10 units a second cover 10 units, while the pickup is only 2 away.
            ASSERT_GE(this->FramesUntil([&] { return r.typeHuman == c.form; }, 60), 0) << "pickup not taken";
            EXPECT_TRUE(this->ClothsOn(c.form));
            EXPECT_FALSE(this->ClothsOn(TypeHuman::Human));
            EXPECT_EQ(this->StateNow(), run);
            EXPECT_FALSE(r.CanVacham) << "bumps do not count between pickup and trap";

            ASSERT_GE(this->FramesUntil([&] { return this->StateNow() == static_cast<int>(c.hero); }, 120), 0)
                << "hero state never entered";
            const nlohmann::json* trapEvent = this->LastOwnEvent("trap");
            ASSERT_NE(trapEvent, nullptr);
            EXPECT_EQ((*trapEvent)["passed"], true);
            // The hero speed is 12 against a base speed of 10, so a speed that was not switched
            // shows up here.
            EXPECT_FLOAT_EQ(r.Speed, this->data.speedHero);

            ASSERT_GE(this->FramesUntil([&] { return r.typeTrap == TypeTrap::None; }, 600), 0) << "exit never reached";
            EXPECT_EQ(r.typeHuman, TypeHuman::Human);
            EXPECT_TRUE(this->ClothsOn(TypeHuman::Human));
            EXPECT_FALSE(this->ClothsOn(c.form));
            EXPECT_EQ(this->StateNow(), run);
            // Waits 0.4 s, the jump time of 0.3 s plus a margin, so the landing is over before the
            // speed and CanVacham are checked.
            this->Seconds(this->data.jumpTime + 0.1f);
            EXPECT_EQ(this->StateNow(), run);
            EXPECT_FLOAT_EQ(r.Speed, this->data.BaseSpeed) << "the hero speed is given back";
            EXPECT_TRUE(r.CanVacham);
            EXPECT_EQ(this->CountOwnEvents("trap"), 1);
        }();
    }
}

struct FailCase {
    TypeTrap kind;
    bool falls;  // false: dies on the spot
};

// Water and Abyss drop the runner to the fall point, and the other three kinds kill it where it
// stands.
constexpr FailCase kFailCases[] = {
    {TypeTrap::Water, true}, {TypeTrap::HighWall, false}, {TypeTrap::Wall, false},
    {TypeTrap::Abyss, true}, {TypeTrap::Enermy, false},
};

// Both outcomes begin alike, with a failed trap event and isMove off. They differ in when the
// state turns to Die.
TYPED_TEST(BothRunners, AWrongFormDiesOnTheSpotOrFallsAndThenDies) {
    const int die = static_cast<int>(characterState::Die);
    for (const FailCase& c : kFailCases) {
        SCOPED_TRACE(std::string(EnumName(c.kind)));
        this->Fresh();
        this->LayTrap(c.kind, TypeHuman::Human);  // no pickup: the plain runner passes no trap
        this->Race();
        auto& r = this->R();
        [&] {
            ASSERT_GE(this->FramesUntil([&] { return this->LastOwnEvent("trap") != nullptr; }, 120), 0)
                << "entry never reached";
            EXPECT_EQ((*this->LastOwnEvent("trap"))["passed"], false);
            EXPECT_FALSE(r.isMove);
            if (!c.falls) {
                EXPECT_EQ(this->StateNow(), die);
                return;
            }
            EXPECT_EQ(this->StateNow(), static_cast<int>(characterState::Run)) << "a fall is not a death yet";
            // Counted from the frame in which the trap event was seen. With a jump time of 0.3 s,
            // death is due after about 18 frames, give or take two.
            const int frames = this->FramesUntil([&] { return this->StateNow() == die; }, 120);
            EXPECT_NEAR(frames * kFrame, this->data.jumpTime, 2 * kFrame);
            // The entry marker's Fall point lies at y -6, and the runner ends there tipped over by
            // 90 degrees.
            EXPECT_NEAR(this->Where().y, -6.0f, 0.3f);
            EXPECT_NEAR(r.transform().eulerAngles().x, 90.0f, 1.0f);
        }();
    }
}

// ---- Hazards ----------------------------------------------------------------------------------------

struct HazardCase {
    const char* tag;
    float stun;
};

// These durations are written out here and do not come from TestData(), so they must be kept in
// step with the runners' stun times.
constexpr HazardCase kHazards[] = {{"Banana", 3.5f}, {"Puddle", 3.5f}, {"Wind", 4.0f}};

TYPED_TEST(BothRunners, AHazardStunsOncePerContactForItsTimeAndEndsTheSword) {
    const int trapState = static_cast<int>(characterState::Trap);
    const int run = static_cast<int>(characterState::Run);
    for (const HazardCase& c : kHazards) {
        SCOPED_TRACE(c.tag);
        this->Fresh();
        this->Marker(c.tag, {0, 0, 2}, {10, 4, 0.5f});
        // The boxes span z 1.75 to 2.25 and 1.95 to 2.45, so the runner is in both at once and
        // must still be stunned only once.
        this->Marker(c.tag, {0, 0, 2.2f}, {10, 4, 0.5f});  // touched together with the first
        this->Race();
        auto& r = this->R();
        [&] {
            // The sword would last 2 s and the hazard is reached in about 0.2 s, so losing it
            // there cannot be its own timer running out.
            r.SetSword();
            ASSERT_GE(this->FramesUntil([&] { return this->StateNow() == trapState; }, 60), 0);
            EXPECT_FALSE(r.canmove());
            EXPECT_FALSE(r.hasWeapon) << "a hazard ends the sword";
            const int stunned = this->FramesUntil([&] { return this->StateNow() == run; }, 600);
            // For a stun of 3.5 s the expected wait is 3.51 s, which two frames of tolerance turn
            // into 209 to 212 frames.
            EXPECT_NEAR(stunned * kFrame, c.stun + 0.01f, 2 * kFrame);
            EXPECT_TRUE(r.canmove());
            // Running on for 0.3 s covers about 3 units, which takes the runner clear of both
            // boxes before a new one is laid.
            this->Seconds(0.3f);
            EXPECT_EQ(this->CountOwnEvents("hazard"), 1);

            // Out of the first hazards, a new one stuns again.
            this->Marker(c.tag, {0, 0, this->Where().z + 2}, {10, 4, 0.5f});
            ASSERT_GE(this->FramesUntil([&] { return this->StateNow() == trapState; }, 60), 0);
            EXPECT_EQ(this->CountOwnEvents("hazard"), 2);
        }();
    }
}

// ---- Speed pads and the sword -----------------------------------------------------------------------

struct PadCase {
    const char* tag;
    // A pointer to member lets the constant table name the duration, while the value is read from
    // the scene's own data as data.*pad.time.
    float DataGame::*time;
    float expectedSpeedup;  // 0: the pad does not change speed
    bool armed;
};

constexpr PadCase kPads[] = {
    {"SpeedUp", &DataGame::TimeSpeedUp, 2.0f, false},
    {"SpeedDown", &DataGame::TimeSpeedDown, 0.5f, false},
    {"Sword", &DataGame::TimeSword, 0.0f, true},
};

TYPED_TEST(BothRunners, APadActsOnContactForItsTimeThenEnds) {
    for (const PadCase& pad : kPads) {
        SCOPED_TRACE(pad.tag);
        this->Fresh();
        engine::GameObject& pickup = this->Marker(pad.tag, {0, 0, 2}, {2, 2, 0.5f});
        this->Race();
        auto& r = this->R();
        const DataGame& data = this->data;
        [&] {
            // A taken pad is switched off, which serves as the sign of contact and the start of
            // the timing below.
            ASSERT_GE(this->FramesUntil([&] { return !pickup.activeSelf(); }, 60), 0) << "the pad was never reached";
            const float during = pad.expectedSpeedup > 0 ? pad.expectedSpeedup : 1.0f;
            EXPECT_FLOAT_EQ(r.speedup, during);
            EXPECT_EQ(r.hasWeapon, pad.armed);
            // Wrapped in std::string to compare the text, since two char pointers would be
            // compared by address.
            if (pad.tag == std::string("SpeedDown")) {
                EXPECT_TRUE(r.Slow->visible());
            }
            if (pad.armed) {
                EXPECT_TRUE(r.FxSword->visible());
            }
            // Speed while the pad acts: speedup times BaseSpeed.
            const float z0 = this->Where().z;
            this->Frames(6);
            // Six frames are 0.1 s, so the runner should cover 2 units on SpeedUp, 0.5 on
            // SpeedDown and 1 with the sword.
            EXPECT_NEAR(this->Where().z - z0, during * data.BaseSpeed * 6 * kFrame, 1e-3f);

            // With the 0.1 s already run, this stops 0.1 s before the end of the pad. For SpeedUp
            // the checks fall at 0.9 s and, after the next wait, at 1.2 s.
            this->Seconds(data.*pad.time - 0.2f);
            EXPECT_FLOAT_EQ(r.speedup, during) << "ended early";
            this->Seconds(0.3f);
            EXPECT_FLOAT_EQ(r.speedup, 1.0f);
            EXPECT_FALSE(r.hasWeapon);
            EXPECT_FALSE(r.Slow->visible());
            EXPECT_FALSE(r.FxSword->visible());
            const nlohmann::json* pickupEvent = this->LastOwnEvent("pickup");
            ASSERT_NE(pickupEvent, nullptr);
            EXPECT_EQ((*pickupEvent)["kind"], pad.tag);
        }();
    }
}

// ---- Death and revival stop the runner's routines --------------------------------------------------

// A routine started before a death must not put the dead runner back into a state.
struct KilledDuringCase {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing. Taking a Runner&
    // lets one table serve both sides.
    void (*start)(Runner& r);
    float killAfter;  // seconds after the start
    float checkAfter;  // seconds after the death: past the moment the routine would have acted
};

// The banana stun would end at about 3.51 s. Killing at 3.0 s and checking at 3.7 s puts that
// moment inside the time the runner is dead.
constexpr KilledDuringCase kKilledDuring[] = {
    {"a hazard stun", [](Runner& r) { r.BananaTrap(); }, 3.0f, 0.7f},
    {"a punch", [](Runner& r) { r.EnterState(characterState::Punch); }, 0.5f, 0.7f},
    {"a hammer blow", [](Runner& r) { r.EnterState(characterState::AttackThor); }, 0.5f, 0.7f},
};

TYPED_TEST(BothRunners, ARunnerKilledDuringARoutineStaysDeadUntilItsRevival) {
    const int die = static_cast<int>(characterState::Die);
    for (const KilledDuringCase& c : kKilledDuring) {
        SCOPED_TRACE(c.name);
        this->Fresh();
        this->Race();
        Runner& r = this->R();
        c.start(r);
        this->Seconds(c.killAfter);
        r.EnterState(characterState::Die);
        this->Seconds(c.checkAfter);
        EXPECT_EQ(this->StateNow(), die) << "put back into " << EnumName(r.StateNow()) << " while dead";
        // A second death event would mean that the old routine had made the runner leave and enter
        // Die again.
        EXPECT_EQ(this->CountOwnEvents("runner_died"), 1);
    }
}

// Needs no Fresh(), because it is a single case and SetUp() has just built the scene. All three
// effects are still running when the runner dies.
TYPED_TEST(BothRunners, ARevivedRunnerCarriesNoPadOrSwordFromBeforeItsDeath) {
    this->Race();
    Runner& r = this->R();
    r.SetSpeedUp();
    r.SetSpeedDown();
    r.SetSword();
    this->Frames(2);
    r.EnterState(characterState::Die);
    this->Seconds(0.2f);
    r.SetCharacterWhenRevice({0, 0, 0});
    EXPECT_FLOAT_EQ(r.speedup, 1.0f);
    EXPECT_FALSE(r.hasWeapon);
    EXPECT_FALSE(r.Slow->visible());
    EXPECT_FALSE(r.FxSword->visible());
    // Waits 2.1 s from the revival, longer than the longest of the three timers (2.0 s for the
    // sword), so each old timer would have run out by now.
    this->Seconds(this->data.TimeSword + 0.1f);
    EXPECT_FLOAT_EQ(r.speedup, 1.0f) << "no old timer comes back";
    EXPECT_FALSE(r.hasWeapon);
}

}  // namespace
}  // namespace vexaroo::runner_test
