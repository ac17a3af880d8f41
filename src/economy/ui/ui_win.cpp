/*
 * Pays out a won level and animates the prize track. Init fixes the bonus ratio, resets the
 * buttons, counts the win in the store and starts the fills and the percent count-up; a rating
 * prompt or reward popup that is due follows after a short wait. Either payout then goes through
 * Leave, which hides the screen and loads the level. Init has to run once per win, since each call
 * that finds a track and a store adds a win to it.
 */
#include "economy/ui/ui_win.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/sound_manager.hpp"
#include "economy/data_level.hpp"
#include "economy/data_texture.hpp"
#include "economy/player_data_manager.hpp"
#include "economy/profile.hpp"
#include "economy/ui/force_bar.hpp"
#include "economy/ui/popup_rate_game.hpp"
#include "economy/ui/screen_ads.hpp"
#include "economy/ui/ui_controller.hpp"
#include "economy/ui/ui_top.hpp"
#include "engine/core/object.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "foundation/helper.hpp"
#include "foundation/set_active.hpp"
#include "game/game_controller.hpp"
#include "game/game_manager.hpp"
#include "services/brivo_remote_config.hpp"

namespace vexaroo {
namespace {

void SetText(const engine::Handle<engine::Text>& label, std::string text) {
    if (engine::Text* t = label.Get()) t->text = std::move(text);
}

}  // namespace

// The comparisons are strict, so a force of exactly 0.8 gives 3 and exactly 0.4 gives 2. The
// player count is tested first and overrides the force.
int UiWin::RatioBonusFor(int numberPlayer, float force) {
    if (numberPlayer == 2) return 3;
    if (force > 0.8f) return 5;
    if (force > 0.4f) return 3;
    return 2;
}

void UiWin::Awake() {
    UICanvas::Awake();
    if (engine::Button* b = btnCollectGold.Get()) b->onClick.AddListener([this] { OnClickCollect(); });
    if (engine::Button* b = btnX3Coin.Get()) b->onClick.AddListener([this] { OnClickBonus(); });
}

const DataRewardEndGame* UiWin::Rewards() const {
    if (dataRewards) return dataRewards.get();
    PlayerDataManager* data = FindPlayerData(world());
    return data ? data->dataRewardEndGame : nullptr;
}

void UiWin::Init(int gold) {
    _gold = gold;
    GameManager* gm = GameManager::Instance();
    GameController* level = gm ? gm->CurrentLevelManager() : nullptr;
    ForceBar* bar = gm && gm->uiController ? gm->uiController->forceBar.Get() : nullptr;
    // Without a level or a force bar the fallbacks are one player and force 0, which give a ratio
    // of 2: 100 coins then offer "+200".
    ratioBonus = RatioBonusFor(level ? level->numberPlayer : 1, bar ? bar->GetForce() : 0.0f);

    // Switched off first, so that ShowFxLater really turns it from inactive to active when the
    // screen is used again.
    SetActive(objFx, false);
    SetText(txtCoin, "COLLECT " + std::to_string(_gold));
    SetText(txtCoinBonus, "+" + std::to_string(_gold * ratioBonus));
    if (engine::Button* bonus = btnX3Coin.Get()) {
        // Undoes what the last win left behind: a video hides the bonus button, a plain collect
        // disables both.
        bonus->gameObject().SetActive(true);
        bonus->interactable = true;
    }
    if (engine::Button* collect = btnCollectGold.Get()) collect->interactable = true;

    StepRewardTrack();
    StartCoroutine(ShowFxLater());
}

engine::Routine UiWin::ShowFxLater() {
    co_await engine::WaitForSeconds(0.5f);
    SetActive(objFx, true);
}

void UiWin::StepRewardTrack() {
    SetActive(txtCoinReward, false);
    const DataRewardEndGame* rewards = Rewards();
    PlayerDataManager* data = FindPlayerData(world());
    if (!rewards || rewards->Datas.empty() || !data) return;

    int index = data->GetCurrentIndexRewardEndGame();
    // A saved index that no longer fits the list would read outside it; the track starts over, and
    // the correction is stored.
    if (index < 0 || index >= static_cast<int>(rewards->Datas.size())) {
        index = 0;
        data->SetCurrentIndexRewardEndGame(0);
    }
    const RewardEndGame reward = rewards->Datas[static_cast<std::size_t>(index)];

    std::string sprite;
    // For a prize already owned only the look changes to coins. OpenRewardLater is handed the same
    // reward in both cases.
    if (data->GetUnlockSkin(reward.Type, reward.Id)) {
        if (data->dataTexture) sprite = data->dataTexture->IconCoin;
        if (engine::Text* coinReward = txtCoinReward.Get()) {
            coinReward->text = "+" + std::to_string(reward.NumberCoinReplace);
            coinReward->gameObject().SetActive(true);
        }
    } else if (data->dataTexture) {
        sprite = data->dataTexture->GetIcon(reward.Type, reward.Id);
    }
    if (engine::Image* icon = iconReward.Get()) icon->sprite = sprite;
    if (engine::Image* icon = iconRewardBg.Get()) icon->sprite = sprite;

    // The local count keeps this win even when the stored one is cleared below. With NumberWin 3
    // the store goes 1, 2, 0, while the third win still fills the bar to 100%.
    const int wins = data->GetProcessReceiveRewardEndGame() + 1;
    data->SetProcessReceiveRewardEndGame(wins);
    if (wins < reward.NumberWin) {
        const int from = BrivoRemoteConfig::GetIntConfig(kRemoteShowRateLevel, kDefaultShowRateLevel);
        GameManager* gm = GameManager::Instance();
        // The flag is stored as soon as the prompt is scheduled, so later wins do not schedule it
        // again. A win that completes the track never gets here, so prompt and reward popup do not
        // come from the same win.
        if (!data->GetShowRate() && gm && gm->dataLevel().displayLevel >= from) {
            StartCoroutine(OpenRateLater());
            data->SetShowRate(true);
        }
    } else {
        data->SetProcessReceiveRewardEndGame(0);
        StartCoroutine(OpenRewardLater(reward));
    }

    // The inner max avoids a division by zero when NumberWin is 0, the outer min caps a count
    // beyond the goal. 2 wins of 3 give 0.667, which the cast below cuts to 66 percent.
    const float progress = std::min(1.0f, static_cast<float>(wins) / static_cast<float>(std::max(1, reward.NumberWin)));
    FillTo(imgProcessReward, processTween_, progress);
    FillTo(iconReward, iconTween_, progress);
    percentReward = static_cast<int>(progress * 100.0f);
    CountPercent();
}

void UiWin::FillTo(const engine::Handle<engine::Image>& image, engine::TweenHandle& tween, float amount) {
    engine::Image* img = image.Get();
    if (!img) return;
    // An earlier fill would go on writing to the image against the new one, so it is stopped
    // before the reset to 0.
    tween.Kill();
    img->setFillAmount(0);
    tween = engine::tween::To(
        *img, [img] { return img->fillAmount(); }, [img](float v) { img->setFillAmount(v); }, amount, 1.0f);
}

void UiWin::WritePercent(int value) { SetText(txtProcessReward, std::to_string(value) + "%"); }

void UiWin::CountPercent() {
    countFrom_ = tmpPercent;
    if (tweenCoin.IsActive()) {
        tweenCoin.Restart();
        return;
    }
    // One count-up for the screen's whole life, replayed between new end points on every win, so each
    // win counts on from the percent last shown.
    tweenCoin = engine::tween::To(
                    *this, [] { return 0.0f; },
                    [this](float t) {
                        // From 33 to 66 the halfway step adds 16.5, rounded to 17, and writes 50%.
                        // A lower target counts down in the same way, as when a new round follows
                        // a full bar.
                        tmpPercent = countFrom_ + static_cast<int>(std::lround(
                                                      static_cast<float>(percentReward - countFrom_) * t));
                        WritePercent(tmpPercent);
                    },
                    1.0f, 1.0f)
                    .SetAutoKill(false)
                    .OnComplete([this] {
                        tmpPercent = percentReward;
                        WritePercent(tmpPercent);
                    });
}

engine::Routine UiWin::OpenRateLater() {
    co_await engine::WaitForSeconds(0.5f);
    if (PopupRateGame* prompt = PopupRateGame::Find(world())) prompt->Show();
}

// The reward is taken by value because the routine outlives StepRewardTrack; a reference to its
// local would dangle after the wait.
engine::Routine UiWin::OpenRewardLater(RewardEndGame reward) {
    co_await engine::WaitForSeconds(1.0f);
    GameManager* gm = GameManager::Instance();
    if (gm && gm->uiController) gm->uiController->OpenPopupReward(reward, TypeDialogReward::END_GAME);
}

// The buttons go dead in the same call that pays, so a second tap during the half second before
// the screen hides cannot pay again.
void UiWin::OnClickCollect() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->profile().AddGold(_gold, "end_game");
    if (engine::Button* collect = btnCollectGold.Get()) collect->interactable = false;
    // The bonus replaces the plain amount: once collected, the video can no longer pay on top.
    if (engine::Button* bonus = btnX3Coin.Get()) bonus->interactable = false;
    Sound().PlaySoundReward();
    Leave(true);
}

void UiWin::OnClickBonus() {
    // The answer may come long after the tap, when the screen could be gone. The callback
    // therefore holds a handle and looks up both screen and manager again instead of capturing
    // this.
    ScreenAds::RequestRewardVideo(
        [self = handleAs<UiWin>()](int) {
            UiWin* win = self.Get();
            GameManager* gm = GameManager::Instance();
            if (!win || !gm) return;
            if (engine::Button* bonus = win->btnX3Coin.Get()) bonus->gameObject().SetActive(false);
            if (engine::Button* collect = win->btnCollectGold.Get()) collect->interactable = false;
            // The same product that Init wrote on the bonus label, as both factors stay fixed
            // between two Init calls.
            gm->profile().AddGold(win->_gold * win->ratioBonus, "video_reward_end_game");
            Sound().PlaySoundReward();
            win->Leave(false);
        },
        std::string(Helper::video_reward_x3_gold_end_game));
}

void UiWin::Leave(bool withInterstitial) { StartCoroutine(LeaveLater(withInterstitial)); }

// The manager is fetched after the wait, not before. The screen hides even without one, and the
// interstitial is requested before the level load.
engine::Routine UiWin::LeaveLater(bool withInterstitial) {
    co_await engine::WaitForSeconds(0.5f);
    GameManager* gm = GameManager::Instance();
    Show(false, false);
    if (!gm) co_return;
    if (withInterstitial) gm->ShowInterAds("end_game_win");
    gm->LoadLevel();
}

}  // namespace vexaroo
