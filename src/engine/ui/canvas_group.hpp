#pragma once
// Fades and locks a whole UI subtree at once. Groups combine down the hierarchy: alpha multiplies,
// interactable and blocksRaycasts hold only if every group above says so (a group that ignores its
// parents starts the combination afresh). A disabled group has no effect.
#include "engine/core/component.hpp"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
public:
    using KindOwner = CanvasGroup;
    static constexpr std::uint8_t kKind = kKindGroup;
    CanvasGroup() : Component(kKind) {}

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // This state for a child that carries the group g.
    GroupState With(const CanvasGroup& g) const;
};

namespace ui {
// What the groups on this object and above it add up to.
GroupState EffectiveGroupState(GameObject& object);
}  // namespace ui

}  // namespace engine
