#pragma once
// A control the player can press. It reacts only while it is interactable itself, active, enabled, and
// no CanvasGroup above it has switched interaction off.
#include "engine/core/component.hpp"

namespace engine {

class Selectable : public Component {
public:
    using KindOwner = Selectable;
    static constexpr std::uint8_t kKind = kKindSelectable;
    Selectable() : Component(kKind) {}

    bool interactable = true;

    bool IsInteractable() const;
    // Acts as on a tap; false when it could not (not interactable).
    virtual bool Click() = 0;
};

}  // namespace engine
