/*
 * Copies a pose between the transform and the preset fields, in either direction.
 */
#include "foundation/preset_positioner.hpp"

#include "engine/core/object.hpp"

namespace vexaroo {

void PresetPositioner::OnEnable() {
    if (canSet) ResetPosition();
}

void PresetPositioner::ResetPosition() {
    engine::Transform& t = transform();
    if (isLocally) {
        t.setLocalPosition(presetPosition);
        t.setLocalRotation(presetRotation);
    } else {
        t.setPosition(presetPosition);
        t.setRotation(presetRotation);
    }
    t.setLocalScale(presetScale);
}

// Record and apply under the same isLocally: local x = 1 below an unrotated, unscaled parent at x
// = 5 would otherwise come back as world x = 1 instead of 6.
void PresetPositioner::SetPosition() {
    const engine::Transform& t = transform();
    presetPosition = isLocally ? t.localPosition() : t.position();
    presetRotation = isLocally ? t.localRotation() : t.rotation();
    presetScale = t.localScale();
}

}  // namespace vexaroo
