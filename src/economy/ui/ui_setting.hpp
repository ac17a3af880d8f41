#pragma once
// The settings screen: music and sound switches and the store page.
#include "economy/ui/ui_canvas.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace vexaroo {

class UISetting : public UICanvas {
public:
    // ---- Designer-set -------------------------------------------------------------------------------
    engine::Handle<engine::Button> btnMusic;
    engine::Handle<engine::Text> txtMusic;  // "ON" / "OFF"
    engine::Handle<engine::Button> btnSound;
    engine::Handle<engine::Text> txtSound;
    engine::Handle<engine::Button> btnRateUs;
};

}  // namespace vexaroo
