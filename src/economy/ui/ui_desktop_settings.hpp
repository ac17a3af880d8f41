#pragma once
// The desktop rows of the settings screen: steering sensitivity (- and +), pause when the window loses
// focus, full screen, and drawing quality. Each press stores the setting and tells the window through
// onChanged, which applies it at once (quality's multisampling from the next launch).
#include <functional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "game/desktop_settings.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace vexaroo {

class UiDesktopSettings : public engine::Component {
public:
    // ---- Designer-set -------------------------------------------------------------------------------
    engine::Handle<engine::Button> btnSensitivityDown;
    engine::Handle<engine::Button> btnSensitivityUp;
    engine::Handle<engine::Text> txtSensitivity;  // "1.00x"
    engine::Handle<engine::Button> btnPauseOnFocusLoss;
    engine::Handle<engine::Button> btnFullscreen;
    engine::Handle<engine::Button> btnQuality;  // cycles LOW, MEDIUM, HIGH

    // Set by the window; called with the settings as stored after every change.
    std::function<void(const DesktopSettings&)> onChanged;

    static const char* QualityName(RenderQuality quality);
    void ChangeSensitivity(int steps);
    void TogglePauseOnFocusLoss();
    void ToggleFullscreen();
    void NextQuality();
    // Rewrites every row from the stored settings (the window may have changed them: F11).
    void Refresh();

protected:
    void Awake() override;
    void OnEnable() override { Refresh(); }

private:
    void Store(const DesktopSettings& settings);
};

// An on/off switch of the settings screen: its caption and its look (green on, grey off).
void ShowSwitch(engine::Button* button, bool on);

}  // namespace vexaroo
