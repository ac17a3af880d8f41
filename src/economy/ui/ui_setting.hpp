#pragma once
// The settings screen: music and sound switches and the store page. The game stays paused while it is
// open.
#include <string_view>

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

    static constexpr std::string_view kOn = "ON";
    static constexpr std::string_view kOff = "OFF";

    // What the settings buttons of the lobby and the top bar, and the screen's close button, are bound to.
    void Open();
    void Close();
    // The back key closes the screen like its close button, so the game never stays paused behind it.
    void OnBackPressed() override;

    void ToggleMusic();
    void ToggleSound();
    void Rate();
    void RestoreSettings();

protected:
    void Awake() override;
};

}  // namespace vexaroo
