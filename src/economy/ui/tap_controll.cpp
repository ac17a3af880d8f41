/*
 * Brings a click on the button, Space and Return together in Tap, which runs the installed
 * callback and then bounces the button. The keys go through CanTap first, so a hidden or disabled
 * button ignores them. Tap itself tests only that the callback and the button exist.
 */
#include "economy/ui/tap_controll.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"

namespace vexaroo {

void TapControll::Awake() {
    if (engine::Button* button = btnTap.Get())
        button->onClick.AddListener([self = handleAs<TapControll>()] {
            if (TapControll* tap = self.Get()) tap->Tap();
        });
}

void TapControll::Update() {
    const engine::Input& input = world().input();
    // Both keys going down in one frame still make a single tap.
    if (!input.GetKeyDown(engine::KeyCode::Space) && !input.GetKeyDown(engine::KeyCode::Return)) return;
    if (CanTap()) Tap();
}

bool TapControll::CanTap() const {
    const engine::Button* button = btnTap.Get();
    return isActiveAndEnabled() && button && button->IsInteractable();
}

void TapControll::Show(bool _isShown) { gameObject().SetActive(_isShown); }

void TapControll::EnableTap(bool isTap) {
    if (engine::Button* button = btnTap.Get()) button->interactable = isTap;
}

void TapControll::SetText(std::string_view text) {
    if (engine::Text* label = Text.Get()) label->text = text;
}

void TapControll::Tap() {
    if (onTap) onTap();
    // Looked up after the callback, so if that destroyed the button only the bounce is skipped.
    engine::Button* button = btnTap.Get();
    if (!button) return;
    // Finish the previous bounce first so fast tapping never ratchets the button's rest size.
    punch_.Complete();
    punch_ = engine::tween::PunchScale(button->transform(), {0.3f, 0.3f, 0}, 0.1f, 10, 1.0f);
}

}  // namespace vexaroo
