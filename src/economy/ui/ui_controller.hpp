#pragma once
// The holder of every screen and duel widget of the master scene, and the operations that open them.
// The game manager and the game states go through it; screens reach each other through it too.
// Every reference is a handle: a missing or destroyed screen makes its operation do nothing.
#include "economy/ui/reward_end_game.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "foundation/vocabulary.hpp"

namespace engine {
class GameObject;
}

namespace vexaroo {

class UiMainLobby;
class UiLose;
class UiWin;
class TapControll;
class HeartControll;
class ShopCharacter;
class ForceBar;
class UiTop;
class PopupRewardEndGame;
class PopupChestKey;
class LuckyWheel;

class UiController : public engine::Component {
public:
    // ---- Designer-set -------------------------------------------------------------------------------
    engine::Handle<UiMainLobby> uiMainLobby;
    engine::Handle<UiLose> uiLose;
    engine::Handle<UiWin> uiWin;
    engine::Handle<TapControll> tapControll;      // the duel's tap prompt
    engine::Handle<HeartControll> heartControll;  // the duel's health bars
    engine::Handle<ShopCharacter> shopCharater;
    engine::Handle<ForceBar> forceBar;
    engine::Handle<UiTop> uiTop;
    engine::Handle<PopupRewardEndGame> popupRewardEndGame;
    engine::Handle<PopupChestKey> popupChestKey;
    engine::Handle<LuckyWheel> luckeyWheel;
    engine::Handle<engine::GameObject> Loading;             // the cover while a level loads
    engine::Handle<engine::GameObject> PopupCheckInternet;  // the no-network cover (the game manager drives it)
    engine::Handle<engine::GameObject> ObjJoyStick;         // the steering stick

    // Puts the duel widgets back to their start: prompt and health bars hidden, both fighters at full
    // health, no punch power, the prompt's text, the force bar stopped and hidden. Runs whenever a
    // level is ready and whenever the player's runner is restored.
    void Init();

    void OpenUiLose();
    void OpenUiWin(int gold);
    // Opening also sets the needle swinging.
    void OpenUiForceBar(bool open);
    void TapBtn(bool open);
    void ShowHeart(bool isShow);
    void TruHeartPlayer(float luongmaumatdi, float luongmautoida);
    void TruHeartBoss(float luongmaumatdi, float luongmautoida);
    void OpenShopCharacter();
    // While the popup is up, another prize waits its turn elsewhere: the one shown is kept.
    void OpenPopupReward(const RewardEndGame& reward, TypeDialogReward type);
    void OpenPopupChestKey(const RewardEndGame& reward);
    void OpenLuckyWheel();
    void OpenLoading(bool isLoading);
    // The tutorial hand is not shown in this game.
    void ActiveTutHand(bool isActive);
};

}  // namespace vexaroo
