#include "economy/ui/ui_canvas_popup.hpp"

#include "engine/ui/button.hpp"

namespace vexaroo {

void UICanvasPopup::Awake() {
    UICanvas::Awake();
    engine::Button* background = btnBG.Get();
    if (!background) return;
    // The backdrop may outlive the popup (it need not be a child), so the listener holds a handle.
    background->onClick.AddListener([self = handleAs<UICanvasPopup>()] {
        if (UICanvasPopup* popup = self.Get()) popup->Show(false, false);
    });
}

}  // namespace vexaroo
