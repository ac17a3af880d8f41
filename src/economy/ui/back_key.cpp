/*
 * Turns an Escape press into at most one action. The frontmost shown screen decides first; the
 * game state is looked at only when no screen is shown, and a race in progress then opens the
 * pause screen.
 */
#include "economy/ui/back_key.hpp"

#include "economy/ui/ui_controller.hpp"
#include "economy/ui/ui_lose.hpp"
#include "economy/ui/ui_main_lobby.hpp"
#include "economy/ui/ui_pause.hpp"
#include "economy/ui/ui_win.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "game/game_fsm.hpp"
#include "game/game_manager.hpp"

namespace vexaroo {
namespace {

// Screens can be left by default: a new one that must hold the player has to be added here.
bool HasWayBack(const UICanvas& screen) {
    return !dynamic_cast<const UiMainLobby*>(&screen) && !dynamic_cast<const UiWin*>(&screen) &&
           !dynamic_cast<const UiLose*>(&screen);
}

// The screens share one parent; a shown screen is moved to its end, so the last shown child is in front.
UICanvas* Frontmost(const UiController& ui) {
    // The lobby serves only to find the shared parent; without it, the press is handled as if no
    // screen were open.
    const UiMainLobby* lobby = ui.uiMainLobby.Get();
    engine::Transform* screens = lobby ? lobby->transform().parent() : nullptr;
    if (!screens) return nullptr;
    const auto& children = screens->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* screen = (*it)->gameObject().GetComponent<UICanvas>();
        if (screen && screen->IsShow() && (*it)->gameObject().activeSelf()) return screen;
    }
    return nullptr;
}

}  // namespace

void PressBack(engine::World& world) {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->uiController) return;
    if (UICanvas* front = Frontmost(*gm->uiController)) {
        // A front screen with no way back still uses up the press, so nothing beneath it reacts
        // and no pause opens.
        if (HasWayBack(*front)) front->OnBackPressed();  // the pause screen's back resumes
        return;
    }
    if (gm->GameStateController().GetCurrentState() != static_cast<int>(GameState::IN_GAME)) return;
    if (UiPause* pause = world.FindObjectOfType<UiPause>(true)) pause->Open();
}

void BackKey::Update() {
    if (world().input().GetKeyDown(engine::KeyCode::Escape)) PressBack(world());
}

}  // namespace vexaroo
