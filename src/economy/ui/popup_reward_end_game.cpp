/*
 * Fills the prize popup, reveals it, and settles the prize by whichever button is pressed. Init
 * must run before the buttons are used, because ReceiveReward pays from the _reward stored there.
 * A watched video, and a close when the remote setting says so, go through NextReward, which moves
 * the end-of-level track on. A claim only closes the popup, since nothing is granted here.
 */
#include "economy/ui/popup_reward_end_game.hpp"

#include <string>

#include "audio/sound_manager.hpp"
#include "economy/data_level.hpp"
#include "economy/data_texture.hpp"
#include "economy/player_data_manager.hpp"
#include "economy/profile.hpp"
#include "economy/ui/screen_ads.hpp"
#include "economy/ui/ui_top.hpp"
#include "foundation/set_active.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "foundation/helper.hpp"
#include "game/game_manager.hpp"
#include "services/brivo_remote_config.hpp"

namespace vexaroo {
void PopupRewardEndGame::Awake() {
    UICanvas::Awake();
    if (engine::Button* b = btnVideo.Get()) b->onClick.AddListener([this] { OnClickVideo(); });
    if (engine::Button* b = btnClose.Get()) b->onClick.AddListener([this] { OnClickClose(); });
    if (engine::Button* b = btnClaim.Get()) b->onClick.AddListener([this] { OnClickClaim(); });
}

void PopupRewardEndGame::Init(const RewardEndGame& reward, TypeDialogReward type) {
    _reward = reward;
    _type = type;
    SetActive(objParentRewards, false);
    SetActive(txtCoinReplace, false);

    PlayerDataManager* data = FindPlayerData(world());
    const DataTexture* icons = data ? data->dataTexture : nullptr;
    std::string sprite;
    // An owned item is presented as its payout: with NumberCoinReplace at 200 the popup shows the
    // coin icon and "+200".
    if (data && data->GetUnlockSkin(reward.Type, reward.Id)) {
        if (icons) sprite = icons->IconCoin;
        if (engine::Text* text = txtCoinReplace.Get()) {
            text->text = "+" + std::to_string(reward.NumberCoinReplace);
            text->gameObject().SetActive(true);
        }
    } else if (icons) {
        sprite = icons->GetIcon(reward.Type, reward.Id);
    }
    if (engine::Image* icon = imgIcon.Get()) icon->sprite = sprite;

    const bool earned = type == TypeDialogReward::END_GAME;
    SetActive(btnClaim, !earned);
    SetActive(btnVideo, earned);
    SetActive(btnClose, earned);
    // The owned branch above may have switched the coin text on, so this has to come after it.
    if (!earned) SetActive(txtCoinReplace, false);
}

void PopupRewardEndGame::ActiveReward() {
    SetActive(objParentRewards, true);
    Sound().PlaySoundReward();
}

void PopupRewardEndGame::OnClickVideo() {
    // The callback holds a handle instead of this, so a popup that is gone when the video ends is
    // skipped.
    ScreenAds::RequestRewardVideo(
        [self = handleAs<PopupRewardEndGame>()](int) {
            if (PopupRewardEndGame* popup = self.Get()) popup->ReceiveReward();
        },
        std::string(Helper::video_reward_end_game));
}

void PopupRewardEndGame::ReceiveReward() {
    PlayerDataManager* data = FindPlayerData(world());
    GameManager* gm = GameManager::Instance();
    if (!data) return;
    // Ownership is read again at payment time, so an item unlocked since Init pays coins.
    if (data->GetUnlockSkin(_reward.Type, _reward.Id)) {
        if (gm) gm->profile().AddGold(_reward.NumberCoinReplace, Helper::video_reward_end_game);
    } else {
        data->SetUnlockSkin(_reward.Type, _reward.Id);
    }
    NextReward();
    Show(false, false);
}

// Progress returns to 0 together with the step, so wins counted for this prize do not carry over
// to the next one.
void PopupRewardEndGame::NextReward() {
    PlayerDataManager* data = FindPlayerData(world());
    if (!data) return;
    data->SetProcessReceiveRewardEndGame(0);
    data->SetCurrentIndexRewardEndGame(data->GetCurrentIndexRewardEndGame() + 1);
}

void PopupRewardEndGame::OnClickClose() {
    if (BrivoRemoteConfig::GetBoolConfig(kRemoteLoseRewardOnClose, true)) NextReward();
    Show(false, false);
    Sound().PlaySoundButton();
    GameManager* gm = GameManager::Instance();
    // Display level 10 still closes without an advert; 11 is the first that asks for one.
    if (gm && gm->dataLevel().displayLevel > kInterstitialOnCloseAfterLevel) gm->ShowInterAds("no_receive_reward");
}

void PopupRewardEndGame::OnClickClaim() {
    Show(false, false);
    Sound().PlaySoundButton();
}

}  // namespace vexaroo
