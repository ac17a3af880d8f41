/*
 * Keeps the game paused while the screen is up and hands it back after a countdown. Open pauses
 * the game, Resume only starts the count, and Update runs it down and calls the manager's Resume
 * at zero. The flag counting_ tells the two phases apart.
 */
#include "economy/ui/ui_pause.hpp"

#include <cmath>
#include <string>

#include "audio/sound_manager.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/game_manager.hpp"
#include "game/trace.hpp"

namespace vexaroo {

void UiPause::Awake() {
    UICanvas::Awake();
    if (engine::Button* b = btnResume.Get()) b->onClick.AddListener([this] { Resume(); });
}

void UiPause::Open() {
    if (isShow) return;
    Show(true, false);
    counting_ = false;
    if (engine::GameObject* paused = objPaused.Get()) paused->SetActive(true);
    if (engine::Text* t = txtCountdown.Get()) t->gameObject().SetActive(false);
    if (GameManager* gm = GameManager::Instance()) gm->Pause();
}

void UiPause::Resume() {
    if (!isShow || counting_) return;
    counting_ = true;
    remaining_ = static_cast<float>(kCountdownSeconds);
    if (engine::GameObject* paused = objPaused.Get()) paused->SetActive(false);
    if (engine::Text* t = txtCountdown.Get()) t->gameObject().SetActive(true);
    ShowCount();
    Sound().PlaySoundButton();
}

// Rounding up gives each number a full second: 2.4 left reads 3 and 0.3 reads 1.
int UiPause::countdownShown() const {
    return counting_ ? static_cast<int>(std::ceil(remaining_)) : 0;
}

void UiPause::ShowCount() {
    if (engine::Text* t = txtCountdown.Get()) t->text = std::to_string(countdownShown());
}

void UiPause::Update() {
    if (!counting_) return;
    remaining_ -= world().time().unscaledDeltaTime();
    // Zero itself is not drawn: once the time is used up the screen goes first, then the game
    // resumes.
    if (remaining_ > 0) {
        ShowCount();
        return;
    }
    counting_ = false;
    Show(false, false);
    if (GameManager* gm = GameManager::Instance()) gm->Resume();
}

}  // namespace vexaroo
