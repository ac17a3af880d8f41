/*
 * Answers whether a control may react, asking for the canvas group state only once its own flags
 * pass.
 */
#include "engine/ui/selectable.hpp"

#include "engine/core/object.hpp"
#include "engine/ui/canvas_group.hpp"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && ui::EffectiveGroupState(gameObject()).interactable;
}

}  // namespace engine
