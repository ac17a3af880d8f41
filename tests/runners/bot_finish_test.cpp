// The two-runner finish from the bot's side: first at the "Win" marker it jumps to the finish point,
// wins and puts the player at the second place; second, it stops where it is; beaten, it stands down.
#include <gtest/gtest.h>

#include "bot_fixture.hpp"
#include "engine/anim/animator.hpp"
#include "engine/physics/rigidbody.hpp"
#include "runners/runner_animator_keys.hpp"

namespace vexaroo::runner_test {
namespace {

// Lays a short finish stretch ahead of the bot and steps frames until the race is decided. SetUp
// hands the level the transforms of the finish point and the second place, and puts the marker at
// z 10, 20 units short of the finish point, so a winning bot has a distance to jump. The level's
// result is told from the player's side: Lose means the bot came first, and a Win written
// beforehand makes the bot the beaten one.
class BotFinish : public BotScene {
protected:
    engine::GameObject* finishPoint = nullptr;
    engine::GameObject* secondPlace = nullptr;

    void SetUp() override {
        BotScene::SetUp();
        finishPoint = &world->CreateObject("PositionWin");
        finishPoint->transform().setPosition({0, 0, 30});
        secondPlace = &world->CreateObject("vitriso2");
        secondPlace->transform().setPosition({2, 0, 26});
        level->PositionWin = &finishPoint->transform();
        level->vitriso2 = &secondPlace->transform();
        Marker("Win", {0, 0, 10});
    }
    void Race() {
        ReadyBoth();
        PlaceBot({0, 0, 0});
    }
};

TEST_F(BotFinish, FirstAtTheFinishTheBotJumpsThereWinsAndThePlayerLosesAtTheSecondPlace) {
    Race();
    // The player starts 50 units short of the marker and the bot only 10, so the bot gets there
    // first.
    PlacePlayer({-2, 0, -40});
    ASSERT_GE(FramesUntil([&] { return level->isEndGame; }, 120), 0) << "the finish marker was never reached";
    EXPECT_EQ(level->result, LevelResult::Lose);
    EXPECT_TRUE(bot->animator->GetBool(RunnerAnim::Jump));
    // Counted from the frame the level ended: 1.3 s is about 78 frames at 60 a second. A jump that
    // never lands gives a negative count, which fails the next check too.
    const int landed = FramesUntil([&] { return BotStateNow() == BotState::Win; }, 200);
    EXPECT_NEAR(landed * kFrame, 1.3f, 2 * kFrame) << "the jump takes 1.3 s";
    EXPECT_NEAR(engine::math::Distance(BotPosition(), finishPoint->transform().position()), 0.0f, 1e-3f);
    Seconds(0.2f);
    EXPECT_NEAR(bot->transform().eulerAngles().y, 180.0f, 0.5f) << "facing back";
    EXPECT_TRUE(bot->animator->GetBool(RunnerAnim::Win));
    // The player is at the second place, lost.
    EXPECT_EQ(level->result, LevelResult::Lose);
    EXPECT_EQ(State(), characterState::Idle);
    EXPECT_NEAR(engine::math::Distance(Position(), secondPlace->transform().position()), 0.0f, 1e-3f);
    Seconds(3.0f);
    EXPECT_EQ(level->result, LevelResult::Lose) << "nothing on the bot's side ends the level otherwise";
}

TEST_F(BotFinish, SecondAtTheFinishTheBotStopsWithoutJumping) {
    Race();
    // This value, not the distance run, makes the bot second: the player is still far behind it.
    level->result = LevelResult::Win;  // the player arrived first
    PlacePlayer({-2, 0, -40});
    ASSERT_GE(FramesUntil([&] { return level->isEndGame; }, 120), 0);
    const engine::Vector3 stopped = BotPosition();
    Seconds(1.5f);
    EXPECT_EQ(BotPosition(), stopped) << "the run state no longer moves it";
    EXPECT_EQ(level->result, LevelResult::Win);
    EXPECT_NE(BotStateNow(), BotState::Win);
}

TEST_F(BotFinish, BeatenTheBotStandsDownAtTheSecondPlaceFacingBack) {
    MapControll& segment = Segment(true, false, 100);
    Race();
    bot->MapControll = segment.handleAs<MapControll>();
    // Left alone, the routine would stand the bot up after 1.5 s and set it running 0.5 s later.
    bot->ChageState(BotState::Die);  // its revival routine is running when the player wins
    level->result = LevelResult::Win;
    bot->LoseWhen2vs2();
    EXPECT_EQ(BotStateNow(), BotState::Idle);
    EXPECT_TRUE(bot->animator->GetBool(RunnerAnim::Lose));
    EXPECT_NEAR(engine::math::Distance(BotPosition(), secondPlace->transform().position()), 0.0f, 1e-3f);
    EXPECT_NEAR(bot->transform().eulerAngles().y, 180.0f, 0.5f);
    EXPECT_EQ(bot->typeHuman, bot->type_owner);
    // Dying had switched this off for the ragdoll.
    EXPECT_TRUE(bot->ri->isKinematic);
    // Longer than the 2 s a revival needs, so a routine still alive would show here.
    Seconds(3.0f);
    EXPECT_EQ(BotStateNow(), BotState::Idle) << "the stopped revival does not send it running again";
    EXPECT_NEAR(engine::math::Distance(BotPosition(), secondPlace->transform().position()), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace vexaroo::runner_test
