#include "economy/ui/ui_main_lobby.hpp"

#include "engine/core/object.hpp"
#include "engine/ui/button.hpp"

namespace vexaroo {

void UiMainLobby::Show(bool _isShown, bool isHideMain) {
    UICanvas::Show(_isShown, isHideMain);
    if (isShow) {
        if (engine::Button* gift = btnGift.Get()) gift->gameObject().SetActive(true);
    } else if (engine::GameObject* play = btnHide.Get()) {
        play->SetActive(false);
    }
}

engine::Button* UiMainLobby::PlayButton() const {
    engine::GameObject* play = btnHide.Get();
    return play ? play->GetComponent<engine::Button>() : nullptr;
}

}  // namespace vexaroo
