#include "content/autopilot.hpp"

#include "economy/ui/ui_controller.hpp"
#include "economy/ui/ui_main_lobby.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/input/scripted_input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/game_manager.hpp"

namespace vexaroo {

bool Autopilot::TapButton(engine::Button& button) {
    auto* rect = button.gameObject().GetComponent<engine::RectTransform>();
    if (!rect || !input) return false;
    input->Tap(rect->ComputeRect().center());
    ++taps_;
    // A tap takes two frames (down, up); wait a little more before looking again.
    busyUntilFrame_ = world().time().frameCount() + 4;
    return true;
}

void Autopilot::Update() {
    if (world().time().frameCount() < busyUntilFrame_) return;
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->uiController || !gm->CurrentLevelManager()) return;
    UiMainLobby* lobby = gm->uiController->uiMainLobby.Get();
    if (lobby && lobby->IsShow()) {
        lobbyTime_ += world().time().unscaledDeltaTime();
        engine::Button* play = lobby->PlayButton();
        if (lobbyTime_ >= lobbyWait && play && play->gameObject().activeInHierarchy()) {
            lobbyTime_ = 0;
            TapButton(*play);
        }
        return;
    }
    lobbyTime_ = 0;
}

}  // namespace vexaroo
