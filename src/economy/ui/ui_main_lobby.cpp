#include "economy/ui/ui_main_lobby.hpp"

#include "engine/core/object.hpp"
#include "engine/ui/button.hpp"
#include "audio/sound_manager.hpp"
#include "game/game_manager.hpp"

namespace vexaroo {

void UiMainLobby::Show(bool _isShown, bool isHideMain) {
    UICanvas::Show(_isShown, isHideMain);
    if (isShow) {
        if (engine::Button* gift = btnGift.Get()) gift->gameObject().SetActive(true);
    } else if (engine::GameObject* play = btnHide.Get()) {
        play->SetActive(false);
    }
}

void UiMainLobby::Awake() {
    UICanvas::Awake();
    if (engine::Button* play = PlayButton()) play->onClick.AddListener([this] { OnClickPlay(); });
}

void UiMainLobby::OnClickPlay() {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->CurrentLevelManager()) return;
    gm->StartCurrentLevel();
    Show(false, false);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

engine::Button* UiMainLobby::PlayButton() const {
    engine::GameObject* play = btnHide.Get();
    return play ? play->GetComponent<engine::Button>() : nullptr;
}

}  // namespace vexaroo
