/*
 * Runs the lose screen's two ways out. Showing it starts a ten-second tween that fills the ring,
 * and that same fill tells OnClickRevive whether time is up. A click in time asks for a reward
 * video, whose callback starts ReviveLater; retry hides the screen and has the game manager load
 * the level.
 */
#include "economy/ui/ui_lose.hpp"

#include <string>

#include "audio/sound_manager.hpp"
#include "economy/ui/screen_ads.hpp"
#include "engine/core/object.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "foundation/helper.hpp"
#include "foundation/set_active.hpp"
#include "game/game_manager.hpp"

namespace vexaroo {

void UiLose::Awake() {
    UICanvas::Awake();
    if (engine::Button* b = btnSkipLevel.Get()) b->onClick.AddListener([this] { OnClickRevive(); });
    if (engine::Button* b = btnRetry.Get()) b->onClick.AddListener([this] { OnClickRetry(); });
}

void UiLose::Show(bool _isShown, bool isHideMain) {
    UICanvas::Show(_isShown, isHideMain);
    if (_isShown) StartCountdown();
}

void UiLose::StartCountdown() {
    // The old countdown must go first, or its completion could hide the button in the middle of
    // the new one.
    tween.Kill();
    Sound().PlaySoundRevive();
    SetActive(btnSkipLevel, true);
    engine::Image* ring = imgSkipLevelBg.Get();
    if (!ring) return;
    ring->setFillAmount(0);
    tween = engine::tween::To(
                *ring, [ring] { return ring->fillAmount(); }, [ring](float v) { ring->setFillAmount(v); }, 1.0f,
                kReviveSeconds)
                .SetEase(engine::Ease::Linear)
                .OnComplete([this] { SetActive(btnSkipLevel, false); });
}

void UiLose::OnClickRevive() {
    engine::Image* ring = imgSkipLevelBg.Get();
    // A full ring means the offer has run out. The check is made only at the click, so a video
    // that outlasts the countdown still pays.
    if (ring && ring->fillAmount() >= 1.0f) return;
    ScreenAds::RequestRewardVideo(
        [self = handleAs<UiLose>()](int) {
            if (UiLose* lose = self.Get()) lose->StartCoroutine(lose->ReviveLater());
        },
        std::string(Helper::video_reward_revive));
}

engine::Routine UiLose::ReviveLater() {
    co_await engine::WaitForSeconds(0.2f);
    GameManager* gm = GameManager::Instance();
    if (gm) gm->Revive();
    Show(false, false);
}

void UiLose::OnClickRetry() {
    Show(false, false);
    GameManager* gm = GameManager::Instance();
    if (gm) {
        gm->ShowInterAds("end_game_lose");
        gm->LoadLevel();
    }
    Sound().PlaySoundButton();
}

// Call it after Show(true), which puts the revive button back on. The countdown is left running,
// and its end only hides the button again.
void UiLose::SetWhenLoseEndGame() {
    if (engine::Button* retry = btnRetry.Get()) {
        engine::Transform* first = retry->transform().FindChild(0);
        if (auto* label = first ? first->gameObject().GetComponent<engine::Text>() : nullptr)
            label->text = std::string(kTryAgain);
    }
    SetActive(btnSkipLevel, false);
}

}  // namespace vexaroo
