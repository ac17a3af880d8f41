// Materials shared between renderers, per-renderer copies and property overrides.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace {

using engine::Color;
using engine::Material;
using engine::MaterialPropertyBlock;
using engine::MeshRenderer;
using engine::Shader;
using engine::World;

// Renderers made here all point at one shared material, so a write that fails to copy first would
// show up in the others.
class MaterialTest : public ::testing::Test {
protected:
    World world;
    std::shared_ptr<Material> shared = std::make_shared<Material>("Enemy");
    MeshRenderer& MakeRenderer() {
        auto& r = world.CreateObject("enemy").AddComponent<MeshRenderer>();
        r.mesh = engine::PrimitiveMesh::Capsule;
        r.setSharedMaterials({shared});
        return r;
    }
};

TEST_F(MaterialTest, InstanceOnWriteLeavesTheSharedMaterialUntouched) {
    shared->setColor({1, 0, 0, 1});
    shared->SetFloat("_Glossiness", 0.5f);
    auto& a = MakeRenderer();
    auto& b = MakeRenderer();
    // Reading sharedMaterial() must not make a copy; only material(), called next, does.
    EXPECT_EQ(a.sharedMaterial(), shared);
    Material& own = a.material();
    own.setColor({0, 1, 0, 1});
    own.setMainTextureOffset({0.5f, 0});
    EXPECT_EQ(shared->color(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(shared->mainTextureOffset(), (engine::Vector2{0, 0}));
    EXPECT_EQ(b.sharedMaterial(), shared);
    // After the copy, sharedMaterial() on this renderer returns its own instance, while b still
    // returns the common one.
    EXPECT_NE(a.sharedMaterial(), shared);
    EXPECT_FLOAT_EQ(own.GetFloat("_Glossiness"), 0.5f) << "the copy starts from the shared values";
    EXPECT_EQ(&a.material(), &own) << "one copy per renderer, made once";
    // Assigning the list again drops the renderer's own copy, so slot 0 no longer reports an
    // instance.
    a.setSharedMaterials({shared});
    EXPECT_FALSE(a.HasInstance(0));
}

// Names and ids must reach the same property, so values are set through one form and read through
// the other.
TEST_F(MaterialTest, PropertiesByIdAndName) {
    Material m;
    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_TRUE(m.HasProperty(Shader::PropertyToID("_MainTex")));
    // A new material lacks _Cutoff; setting it below is enough to add it, with no declaration
    // first.
    EXPECT_FALSE(m.HasProperty("_Cutoff"));
    m.SetFloat(Shader::PropertyToID("_Cutoff"), 0.3f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Cutoff"), 0.3f);
    m.SetTexture("_MainTex", "road");
    m.SetTextureOffset("_MainTex", {0, 2});
    EXPECT_EQ(m.mainTexture(), "road");
    EXPECT_EQ(m.mainTextureOffset(), (engine::Vector2{0, 2}));
    // Setting the offset must leave the scale at its default of one.
    EXPECT_EQ(m.GetTextureScale(Shader::PropertyToID("_MainTex")), (engine::Vector2{1, 1}));
    m.setEmissionColor({1, 1, 0, 1});
    EXPECT_EQ(m.GetColor("_EmissionColor"), (Color{1, 1, 0, 1}));
}

// ResolveColor looks at the slot's block first, then the renderer's block, then the material. The
// test adds layers in the reverse order and checks the winner each time: white, red, blue.
TEST_F(MaterialTest, PropertyBlockOverridesWithoutCopying) {
    shared->setColor({1, 1, 1, 1});
    auto& r = MakeRenderer();
    const auto colorId = Shader::PropertyToID("_Color");
    MaterialPropertyBlock block;
    block.SetColor(colorId, {1, 0, 0, 1});
    r.SetPropertyBlock(block);
    EXPECT_EQ(r.ResolveColor(0, colorId), (Color{1, 0, 0, 1}));
    EXPECT_EQ(r.sharedMaterial(), shared);
    EXPECT_EQ(shared->color(), (Color{1, 1, 1, 1}));

    MaterialPropertyBlock slot;
    slot.SetColor(colorId, {0, 0, 1, 1});
    r.SetPropertyBlock(slot, 0);
    EXPECT_EQ(r.ResolveColor(0, colorId), (Color{0, 0, 1, 1})) << "a slot block beats the renderer's";

    MaterialPropertyBlock read;
    // Read without a slot, this returns the renderer-wide red, not the blue that currently wins
    // for slot 0.
    r.GetPropertyBlock(read);
    EXPECT_EQ(read.GetColor(colorId), (Color{1, 0, 0, 1}));
    block.Clear();
    // Setting an empty block removes the override. Both levels need it, since either one left in
    // place would hide the material's white.
    r.SetPropertyBlock(block);
    r.SetPropertyBlock(block, 0);
    EXPECT_FALSE(r.HasPropertyBlock());
    EXPECT_EQ(r.ResolveColor(0, colorId), (Color{1, 1, 1, 1}));
}

TEST_F(MaterialTest, VisibleFollowsActivationAndEnabled) {
    auto& r = MakeRenderer();
    EXPECT_TRUE(r.visible());
    r.gameObject().SetActive(false);
    EXPECT_FALSE(r.visible());
    // Active again, so the next check depends on the enabled flag alone.
    r.gameObject().SetActive(true);
    r.setEnabled(false);
    EXPECT_FALSE(r.visible());
    auto& skinned = world.CreateObject("hero").AddComponent<engine::SkinnedMeshRenderer>();
    // The count of 2 takes in the disabled renderer as well as the skinned one, so the search goes
    // by type, not by visibility.
    EXPECT_EQ(world.FindObjectsOfType<MeshRenderer>().size(), 2u) << "found as a mesh renderer too";
    (void)skinned;
}

}  // namespace
