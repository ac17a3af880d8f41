/*
 * Runs one opening of the chest popup, from the reset in Init to leaving by close or done. Init
 * notes how many keys the player holds; SetLayoutKey then matches the icons and buttons to the
 * keys left and the videos watched. ReceiveVideoKeys adds keys, and OnClickClose uses the noted
 * count to work out which of them to take back. Both ways out go through Hide, which returns to
 * the main lobby.
 */
#include "economy/ui/popup_chest_key.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "audio/sound_manager.hpp"
#include "economy/data_texture.hpp"
#include "economy/player_data_manager.hpp"
#include "economy/profile.hpp"
#include "economy/ui/item_chest.hpp"
#include "economy/ui/screen_ads.hpp"
#include "economy/ui/ui_top.hpp"
#include "economy/ui/ui_controller.hpp"
#include "economy/ui/ui_main_lobby.hpp"
#include "foundation/set_active.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "foundation/helper.hpp"
#include "game/game_manager.hpp"
#include "game/trace.hpp"

namespace vexaroo {
void PopupChestKey::Awake() {
    UICanvas::Awake();
    if (engine::Button* b = btnVideo.Get()) b->onClick.AddListener([this] { OnClickVideo(); });
    if (engine::Button* b = btnClose.Get()) b->onClick.AddListener([this] { OnClickClose(); });
    if (engine::Button* b = btnDone.Get()) b->onClick.AddListener([this] { OnClickDone(); });
}

void PopupChestKey::Init(const RewardEndGame& prize) {
    Sound().PlaySoundReward();
    IsOpenPrize = false;
    NumberWatchVideo = 0;
    // Both buttons start hidden; SetLayoutKey brings them in as keys run out and videos are
    // watched.
    SetActive(btnDone, false);
    SetActive(btnVideo, false);
    reward = prize;
    PlayerDataManager* data = FindPlayerData(world());
    // The starting point for OnClickClose, so it must be read before this opening adds or spends
    // keys. Missing data or a negative count gives zero.
    keysBrought_ = data ? std::max(0, data->GetKey()) : 0;
    chestsOpened_ = 0;
    // Every icon is lit at the start, whatever the count; SetLayoutKey later lights them by the
    // keys held.
    for (const auto& key : listObjKeys)
        if (engine::GameObject* k = key.Get()) k->SetActive(true);

    std::string sprite;
    if (const DataTexture* icons = data ? data->dataTexture : nullptr) {
        // A prize the player already owns is shown as coins.
        if (data->GetUnlockSkin(prize.Type, prize.Id)) {
            sprite = icons->IconCoin;
        } else {
            switch (prize.Type) {
                case TypeEquipment::SKIN: sprite = icons->GetIconSkin(prize.Id); break;
                case TypeEquipment::PET: sprite = icons->GetIconPet(prize.Id); break;
                case TypeEquipment::HAT: sprite = icons->GetIconHat(prize.Id); break;
                case TypeEquipment::SKILL: sprite = icons->GetIconSkill(prize.Id); break;
                // Reached only with an icon table present and a prize not yet owned; it leaves
                // Init before the chests are reset.
                default: throw std::out_of_range("argument-out-of-range");
            }
        }
    }
    if (engine::Image* icon = imgIconReward.Get()) icon->sprite = sprite;
    for (const auto& chest : listChest)
        if (ItemChest* c = chest.Get()) c->Init(*this, prize);
    IsOpenPrize = false;
    Trace::Event("chest_popup", {{"keys", keysBrought_}, {"type", EnumName(prize.Type)}, {"id", prize.Id}});
}

void PopupChestKey::SetLayoutKey() {
    PlayerDataManager* data = FindPlayerData(world());
    const int keys = data ? data->GetKey() : 0;
    // More keys than icons light the whole row, and a negative count lights none. With 2 keys and
    // three icons, the first two are on.
    const int lit = std::clamp(keys, 0, static_cast<int>(listObjKeys.size()));
    for (std::size_t i = 0; i < listObjKeys.size(); ++i)
        if (engine::GameObject* k = listObjKeys[i].Get()) k->SetActive(static_cast<int>(i) < lit);
    if (keys <= 0) SetActive(btnVideo, true);
    // Comes after the check for no keys, so that once enough videos are watched the done button
    // wins and the video button stays hidden.
    if (NumberWatchVideo >= kVideosForDone) {
        SetActive(btnDone, true);
        SetActive(btnVideo, false);
    }
}

void PopupChestKey::OnClickVideo() {
    // The reward may arrive after the popup is gone, so the callback goes through a handle and
    // does nothing if it is empty.
    const RewardAdStatus status = ScreenAds::RequestRewardVideo(
        [self = handleAs<PopupChestKey>()](int) {
            if (PopupChestKey* popup = self.Get()) popup->ReceiveVideoKeys();
        },
        std::string(Helper::video_reward_chest_key));
    (void)status;  // the facade tells the player "No Video!" or "No Internet!" itself
}

void PopupChestKey::ReceiveVideoKeys() {
    // A late reward for a popup the player has already left pays nothing: the keys would be lost on
    // the next close anyway, and the prize chest belongs to the opening it was watched in.
    if (!isShow) return;
    if (GameManager* gm = GameManager::Instance()) gm->profile().AddKey(kKeysPerVideo, Helper::video_reward_chest_key);
    // Lights the whole row directly: three keys were just paid and the row has three icons.
    for (const auto& key : listObjKeys)
        if (engine::GameObject* k = key.Get()) k->SetActive(true);
    // Only counted here; the done button appears at the next SetLayoutKey.
    NumberWatchVideo += 1;
    // Hidden until SetLayoutKey finds the keys spent again.
    SetActive(btnVideo, false);
}

void PopupChestKey::Hide() {
    Show(false, false);
    GameManager* gm = GameManager::Instance();
    if (gm && gm->uiController)
        if (UiMainLobby* lobby = gm->uiController->uiMainLobby.Get()) lobby->ActiveMainLobby();
}

void PopupChestKey::OnClickClose() {
    // Only the keys earned in this popup and not spent are given up: a key the player brought is one
    // the player earned on the track. Chests take the brought keys first (the video is offered only
    // once they are gone).
    PlayerDataManager* data = FindPlayerData(world());
    GameManager* gm = GameManager::Instance();
    if (data && gm) {
        // With 2 keys brought, 3 from a video and 3 chests opened, 2 keys remain; keep is max(0, 2
        // - 3) = 0, so both are lost. With 4 brought and 1 chest opened, keep is 3 and nothing is
        // lost.
        const int keep = std::max(0, keysBrought_ - chestsOpened_);
        const int lose = std::max(0, data->GetKey() - keep);
        if (lose > 0) gm->profile().AddKey(-lose, Helper::video_reward_chest_key);
    }
    // Traced after the deduction, so the count is what the player leaves with.
    Trace::Event("chests_closed", {{"done", false}, {"keys", data ? data->GetKey() : 0}});
    Hide();
    Sound().PlaySoundButton();
}

// Unlike closing, this takes no keys back, so unspent video keys stay with the player.
void PopupChestKey::OnClickDone() {
    PlayerDataManager* data = FindPlayerData(world());
    Trace::Event("chests_closed", {{"done", true}, {"keys", data ? data->GetKey() : 0}});
    Hide();
    Sound().PlaySoundButton();
}

void PopupChestKey::OnBackPressed() { OnClickClose(); }

}  // namespace vexaroo
