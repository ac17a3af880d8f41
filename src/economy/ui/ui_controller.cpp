/*
 * Passes requests from the game on to the screens and duel widgets held by handle. An open call
 * resolves its handle, gives up if that is empty, shows the screen and, where there is content to
 * fill in, calls the screen's Init afterwards. The controller's own Init resets only the duel
 * widgets. No record is kept here of what is open; that is left to the screens.
 */
#include "economy/ui/ui_controller.hpp"

#include "economy/ui/force_bar.hpp"
#include "economy/ui/heart_controll.hpp"
#include "economy/ui/lucky_wheel.hpp"
#include "economy/ui/popup_chest_key.hpp"
#include "economy/ui/popup_reward_end_game.hpp"
#include "economy/ui/shop_character.hpp"
#include "economy/ui/tap_controll.hpp"
#include "economy/ui/ui_image_fill.hpp"
#include "economy/ui/ui_lose.hpp"
#include "economy/ui/ui_main_lobby.hpp"
#include "economy/ui/ui_win.hpp"
#include "engine/core/object.hpp"

namespace vexaroo {

void UiController::Init() {
    TapBtn(false);
    ShowHeart(false);
    if (HeartControll* hearts = heartControll.Get()) {
        if (UIImageFill* fill = hearts->HeartFillBoss.Get()) fill->SetValue(1, 0);
        if (UIImageFill* fill = hearts->HeartFillPlayer.Get()) fill->SetValue(1, 0);
        if (UIImageFill* fill = hearts->FillBar.Get()) fill->SetValue(0, 0);
    }
    if (TapControll* tap = tapControll.Get()) tap->SetText(TapControll::kPrompt);
    if (ForceBar* bar = forceBar.Get()) {
        // The needle is stopped as well as hidden, because OpenUiForceBar(false) only hides the
        // bar.
        bar->Stop();
        bar->gameObject().SetActive(false);
    }
}

void UiController::OpenUiLose() {
    if (UiLose* screen = uiLose.Get()) screen->Show(true, false);
}

void UiController::OpenUiWin(int gold) {
    UiWin* screen = uiWin.Get();
    if (!screen) return;
    // Show comes before Init because a screen built hidden runs its Awake on its first show, and
    // the content should reach a screen that is already set up.
    screen->Show(true, false);
    screen->Init(gold);
}

void UiController::OpenUiForceBar(bool open) {
    ForceBar* bar = forceBar.Get();
    if (!bar) return;
    bar->gameObject().SetActive(open);
    // Started only once the object is active; closing needs no matching call here.
    if (open) bar->StartMove();
}

void UiController::TapBtn(bool open) {
    if (TapControll* tap = tapControll.Get()) tap->Show(open);
}

void UiController::ShowHeart(bool isShow) {
    if (HeartControll* hearts = heartControll.Get()) hearts->Show(isShow);
}

void UiController::TruHeartPlayer(float luongmaumatdi, float luongmautoida) {
    if (HeartControll* hearts = heartControll.Get()) hearts->TrumauPlayer(luongmaumatdi, luongmautoida);
}

void UiController::TruHeartBoss(float luongmaumatdi, float luongmautoida) {
    if (HeartControll* hearts = heartControll.Get()) hearts->TrumauBoss(luongmaumatdi, luongmautoida);
}

void UiController::OpenShopCharacter() {
    if (ShopCharacter* shop = shopCharater.Get()) shop->Show(true, false);
}

void UiController::OpenPopupReward(const RewardEndGame& reward, TypeDialogReward type) {
    PopupRewardEndGame* popup = popupRewardEndGame.Get();
    // A refused call returns nothing to tell the caller, so one that must not lose a reward has to
    // check IsShow first.
    if (!popup || popup->IsShow()) return;
    popup->Show(true, false);
    popup->Init(reward, type);
}

void UiController::OpenPopupChestKey(const RewardEndGame& reward) {
    PopupChestKey* popup = popupChestKey.Get();
    // There is no IsShow test as in OpenPopupReward: a call while the popup is up runs its Init
    // again with the new reward.
    if (!popup) return;
    popup->Show(true, false);
    popup->Init(reward);
}

void UiController::OpenLuckyWheel() {
    if (LuckyWheel* wheel = luckeyWheel.Get()) wheel->Show(true, false);
}

void UiController::OpenLoading(bool isLoading) {
    // The cover is a plain object, so it is switched directly and no open or close callbacks run.
    if (engine::GameObject* cover = Loading.Get()) cover->SetActive(isLoading);
}

void UiController::ActiveTutHand(bool /*isActive*/) {}

}  // namespace vexaroo
