#pragma once
// A screen over a dimmed, full-screen backdrop: tapping the backdrop closes the popup, as players
// expect of a dialog.
#include "economy/ui/ui_canvas.hpp"

namespace engine {
class Button;
}

namespace vexaroo {

class UICanvasPopup : public UICanvas {
public:
    engine::Handle<engine::Button> btnBG;  // designer-set

protected:
    void Awake() override;
};

}  // namespace vexaroo
