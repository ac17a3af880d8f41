#pragma once
// What an object looks like: a mesh and one material per sub-mesh slot, plus property overrides.
// sharedMaterials are the assets, shared with every renderer using them. material(i) gives this renderer
// its own copy of slot i the first time it is asked for (so changes stay on this renderer), as the
// engines this game's designers know do; sharedMaterial(i) never copies.
// A renderer draws while it is enabled and its object active.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/render/material.hpp"
#include "engine/render/material_property_block.hpp"
#include "engine/render/primitive_mesh.hpp"

namespace engine {

using MaterialPtr = std::shared_ptr<Material>;

class MeshRenderer : public Component {
public:
    using KindOwner = MeshRenderer;
    static constexpr std::uint8_t kKind = kKindRenderer;
    MeshRenderer() : Component(kKind) {}
    PrimitiveMesh mesh = PrimitiveMesh::None;
    std::string meshName;  // a model the renderer loads by name when mesh is None
    bool castShadows = true;
    bool receiveShadows = true;
    // Drawn turned towards the camera whatever the object's rotation (labels, icons over objects); a
    // textured one shows its main texture as a picture instead of a surface pattern.
    bool billboard = false;

    const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
    void setSharedMaterials(std::vector<MaterialPtr> materials);
    // Slot 0; null when there are no materials.
    const MaterialPtr& sharedMaterial() const { return sharedMaterial(0); }
    const MaterialPtr& sharedMaterial(int slot) const;
    void setSharedMaterial(MaterialPtr material);  // slot 0
    int materialCount() const { return static_cast<int>(materials_.size()); }

    // This renderer's own material for the slot, copied from the shared one on first use. A renderer
    // without materials gets a default one in slot 0. Out-of-range slots fall back to slot 0.
    Material& material(int slot = 0);
    bool HasInstance(int slot) const;

    // slot -1: overrides for every slot. Slot blocks override the renderer-wide one.
    void SetPropertyBlock(const MaterialPropertyBlock& block, int slot = -1);
    void GetPropertyBlock(MaterialPropertyBlock& out, int slot = -1) const;
    bool HasPropertyBlock(int slot = -1) const;

    // What the renderer draws for a property: slot block, then renderer block, then the material.
    Color ResolveColor(int slot, std::int32_t id) const;
    float ResolveFloat(int slot, std::int32_t id) const;
    const std::string& ResolveTexture(int slot, std::int32_t id) const;

    bool visible() const { return isActiveAndEnabled(); }

private:
    const MaterialPropertyBlock* BlockFor(int slot) const;

    std::vector<MaterialPtr> materials_;
    std::vector<bool> instanced_;  // per slot: materials_[slot] is this renderer's own copy
    MaterialPropertyBlock rendererBlock_;
    bool hasRendererBlock_ = false;
    std::vector<MaterialPropertyBlock> slotBlocks_;
    std::vector<bool> hasSlotBlock_;
};

// A mesh bent by a skeleton (characters). The skeleton lives in the model; state is the same.
class SkinnedMeshRenderer : public MeshRenderer {};

}  // namespace engine
