/*
 * Recolours a surface's renderers in one pass; null entries are skipped and an empty list does
 * nothing.
 */
#include "track/material_gruond.hpp"

#include "engine/render/mesh_renderer.hpp"

namespace vexaroo {

void MaterialGruond::randomColor(const engine::Color& color) {
    const engine::Color& chosen = isRandom ? color : mainColor;
    for (engine::MeshRenderer* renderer : meshRenderer)
        if (renderer) renderer->material().setColor(chosen);
}

}  // namespace vexaroo
