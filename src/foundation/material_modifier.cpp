/*
 * Picks one colour in Awake and writes it into the skinned renderer's property block.
 */
#include "foundation/material_modifier.hpp"

#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/render/material_property_block.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace vexaroo {

void MaterialModifier::Awake() {
    auto* renderer = gameObject().GetComponent<engine::SkinnedMeshRenderer>();
    if (!renderer) return;
    engine::Color color = mainColor;
    if (isRandom) {
        float h = 0, s = 0, v = 0;
        engine::RgbToHsv(mainColor, h, s, v);
        // Equal range ends pin saturation and value, so only the hue varies; a grey mainColor (s =
        // 0) stays grey.
        color = engine::Random::ColorHSV(0.0f, 1.0f, s, s, v, v);
    }
    engine::MaterialPropertyBlock block;
    // Filled from the renderer first, so overrides already set there survive the write back.
    renderer->GetPropertyBlock(block);
    block.SetColor(engine::shader_props::kColor, color);
    renderer->SetPropertyBlock(block);
}

}  // namespace vexaroo
