// The screen controller over the master scene's UI: opening rules, the duel reset, and its safety
// when references are missing.
#include <string>
#include <vector>

#include "content/master_ui.hpp"
#include "economy/ui/force_bar.hpp"
#include "economy/ui/heart_controll.hpp"
#include "economy/ui/lucky_wheel.hpp"
#include "economy/ui/popup_chest_key.hpp"
#include "economy/ui/popup_reward_end_game.hpp"
#include "economy/ui/shop_character.hpp"
#include "economy/ui/tap_controll.hpp"
#include "economy/ui/ui_controller.hpp"
#include "economy/ui/ui_image_fill.hpp"
#include "economy/ui/ui_lose.hpp"
#include "economy/ui/ui_win.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/text.hpp"
#include "screen_test_support.hpp"

namespace {

using vexaroo::RewardEndGame;
using vexaroo::TypeDialogReward;
using vexaroo::TypeEquipment;

// Builds the whole master UI in the world of the base class and runs one frame before each test.
// The base is constructed first, so the trace sink is already listening while the UI is built.
class ScreenControllerTest : public screentest::ScreenWorld {
protected:
    ScreenControllerTest() : ui(vexaroo::BuildMasterUi(world, nullptr)) { Frames(1); }
    vexaroo::UiController& ui;
};

TEST_F(ScreenControllerTest, RewardPopupKeepsTheFirstPrizeWhileItIsUp) {
    const RewardEndGame hat{TypeEquipment::HAT, 4, 3, 150};
    const RewardEndGame pet{TypeEquipment::PET, 2, 5, 300};
    ui.OpenPopupReward(hat, TypeDialogReward::END_GAME);
    // This prize arrives while the hat is still on show. It is dropped, not queued: closing the
    // popup does not bring it up, and it has to be offered again below.
    ui.OpenPopupReward(pet, TypeDialogReward::LUCKY_WHEEL);
    ASSERT_TRUE(ui.popupRewardEndGame->IsShow());
    EXPECT_EQ(ui.popupRewardEndGame->_reward, hat);
    EXPECT_EQ(ui.popupRewardEndGame->_type, TypeDialogReward::END_GAME);

    ui.popupRewardEndGame->OnBackPressed();
    ui.OpenPopupReward(pet, TypeDialogReward::LUCKY_WHEEL);
    EXPECT_EQ(ui.popupRewardEndGame->_reward, pet) << "once closed, the next prize shows";
}

TEST_F(ScreenControllerTest, OpenersShowTheirScreenThenHandItTheirData) {
    ui.OpenUiWin(100);
    EXPECT_TRUE(ui.uiWin->IsShow());
    EXPECT_EQ(ui.uiWin->_gold, 100);

    const RewardEndGame skin{TypeEquipment::SKIN, 7, 2, 500};
    ui.OpenPopupChestKey(skin);
    EXPECT_TRUE(ui.popupChestKey->IsShow());
    EXPECT_EQ(ui.popupChestKey->reward, skin);

    // None of these openers hides what is already open, so five screens end up shown at once and
    // the trace lists them in the order of the calls.
    ui.OpenUiLose();
    ui.OpenShopCharacter();
    ui.OpenLuckyWheel();
    EXPECT_TRUE(ui.uiLose->IsShow());
    EXPECT_TRUE(ui.shopCharater->IsShow());
    EXPECT_TRUE(ui.luckeyWheel->IsShow());
    EXPECT_EQ(ScreenEvents(), (std::vector<std::string>{"UiWin:shown", "PopupChestKey:shown", "UiLose:shown",
                                                        "ShopCharacter:shown", "LuckyWheel:shown"}));
    // Siblings draw in order, so the last index under the parent is the one in front.
    EXPECT_EQ(ui.luckeyWheel->transform().GetSiblingIndex(),
              ui.luckeyWheel->transform().parent()->childCount() - 1)
        << "the latest screen draws on top";
}

TEST_F(ScreenControllerTest, CoversAndDuelWidgetsFollowTheirSwitches) {
    ui.OpenLoading(true);
    EXPECT_TRUE(ui.Loading->activeSelf());
    ui.OpenLoading(false);
    EXPECT_FALSE(ui.Loading->activeSelf());

    ui.TapBtn(true);
    EXPECT_TRUE(ui.tapControll->gameObject().activeSelf());
    ui.ShowHeart(true);
    EXPECT_TRUE(ui.heartControll->HeartBoss->activeSelf());
    EXPECT_TRUE(ui.heartControll->HeartPlayer->activeSelf());

    int swings = 0;
    // A counter stands in for the needle's motion. Opening the bar must start it exactly once, and
    // closing must not start it again, so the count stays at 1.
    ui.forceBar->startMotion = [&] { ++swings; };
    ui.OpenUiForceBar(true);
    EXPECT_TRUE(ui.forceBar->gameObject().activeSelf());
    EXPECT_TRUE(ui.forceBar->isMove);
    EXPECT_EQ(swings, 1);
    ui.OpenUiForceBar(false);
    EXPECT_FALSE(ui.forceBar->gameObject().activeSelf());
    EXPECT_EQ(swings, 1);
}

TEST_F(ScreenControllerTest, InitPutsTheDuelBackToItsStart) {
    vexaroo::HeartControll& hearts = *ui.heartControll;
    ui.TapBtn(true);
    ui.ShowHeart(true);
    // Everything Init has to undo is disturbed first: the boss loses 300 of 1000, the player 900
    // of 1000, punch power is half full, the label is changed and the needle is moving. Without
    // this the checks would pass on a fresh UI.
    ui.TruHeartBoss(300, 1000);
    ui.TruHeartPlayer(900, 1000);
    hearts.FillForce(0.5f);
    ui.tapControll->SetText("FINISH HIM");
    ui.OpenUiForceBar(true);
    Frames(3);

    // No frame runs between Init and the checks, so the bars must be back at their start values at
    // once and not glide there.
    ui.Init();
    EXPECT_FALSE(ui.tapControll->gameObject().activeSelf());
    EXPECT_FALSE(hearts.HeartBoss->activeSelf());
    EXPECT_FALSE(hearts.HeartPlayer->activeSelf());
    EXPECT_FLOAT_EQ(hearts.HeartFillBoss->value(), 1);
    EXPECT_FLOAT_EQ(hearts.HeartFillPlayer->value(), 1);
    EXPECT_FLOAT_EQ(hearts.FillBar->value(), 0);
    EXPECT_EQ(ui.tapControll->Text->text, "TAP TAP TAP");
    EXPECT_FALSE(ui.forceBar->isMove);
    EXPECT_FALSE(ui.forceBar->gameObject().activeSelf());
}

TEST_F(ScreenControllerTest, HealthLossIsPassedAsAShareOfTheWhole) {
    ui.ShowHeart(true);
    // A hit is damage divided by the maximum, taken off a full bar: 50 / 1000 leaves 0.95 and 250
    // / 1000 leaves 0.75.
    ui.TruHeartBoss(50, 1000);
    ui.TruHeartPlayer(250, 1000);
    EXPECT_FLOAT_EQ(ui.heartControll->HeartFillBoss->value(), 0.95f);
    EXPECT_FLOAT_EQ(ui.heartControll->HeartFillPlayer->value(), 0.75f);
}

TEST(ScreenControllerBare, EveryOperationIsSafeWithoutReferences) {
    engine::World world;
    // This controller is added on its own, with none of its screens or widgets assigned. The test
    // has no values to compare: it passes if each call returns and the closing step, which runs
    // whatever the calls left for the next frame, does too.
    auto& ui = world.CreateObject("Ui").AddComponent<vexaroo::UiController>();
    ui.Init();
    ui.OpenUiLose();
    ui.OpenUiWin(100);
    ui.OpenUiForceBar(true);
    ui.TapBtn(true);
    ui.ShowHeart(true);
    ui.TruHeartPlayer(1, 10);
    ui.TruHeartBoss(1, 10);
    ui.OpenShopCharacter();
    ui.OpenPopupReward({}, TypeDialogReward::END_GAME);
    ui.OpenPopupChestKey({});
    ui.OpenLuckyWheel();
    ui.OpenLoading(true);
    ui.ActiveTutHand(true);
    world.Step(0.02f);
    SUCCEED();
}

}  // namespace
