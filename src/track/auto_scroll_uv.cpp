/*
 * Reads the texture's own offset once on waking, then moves it by speed times frame time.
 */
#include "track/auto_scroll_uv.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace vexaroo {

void AutoScrollUV::Awake() {
    renderer_ = gameObject().GetComponent<engine::MeshRenderer>();
    propertyId_ = engine::Shader::PropertyToID(propertyName);
    if (renderer_) offset_ = renderer_->material(targetMaterialSlot).GetTextureOffset(propertyId_);
}

void AutoScrollUV::Update() {
    if (!renderer_) return;
    // At speed 0.5 and a frame of 0.02 s the offset moves by 0.01, whatever the frame rate.
    offset_ += scrollSpeed * world().time().deltaTime();
    renderer_->material(targetMaterialSlot).SetTextureOffset(propertyId_, offset_);
}

}  // namespace vexaroo
