/*
 * Drives the lobby: shows and hides it, wires its buttons, and turns a watched gift video into an
 * item or coins. Play is wired in Awake, the others in Start. Showing goes through Refresh, which
 * redraws the key slots and level name and sets up the camera from shared player and game data.
 * The gift path runs from OnClickGift through the ad callback to ReceiveGift, which makes its
 * random choices through Draw.
 */
#include "economy/ui/ui_main_lobby.hpp"

#include <string>

#include "audio/sound_manager.hpp"
#include "economy/player_data_manager.hpp"
#include "economy/profile.hpp"
#include "economy/ui/screen_ads.hpp"
#include "economy/ui/ui_controller.hpp"
#include "economy/ui/ui_top.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "foundation/date_time.hpp"
#include "foundation/helper.hpp"
#include "game/game_manager.hpp"
#include "game/trace.hpp"
#include "track/camera_controller.hpp"

namespace vexaroo {

void UiMainLobby::Show(bool _isShown, bool isHideMain) {
    UICanvas::Show(_isShown, isHideMain);
    // The branch reads isShow after the base call rather than the argument, so it follows the
    // state UICanvas holds.
    if (isShow) {
        if (engine::Button* gift = btnGift.Get()) gift->gameObject().SetActive(true);
        Refresh();
    } else if (engine::GameObject* play = btnHide.Get()) {
        play->SetActive(false);
    }
}

void UiMainLobby::Awake() {
    UICanvas::Awake();
    if (engine::Button* play = PlayButton()) play->onClick.AddListener([this] { OnClickPlay(); });
}

void UiMainLobby::Start() {
    if (engine::Button* b = btnLuckySpin.Get()) b->onClick.AddListener([this] { OnClickLuckySpin(); });
    if (engine::Button* b = btnSkin.Get()) b->onClick.AddListener([this] { OnClickSkin(); });
    if (engine::Button* b = btnSetting.Get()) b->onClick.AddListener([this] { OnClickSetting(); });
    if (engine::Button* b = btnGift.Get()) b->onClick.AddListener([this] { OnClickGift(); });
    Refresh();
}

void UiMainLobby::Refresh() {
    SetLayoutKey();
    GameManager* gm = GameManager::Instance();
    // The key slots above need only the player data, so they are drawn even when there is no game
    // manager.
    if (!gm) return;
    if (engine::Text* level = txtCurentLevel.Get())
        level->text = "LEVEL " + std::to_string(gm->dataLevel().displayLevel);
    if (gm->mainCamera) gm->mainCamera->SetupCamera();
}

void UiMainLobby::SetLayoutKey() {
    PlayerDataManager* data = FindPlayerData(world());
    if (!data) return;
    DrawKeySlots(listImgKeys, data->GetKey(), data->dataTexture);
}

void UiMainLobby::OnClickPlay() {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->CurrentLevelManager()) return;
    gm->StartCurrentLevel();
    Show(false, false);
    Sound().PlaySoundButton();
}

void UiMainLobby::OnClickLuckySpin() {
    GameManager* gm = GameManager::Instance();
    if (gm && gm->uiController) gm->uiController->OpenLuckyWheel();
    Sound().PlaySoundButton();
    if (gm) gm->ShowInterAds("open_spin");
}

void UiMainLobby::OnClickSkin() {
    GameManager* gm = GameManager::Instance();
    if (gm && gm->uiController) gm->uiController->OpenShopCharacter();
    if (gm) gm->ShowInterAds("open_shop_skin");
    Sound().PlaySoundButton();
}

void UiMainLobby::OnClickSetting() {
    // The settings screen opens through the button's designer binding.
    Sound().PlaySoundButton();
}

void UiMainLobby::OnClickGift() {
    // The callback keeps a handle instead of this and resolves it when the reward arrives, so a
    // lobby that is gone by then is not touched.
    ScreenAds::RequestRewardVideoWaiting(
        *this,
        [self = handleAs<UiMainLobby>()](int) {
            if (UiMainLobby* lobby = self.Get()) lobby->ReceiveGift();
        },
        std::string(Helper::video_reward_gift_box));
}

int UiMainLobby::Draw(int minInclusive, int maxExclusive) {
    return randomRange ? randomRange(minInclusive, maxExclusive) : engine::Random::Range(minInclusive, maxExclusive);
}

// Picks with one draw among the items that are neither unlocked nor flagged SPIN, and returns -1
// when none is left or there is no player data. With ids 4, 7 and 9 where 7 is owned, open holds 4
// and 9, and a draw of 1 gives 9.
int UiMainLobby::DrawCandidate(const std::vector<GiftCandidate>& list, TypeEquipment type) {
    PlayerDataManager* data = FindPlayerData(world());
    std::vector<int> open;
    for (const GiftCandidate& c : list)
        if (data && !data->GetUnlockSkin(type, c.id) && !HasFlag(c.typeUnlock, TypeUnlockSkin::SPIN))
            open.push_back(c.id);
    if (open.empty()) return -1;
    return open[static_cast<std::size_t>(Draw(0, static_cast<int>(open.size())))];
}

void UiMainLobby::ReceiveGift() {
    PlayerDataManager* data = FindPlayerData(world());
    GameManager* gm = GameManager::Instance();
    if (!data || !gm) return;
    data->SetTimeLoginOpenGift(FormatDateTime(Now()));
    if (engine::Button* gift = btnGift.Get()) gift->gameObject().SetActive(false);

    // Both candidates are drawn before the item-or-coins roll, so a fixed randomRange is asked for
    // skin, hat, roll and then coins, with no draw for a list that has nothing open.
    const int idSkin = DrawCandidate(giftSkins, TypeEquipment::SKIN);
    const int idHat = DrawCandidate(giftHats, TypeEquipment::HAT);
    if (Draw(0, 100) >= kGiftItemFrom) {
        TypeEquipment type = TypeEquipment::SKIN;
        int id = idSkin;
        // Skins come first; a hat is given only when no skin is open, and with neither the code
        // falls through to coins. A roll of 85 with every skin owned thus gives a hat if one is
        // open.
        if (id == -1) {
            type = TypeEquipment::HAT;
            id = idHat;
        }
        if (id != -1) {
            // The popup reads the item before it is unlocked, so it shows the item and not its coins.
            RewardEndGame reward;
            reward.Type = type;
            reward.Id = id;
            if (gm->uiController) gm->uiController->OpenPopupReward(reward, TypeDialogReward::LUCKY_WHEEL);
            data->SetUnlockSkin(type, id);
            Trace::Event("gift", {{"type", EnumName(type)}, {"id", id}});
            return;
        }
    }
    // The upper bound is exclusive, so the added 1 makes 999 coins reachable.
    const int coins = Draw(kGiftCoinMin, kGiftCoinMax + 1);
    gm->profile().AddGold(coins, "gift_box");
    Trace::Event("gift", {{"coins", coins}});
    Sound().PlaySoundReward();
}

void UiMainLobby::Hack() {
    if (GameManager* gm = GameManager::Instance()) gm->profile().AddGold(100000, "");
}

engine::Button* UiMainLobby::PlayButton() const {
    engine::GameObject* play = btnHide.Get();
    return play ? play->GetComponent<engine::Button>() : nullptr;
}

}  // namespace vexaroo
