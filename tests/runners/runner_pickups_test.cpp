// Overlapping speed pads, coins and bumps with the bot (each pad on its own: runner_rules_test).
#include <gtest/gtest.h>

#include "economy/player_data_manager.hpp"
#include "economy/profile.hpp"
#include "engine/media/particles.hpp"
#include "game/game_manager.hpp"
#include "runner_fixture.hpp"
#include "runners/bot_controll.hpp"

namespace vexaroo::runner_test {
namespace {

// Drives the player's runner through overlapping speed pads, a coin and bumps with a bot, stepping
// the fixture's world at 60 frames a second. Ready() starts the race, and after that the runner
// covers 10 units a second, so distances ahead of it act as times. RunnerBump adds bots that must
// be placed where the runner will meet them, either before the start or while it runs.
class RunnerPickups : public RunnerScene {};

// The first pad runs from 0 to 1.0 s and the second from 0.5 to 1.5 s, so the check at 1.1 s falls
// after the first end and before the second.
TEST_F(RunnerPickups, OverlappingSpeedPadsEndWithTheFirstAndAHeroPickupEndsTheSlowDown) {
    Ready();
    runner->SetSpeedUp();
    Seconds(0.5f);
    runner->SetSpeedUp();
    Seconds(0.6f);  // the first has run out: speed is back although the second still runs
    EXPECT_FLOAT_EQ(runner->speedup, 1.0f);

    runner->SetSpeedDown();
    Frames(2);
    EXPECT_FLOAT_EQ(runner->speedup, data.SpeedDown);
    // Slowed to 5 units a second, the runner covers 1.5 units in 0.3 s, enough to touch the pickup
    // well within the 1.5 s slow-down.
    Marker(HeroTag(TypeHuman::Hulk), {0, 0, Position().z + 1.5f}, {2, 2, 0.5f});
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(runner->speedup, 1.0f);
    EXPECT_FALSE(runner->Slow->visible());
    Seconds(1.5f);  // the stopped slow-down timer does not come back
    EXPECT_FLOAT_EQ(runner->speedup, 1.0f);
}

TEST_F(RunnerPickups, ACoinPaysIntoTheWalletAndGoesAfterItsEffect) {
    GameManager* made = nullptr;
    {
        engine::World::ConstructionScope scope(*world);
        engine::GameObject& master = world->CreateObject("GameManager");
        auto& store = master.AddComponent<PlayerDataManager>();
        made = &master.AddComponent<GameManager>();
        made->playerDataManager = &store;
        made->switchLogOff = false;
    }
    GameManager& gm = *made;

    engine::GameObject& coin = Marker("Coin", {0, 0.5f, 3}, {1, 1, 0.5f});
    engine::GameObject& body = ChildPoint(coin, "Body", {0, 0.5f, 3});
    engine::GameObject& effect = ChildPoint(coin, "Effect", {0, 0.5f, 3});
    effect.SetActive(false);
    // The handle tells whether the coin still exists. The references coin, body and effect must
    // not be used once it is gone.
    auto coinHandle = coin.handle();
    Ready();
    const int before = gm.profile().GetGold();
    ASSERT_GE(FramesUntil([&] { return !body.activeSelf(); }, 60), 0) << "the coin was never reached";
    EXPECT_EQ(gm.profile().GetGold(), before + data.CoinAddInGame);
    EXPECT_TRUE(effect.activeSelf());
    EXPECT_FALSE(coin.GetComponent<engine::Collider>()->enabled());
    Seconds(0.2f);
    EXPECT_TRUE(coinHandle);
    Seconds(0.2f);
    EXPECT_FALSE(coinHandle) << "the coin stays 0.3 s for its effect, then goes";
    EXPECT_EQ(gm.profile().GetGold(), before + data.CoinAddInGame) << "paid once";
    EXPECT_EQ(CountEvents("coin"), 1);
}

// A bot standing in the runner's way.
class RunnerBump : public RunnerPickups {
protected:
    // The centre is half the height, so the capsule stands on the ground. The bot gets no Init or
    // race start here.
    BotControll& Bot(float x, float z) {
        engine::GameObject& o = world->CreateObject("Bot");
        o.setTag("Bot");
        o.transform().setPosition({x, 0, z});
        auto& shape = o.AddComponent<engine::CapsuleCollider>();
        shape.isTrigger = true;
        shape.center = {0, 0.9f, 0};
        shape.height = 1.8f;
        shape.radius = 0.3f;
        return o.AddComponent<BotControll>();
    }
};

TEST_F(RunnerBump, AtTheSameXTheRunnerBouncesRightWithinTheLimit) {
    Bot(0, 2);
    Ready();
    ASSERT_GE(FramesUntil([&] { return runner->batRa; }, 60), 0);
    EXPECT_FALSE(runner->canmove());
    // The bounce takes 0.2 s, or 12 frames, and the extra 0.05 s adds three more.
    Seconds(data.TimeBatRaWhenVaCham + 0.05f);
    EXPECT_FLOAT_EQ(Position().x, data.Space_bat_ra_sau_va_cham);
    EXPECT_FALSE(runner->batRa);
    EXPECT_TRUE(runner->canmove());
    EXPECT_EQ(State(), characterState::Run);
}

// Runner at -2.5, bot at -2.4: a full bounce would end at -4.0, so the limit of -3 cuts it short.
TEST_F(RunnerBump, ABounceLeftStopsAtTheLeftLimit) {
    runner->transform().setPosition({kLeftLimit + 0.5f, 0, 0});
    Bot(kLeftLimit + 0.6f, 2);
    Ready();
    ASSERT_GE(FramesUntil([&] { return runner->batRa; }, 60), 0);
    Seconds(data.TimeBatRaWhenVaCham + 0.05f);
    EXPECT_FLOAT_EQ(Position().x, kLeftLimit);
}

TEST_F(RunnerBump, AnArmedBotKillsOnlyWhileBothBumpsCount) {
    BotControll& bot = Bot(0, 2);
    bot.hasWeapon = true;
    Ready();
    // Must come after Ready(), which sets CanVacham to true.
    runner->CanVacham = false;  // as after a hero pickup
    ASSERT_GE(FramesUntil([&] { return runner->batRa; }, 60), 0);
    EXPECT_NE(State(), characterState::Die);

    // Stands at x 1.5, where the first bounce ends, so the runner meets it head-on.
    BotControll& second = Bot(data.Space_bat_ra_sau_va_cham, Position().z + 3);
    second.hasWeapon = true;
    Seconds(data.TimeBatRaWhenVaCham + 0.05f);
    runner->CanVacham = true;
    ASSERT_GE(FramesUntil([&] { return State() == characterState::Die; }, 60), 0);
    // The killer's position becomes the revival place.
    EXPECT_EQ(runner->PositionRevive, second.transform().position());
    EXPECT_FALSE(runner->CanVacham);
}

}  // namespace
}  // namespace vexaroo::runner_test
