/*
 * Keeps a renderer's materials and property overrides and resolves what a slot finally shows.
 * materials_ and instanced_ run in parallel, and a set flag means the slot holds this renderer's
 * own copy, which material() makes on demand. Property blocks are stored apart from the materials,
 * so overriding a value copies no material. The Resolve methods search slot block, renderer block
 * and material, in that order.
 */
#include "engine/render/mesh_renderer.hpp"

namespace engine {
namespace {
// Null pointer with static lifetime, so sharedMaterial can return a reference for a slot that does
// not exist.
const MaterialPtr kNoMaterial;
}

void MeshRenderer::setSharedMaterials(std::vector<MaterialPtr> materials) {
    materials_ = std::move(materials);
    // Every new entry counts as shared, so the next material() call copies again instead of
    // editing an asset.
    instanced_.assign(materials_.size(), false);
}

void MeshRenderer::setSharedMaterial(MaterialPtr m) {
    if (materials_.empty()) {
        materials_.push_back(std::move(m));
        instanced_.push_back(false);
        return;
    }
    materials_[0] = std::move(m);
    instanced_[0] = false;
}

const MaterialPtr& MeshRenderer::sharedMaterial(int slot) const {
    if (slot < 0 || slot >= materialCount()) return kNoMaterial;
    return materials_[static_cast<std::size_t>(slot)];
}

Material& MeshRenderer::material(int slot) {
    if (materials_.empty()) {
        materials_.push_back(std::make_shared<Material>());
        instanced_.push_back(true);
    }
    // With three slots, material(7) edits slot 0.
    if (slot < 0 || slot >= materialCount()) slot = 0;
    const auto i = static_cast<std::size_t>(slot);
    if (!instanced_[i]) {
        // A null slot gets a default material. The copy replaces the pointer in this renderer
        // alone; others keep the shared one.
        auto copy = materials_[i] ? std::make_shared<Material>(*materials_[i]) : std::make_shared<Material>();
        copy->name += " (Instance)";
        materials_[i] = std::move(copy);
        instanced_[i] = true;
    }
    return *materials_[i];
}

bool MeshRenderer::HasInstance(int slot) const {
    return slot >= 0 && slot < materialCount() && instanced_[static_cast<std::size_t>(slot)];
}

void MeshRenderer::SetPropertyBlock(const MaterialPropertyBlock& block, int slot) {
    if (slot < 0) {
        rendererBlock_ = block;
        // Setting an empty block is how an override is removed.
        hasRendererBlock_ = !block.isEmpty();
        return;
    }
    const auto i = static_cast<std::size_t>(slot);
    // Grows on demand and independently of the material count: slot 3 on a fresh renderer creates
    // four blocks, with 0 to 2 flagged as unset. Growing may move the blocks, so pointers from
    // BlockFor do not outlast it.
    if (slotBlocks_.size() <= i) {
        slotBlocks_.resize(i + 1);
        hasSlotBlock_.resize(i + 1, false);
    }
    slotBlocks_[i] = block;
    hasSlotBlock_[i] = !block.isEmpty();
}

void MeshRenderer::GetPropertyBlock(MaterialPropertyBlock& out, int slot) const {
    // Reports the block set for exactly this slot, without falling back to the renderer-wide one;
    // out is cleared when there is none.
    if (const MaterialPropertyBlock* b = slot < 0 ? (hasRendererBlock_ ? &rendererBlock_ : nullptr) : BlockFor(slot))
        out = *b;
    else
        out.Clear();
}

bool MeshRenderer::HasPropertyBlock(int slot) const {
    return slot < 0 ? hasRendererBlock_ : BlockFor(slot) != nullptr;
}

const MaterialPropertyBlock* MeshRenderer::BlockFor(int slot) const {
    if (slot < 0 || static_cast<std::size_t>(slot) >= slotBlocks_.size()) return nullptr;
    return hasSlotBlock_[static_cast<std::size_t>(slot)] ? &slotBlocks_[static_cast<std::size_t>(slot)] : nullptr;
}

Color MeshRenderer::ResolveColor(int slot, std::int32_t id) const {
    // The fallback is per property: a slot block that sets just a float still lets the colour come
    // from the next level. No material at all gives white, whereas a material lacking the property
    // gives transparent black.
    if (const MaterialPropertyBlock* b = BlockFor(slot))
        if (const Color* c = b->FindColor(id)) return *c;
    if (hasRendererBlock_)
        if (const Color* c = rendererBlock_.FindColor(id)) return *c;
    const MaterialPtr& m = sharedMaterial(slot);
    return m ? m->GetColor(id) : Color{1, 1, 1, 1};
}

float MeshRenderer::ResolveFloat(int slot, std::int32_t id) const {
    if (const MaterialPropertyBlock* b = BlockFor(slot))
        if (const float* f = b->FindFloat(id)) return *f;
    if (hasRendererBlock_)
        if (const float* f = rendererBlock_.FindFloat(id)) return *f;
    const MaterialPtr& m = sharedMaterial(slot);
    return m ? m->GetFloat(id) : 0.0f;
}

// The reference may point into a block or a material, so copy the string if either can change
// while it is in use.
const std::string& MeshRenderer::ResolveTexture(int slot, std::int32_t id) const {
    static const std::string kNone;
    if (const MaterialPropertyBlock* b = BlockFor(slot))
        if (const std::string* t = b->FindTexture(id)) return *t;
    if (hasRendererBlock_)
        if (const std::string* t = rendererBlock_.FindTexture(id)) return *t;
    const MaterialPtr& m = sharedMaterial(slot);
    return m ? m->GetTexture(id) : kNone;
}

}  // namespace engine
