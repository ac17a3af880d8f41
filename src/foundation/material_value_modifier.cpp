/*
 * Reads the property's starting value once in Awake, then steps it and writes it to the material
 * on each Update.
 */
#include "foundation/material_value_modifier.hpp"

#include "engine/core/object.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace vexaroo {

void MaterialValueModifier::Awake() {
    if (!renderer)
        if (auto* own = gameObject().GetComponent<engine::MeshRenderer>()) renderer = own->handleAs<engine::MeshRenderer>();
    propertyId_ = engine::Shader::PropertyToID(propertyName);
    if (engine::MeshRenderer* r = renderer.Get()) value_ = r->material(targetMaterialSlot).GetFloat(propertyId_);
}

void MaterialValueModifier::Update() {
    engine::MeshRenderer* r = renderer.Get();
    if (!r) return;
    value_ += speed;
    // Clamping before the flip makes the next step head inward: with valueMax 1 and speed 0.1,
    // 0.95 becomes 1.05, is cut to 1, and the next frame gives 0.9.
    if (value_ < valueMin) {
        value_ = valueMin;
        speed = -speed;
    } else if (value_ > valueMax) {
        value_ = valueMax;
        speed = -speed;
    }
    r->material(targetMaterialSlot).SetFloat(propertyId_, value_);
}

}  // namespace vexaroo
