// The master scene's UI as built: every reference in place, the start state, and taps arriving
// through the real input path.
#include <string>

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
#include "economy/ui/ui_main_lobby.hpp"
#include "economy/ui/ui_setting.hpp"
#include "economy/ui/ui_top.hpp"
#include "economy/ui/ui_win.hpp"
#include "engine/core/object.hpp"
#include "engine/input/input.hpp"
#include "engine/input/scripted_input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/joystick.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_model.hpp"
#include "screen_test_support.hpp"

namespace {

using engine::Vector2;

// Members are initialised in the order they are declared, after the base. The scripted input
// source is therefore in place before the UI is built. No frame is run here, so tests that need
// one step the world themselves.
class MasterUiTest : public screentest::ScreenWorld {
protected:
    MasterUiTest() : ui(vexaroo::BuildMasterUi(world, nullptr)) {}

    // Taking the point from the computed layout keeps the taps on target when the master UI is
    // rearranged.
    static Vector2 CenterOf(engine::GameObject& obj) {
        return obj.GetComponent<engine::RectTransform>()->ComputeRect().center();
    }
    engine::ScriptedInput& script = world.input().EmplaceSource<engine::ScriptedInput>();
    vexaroo::UiController& ui;
};

TEST_F(MasterUiTest, EveryReferenceOfTheControllerIsSet) {
    EXPECT_TRUE(ui.uiMainLobby);
    EXPECT_TRUE(ui.uiLose);
    EXPECT_TRUE(ui.uiWin);
    EXPECT_TRUE(ui.tapControll);
    EXPECT_TRUE(ui.heartControll);
    EXPECT_TRUE(ui.shopCharater);
    EXPECT_TRUE(ui.forceBar);
    EXPECT_TRUE(ui.uiTop);
    EXPECT_TRUE(ui.popupRewardEndGame);
    EXPECT_TRUE(ui.popupChestKey);
    EXPECT_TRUE(ui.luckeyWheel);
    EXPECT_TRUE(ui.Loading);
    EXPECT_TRUE(ui.PopupCheckInternet);
    EXPECT_TRUE(ui.ObjJoyStick);
    // What the controller reaches through them.
    EXPECT_TRUE(ui.uiMainLobby->btnHide && ui.uiMainLobby->PlayButton());
    EXPECT_TRUE(ui.heartControll->HeartFillPlayer && ui.heartControll->HeartFillBoss && ui.heartControll->FillBar);
    EXPECT_TRUE(ui.heartControll->HeartPlayer && ui.heartControll->HeartBoss);
    // Two references must lead to one object: the bar the hearts widget knows is the very bar the
    // controller opens, not a second copy.
    EXPECT_EQ(ui.heartControll->ForceBar.Get(), &ui.forceBar->gameObject());
    EXPECT_TRUE(ui.tapControll->btnTap && ui.tapControll->Text);
    EXPECT_TRUE(ui.forceBar->hand);
}

TEST_F(MasterUiTest, OnlyTheLobbyTopBarAndStickAreUpAtStart) {
    world.Step(0.02f);
    EXPECT_TRUE(ui.uiMainLobby->IsShow());
    EXPECT_TRUE(ui.uiMainLobby->gameObject().activeInHierarchy());
    EXPECT_TRUE(ui.uiTop->gameObject().activeInHierarchy());
    // Looking the stick up by name must find the same component the controller refers to, so
    // renaming the object would break this link.
    EXPECT_EQ(engine::Joystick::Find(world, "Movement"), ui.ObjJoyStick->GetComponent<engine::Joystick>());
    EXPECT_EQ(ui.ObjJoyStick->name(), "Movement");

    // The argument asks for inactive objects too. Nine of the ten screens are inactive at this
    // point and would be missed without it. Adding a screen to the master UI means changing the
    // count below.
    std::vector<vexaroo::UICanvas*> screens = world.FindObjectsOfType<vexaroo::UICanvas>(true);
    EXPECT_EQ(screens.size(), 10u) << "lobby, win, lose, reward, chests, wheel, shop, settings, pause, privacy";
    for (vexaroo::UICanvas* s : screens) {
        // The lobby is the one screen that starts shown, so it is left out of the checks for a
        // hidden start.
        if (s == ui.uiMainLobby.Get()) continue;
        EXPECT_FALSE(s->IsShow()) << s->gameObject().name();
        EXPECT_FALSE(s->gameObject().activeSelf()) << s->gameObject().name();
        EXPECT_TRUE(s->gameObject().GetComponent<engine::CanvasGroup>()) << s->gameObject().name();
    }
    EXPECT_FALSE(ui.Loading->activeSelf());
    EXPECT_FALSE(ui.PopupCheckInternet->activeSelf());
    EXPECT_FALSE(ui.tapControll->gameObject().activeSelf());
    EXPECT_FALSE(ui.forceBar->gameObject().activeSelf());
    EXPECT_FALSE(ui.heartControll->HeartPlayer->activeSelf());
    EXPECT_TRUE(ScreenEvents().empty()) << "building shows and hides nothing";
}

TEST_F(MasterUiTest, ATapOnThePlayButtonReachesItsListener) {
    int plays = 0;
    ui.uiMainLobby->PlayButton()->onClick.AddListener([&] { ++plays; });
    world.Step(0.02f);
    script.Tap(CenterOf(*ui.uiMainLobby->btnHide));
    // The scripted tap is played through the input source while the world steps, so the listener
    // is counted only after a few frames have passed.
    for (int i = 0; i < 4; ++i) world.Step(0.02f);
    EXPECT_EQ(plays, 1);
}

TEST_F(MasterUiTest, APopupOverTheLobbySwallowsTapsMeantForItsButtons) {
    int plays = 0;
    ui.uiMainLobby->PlayButton()->onClick.AddListener([&] { ++plays; });
    // The tap is the same as in the test before and the lobby is still up underneath. The open
    // popup is the only difference, so it must be what stops the tap.
    ui.OpenPopupReward({}, vexaroo::TypeDialogReward::END_GAME);
    world.Step(0.02f);
    script.Tap(CenterOf(*ui.uiMainLobby->btnHide));
    for (int i = 0; i < 4; ++i) world.Step(0.02f);
    EXPECT_EQ(plays, 0);
}

TEST_F(MasterUiTest, HidingTheLobbyTakesThePlayButtonAlongAndCloseButtonsWork) {
    ui.uiMainLobby->Show(false, false);
    // This asks for the button's own switch, not its state in the hierarchy. Hiding the lobby must
    // turn the button itself off, even if it does not sit under the lobby.
    EXPECT_FALSE(ui.uiMainLobby->btnHide->activeSelf());
    ui.OpenLuckyWheel();
    world.Step(0.02f);
    // The close button is looked up under the wheel, as other screens may have a button of that
    // name.
    engine::Button* close = engine::ui::FindButton(ui.luckeyWheel->transform(), "BtnClose");
    ASSERT_NE(close, nullptr);
    script.Tap(CenterOf(close->gameObject()));
    for (int i = 0; i < 4; ++i) world.Step(0.02f);
    EXPECT_FALSE(ui.luckeyWheel->IsShow());
}

TEST_F(MasterUiTest, TheNoNetworkCoverSaysSoAndBlocksTheScreen) {
    int plays = 0;
    ui.uiMainLobby->PlayButton()->onClick.AddListener([&] { ++plays; });
    ui.PopupCheckInternet->SetActive(true);
    engine::Transform* title = ui.PopupCheckInternet->transform().Find("Panel/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->gameObject().GetComponent<engine::Text>()->text, "No Internet!");
    // ClickAt bypasses the scripted input and reports whether a button took the click. No frame
    // has run since the cover was switched on, so it has to block straight away. False means that
    // neither the play button nor anything else responded.
    EXPECT_FALSE(engine::ui::ClickAt(world, CenterOf(*ui.uiMainLobby->btnHide)));
    EXPECT_EQ(plays, 0);
}

}  // namespace
