/*
 * Combines group settings along the hierarchy: With takes one step down from a parent's state,
 * while EffectiveGroupState climbs from a single object. Both must follow the same rules.
 */
#include "engine/ui/canvas_group.hpp"

#include <algorithm>

#include "engine/core/object.hpp"

namespace engine {

GroupState GroupState::With(const CanvasGroup& g) const {
    if (!g.enabled()) return *this;
    const GroupState base = g.ignoreParentGroups ? GroupState{} : *this;
    return {base.alpha * std::clamp(g.alpha, 0.0f, 1.0f), base.interactable && g.interactable,
            base.blocksRaycasts && g.blocksRaycasts};
}

namespace ui {

GroupState EffectiveGroupState(GameObject& object) {
    // Walk up first, then combine from the top down so ignoreParentGroups cuts off what lies above.
    GroupState state;
    bool cut = false;
    for (Transform* t = &object.transform(); t && !cut; t = t->parent()) {
        const CanvasGroup* g = t->gameObject().GetComponent<CanvasGroup>();
        // A disabled group is skipped whole, its ignoreParentGroups included.
        if (!g || !g->enabled()) continue;
        state.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
        state.interactable = state.interactable && g->interactable;
        state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
        // Set after this group's own values are applied, so only the groups above it are left out.
        cut = g->ignoreParentGroups;
    }
    return state;
}

}  // namespace ui
}  // namespace engine
