/*
 * Connects the desktop rows of the settings screen to the stored preferences. Each press loads the
 * settings, changes one field and hands the result to Store, which saves it, redraws the rows,
 * plays the click and calls onChanged. No copy is kept between presses, so a change made elsewhere
 * is picked up rather than overwritten by an old value.
 */
#include "economy/ui/ui_desktop_settings.hpp"

#include <algorithm>
#include <cstdio>

#include "audio/sound_manager.hpp"
#include "economy/ui/ui_setting.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace vexaroo {
namespace {

void ButtonSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

void Caption(engine::Button* button, const char* text) {
    if (!button) return;
    // The label is found by the child name "Text", which is the name MakeButton gives it; a button
    // without such a child is left as it is.
    if (engine::Transform* label = button->transform().Find("Text"))
        if (auto* t = label->gameObject().GetComponent<engine::Text>()) t->text = text;
}

}  // namespace

void ShowSwitch(engine::Button* button, bool on) {
    if (!button) return;
    // Caption takes a plain C string and data() carries no length, so both constants must end in a
    // null character.
    Caption(button, on ? UISetting::kOn.data() : UISetting::kOff.data());
    if (auto* image = button->gameObject().GetComponent<engine::Image>())
        image->sprite = on ? "ui_btn_toggle_on" : "ui_btn_toggle_off";
}

const char* UiDesktopSettings::QualityName(RenderQuality quality) {
    switch (quality) {
        case RenderQuality::Low: return "LOW";
        case RenderQuality::Medium: return "MEDIUM";
        case RenderQuality::High: return "HIGH";
    }
    // Reached only by a value outside the enumeration, which then reads as medium.
    return "MEDIUM";
}

void UiDesktopSettings::Awake() {
    auto bind = [this](const engine::Handle<engine::Button>& b, std::function<void()> f) {
        // Buttons left unset are skipped, so a layout may leave rows out.
        if (engine::Button* button = b.Get()) button->onClick.AddListener(std::move(f));
    };
    bind(btnSensitivityDown, [this] { ChangeSensitivity(-1); });
    bind(btnSensitivityUp, [this] { ChangeSensitivity(1); });
    bind(btnPauseOnFocusLoss, [this] { TogglePauseOnFocusLoss(); });
    bind(btnFullscreen, [this] { ToggleFullscreen(); });
    bind(btnQuality, [this] { NextQuality(); });
}

void UiDesktopSettings::Refresh() {
    const DesktopSettings s = DesktopSettings::Load(world().prefs());
    if (engine::Text* t = txtSensitivity.Get()) {
        char text[16];
        // snprintf cuts an overlong number short instead of writing past the buffer.
        std::snprintf(text, sizeof text, "%.2fx", static_cast<double>(s.steeringSensitivity));
        t->text = text;
    }
    ShowSwitch(btnPauseOnFocusLoss.Get(), s.pauseOnFocusLoss);
    ShowSwitch(btnFullscreen.Get(), s.fullscreen);
    Caption(btnQuality.Get(), QualityName(s.quality));
}

void UiDesktopSettings::Store(const DesktopSettings& settings) {
    settings.Save(world().prefs());
    // Saved values go through the same repair as loaded ones: what the window applies is what is stored.
    const DesktopSettings stored = DesktopSettings::Load(world().prefs());
    Refresh();
    ButtonSound();
    // Called last, so the listener finds the rows already redrawn.
    if (onChanged) onChanged(stored);
}

void UiDesktopSettings::ChangeSensitivity(int steps) {
    DesktopSettings s = DesktopSettings::Load(world().prefs());
    // A press at either limit leaves the value there but still goes through Store, with its sound
    // and onChanged call.
    s.steeringSensitivity = std::clamp(s.steeringSensitivity + static_cast<float>(steps) * DesktopSettings::kSensitivityStep,
                                       DesktopSettings::kMinSensitivity, DesktopSettings::kMaxSensitivity);
    Store(s);
}

void UiDesktopSettings::TogglePauseOnFocusLoss() {
    DesktopSettings s = DesktopSettings::Load(world().prefs());
    s.pauseOnFocusLoss = !s.pauseOnFocusLoss;
    Store(s);
}

void UiDesktopSettings::ToggleFullscreen() {
    DesktopSettings s = DesktopSettings::Load(world().prefs());
    s.fullscreen = !s.fullscreen;
    Store(s);
}

void UiDesktopSettings::NextQuality() {
    DesktopSettings s = DesktopSettings::Load(world().prefs());
    // Relies on the qualities being numbered 0 to 2: from the last, (2 + 1) % 3 gives 0 and the
    // cycle starts over.
    s.quality = static_cast<RenderQuality>((static_cast<int>(s.quality) + 1) % 3);
    Store(s);
}

}  // namespace vexaroo
