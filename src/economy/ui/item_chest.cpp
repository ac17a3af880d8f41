/*
 * Runs one chest of the key popup, from closed to opened. Init closes it and sets the reward it
 * may hold; a click then costs one key and pays either random coins or that reward. The chests
 * share the popup's IsOpenPrize flag, so once one has paid the prize the others pay coins until an
 * Init clears it.
 */
#include "economy/ui/item_chest.hpp"

#include <string>

#include "audio/sound_manager.hpp"
#include "economy/data_texture.hpp"
#include "economy/player_data_manager.hpp"
#include "economy/profile.hpp"
#include "economy/ui/popup_chest_key.hpp"
#include "economy/ui/ui_top.hpp"
#include "foundation/set_active.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "foundation/helper.hpp"
#include "game/game_manager.hpp"
#include "game/trace.hpp"
#include "services/ads/popup_dialog_canvas.hpp"

namespace vexaroo {
void ItemChest::Awake() {
    if (engine::Button* b = btnChest.Get()) b->onClick.AddListener([this] { OnClickChest(); });
}

void ItemChest::Init(PopupChestKey& popup, const RewardEndGame& reward) {
    popupChestKey = popup.handleAs<PopupChestKey>();
    _reward = reward;
    SetActive(btnChest, true);
    SetActive(objRewardCoin, false);
    SetActive(txtAmountCoin, false);
    SetActive(imgIconReward, false);
    popup.IsOpenPrize = false;
}

// The chest button doubles as the state: hidden means open. A chest without a button never counts
// as open.
bool ItemChest::IsOpen() const {
    const engine::Button* chest = btnChest.Get();
    return chest && !chest->gameObject().activeSelf();
}

void ItemChest::OnClickChest() {
    PopupChestKey* popup = popupChestKey.Get();
    PlayerDataManager* data = FindPlayerData(world());
    GameManager* gm = GameManager::Instance();
    if (!popup || !data || !gm || IsOpen()) return;
    // Checked here because the wallet itself would let the balance go below zero.
    if (data->GetKey() <= 0) {
        PopupDialogCanvas::Show("Not Enough Key");
        return;
    }
    Sound().PlaySoundReward();
    // Hidden before anything is paid, so a further click stops at the IsOpen check.
    SetActive(btnChest, false);
    // Used for the trace only; it stays 0 if the popup does not list this chest.
    int index = 0;
    for (std::size_t i = 0; i < popup->listChest.size(); ++i)
        if (popup->listChest[i].Get() == this) index = static_cast<int>(i);
    nlohmann::json traced{{"chest", index}};

    auto showCoins = [&](int coins) {
        if (engine::Text* t = txtAmountCoin.Get()) {
            t->text = "+" + std::to_string(coins);
            t->gameObject().SetActive(true);
        }
        // Paid even when there is no label to show the amount on.
        gm->profile().AddGold(coins, Helper::video_reward_chest_key);
        traced["coins"] = coins;
    };
    // Stands in when no icon data is set, so the reward is still granted; static because the
    // reference needs an object to refer to.
    static const DataTexture kNoIcons;
    const DataTexture& icons = data->dataTexture ? *data->dataTexture : kNoIcons;
    // The prize needs both a watched video and no prize paid yet; with NumberWatchVideo at 0,
    // every chest pays random coins.
    if (popup->NumberWatchVideo <= 0 || popup->IsOpenPrize) {
        SetActive(objRewardCoin, true);
        SetActive(imgIconReward, false);
        showCoins(Helper::GetRandomGoldReward());
    } else {
        // The prize chest: the track's current item, or its coins when it is already owned.
        SetActive(objRewardCoin, false);
        popup->IsOpenPrize = true;
        engine::Image* icon = imgIconReward.Get();
        if (data->GetUnlockSkin(_reward.Type, _reward.Id)) {
            if (icon) icon->sprite = icons.IconCoin;
            showCoins(_reward.NumberCoinReplace);
        } else {
            SetActive(txtAmountCoin, false);
            if (icon) icon->sprite = icons.GetIcon(_reward.Type, _reward.Id);
            // This also equips the item. The ownership check has to come before it, or each prize
            // would look already owned and pay coins.
            data->SetUnlockSkin(_reward.Type, _reward.Id);
            traced["type"] = EnumName(_reward.Type);
            traced["id"] = _reward.Id;
        }
        SetActive(imgIconReward, true);
        // The track moves on to its next item and, as after the reward popup, its wins start again from
        // 0: the wins gathered toward this item are spent on it.
        data->SetCurrentIndexRewardEndGame(data->GetCurrentIndexRewardEndGame() + 1);
        data->SetProcessReceiveRewardEndGame(0);
        traced["prize"] = true;
    }
    gm->profile().AddKey(-1, Helper::video_reward_chest_key);
    popup->chestsOpened_ += 1;
    Trace::Event("chest_opened", std::move(traced));
    // Comes last, once the key is spent and the opened count raised, so the popup works from the
    // new values.
    popup->SetLayoutKey();
}

}  // namespace vexaroo
