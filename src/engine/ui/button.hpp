#pragma once
// A pressable button.
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine {

class Button : public Selectable {
public:
    UiEvent<> onClick;

    // The listeners may destroy this button; nothing of it is touched after they ran.
    bool Click() override {
        if (!IsInteractable()) return false;
        onClick.Invoke();
        return true;
    }
};

}  // namespace engine
