#pragma once
// An on/off switch (sound, music, vibration). Tapping it flips it.
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine {

class Toggle : public Selectable {
public:
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Tells the listeners only when the value changes.
    void SetIsOn(bool on) {
        if (on == isOn_) return;
        isOn_ = on;
        onValueChanged.Invoke(on);
    }
    // For restoring saved settings without echoing them back.
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

    bool Click() override {
        if (!IsInteractable()) return false;
        SetIsOn(!isOn_);
        return true;
    }

private:
    bool isOn_ = false;
};

}  // namespace engine
