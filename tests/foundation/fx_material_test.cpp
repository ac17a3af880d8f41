// Effects that return themselves to the pool, and material tint / value animation.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/random.hpp"
#include "engine/core/world.hpp"
#include "engine/media/particles.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "foundation/auto_destructor_fx.hpp"
#include "foundation/material_modifier.hpp"
#include "foundation/material_value_modifier.hpp"
#include "foundation/object_pool.hpp"
#include "track/auto_scroll_uv.hpp"

namespace {

using engine::GameObject;
using engine::World;

TEST(AutoDestructorFXTest, StoppedEffectGoesBackToThePoolEveryPlay) {
    World world;
    engine::Prefab burst{"Burst", [](GameObject& root) {
                             auto& p = root.AddComponent<engine::ParticleSystem>();
                             // A looping effect wouldn't stop by itself, and stopping is what
                             // sends it back to the pool.
                             p.loop = false;
                             p.duration = 0.1f;
                             root.AddComponent<vexaroo::AutoDestructorFX>();
                         }};
    vexaroo::ObjectPool& pool = vexaroo::ObjectPool::For(world);
    // The second round must get the pooled object back and play it again: the pool's total stays
    // at 1, where a fresh copy would raise it to 2.
    for (int play = 0; play < 2; ++play) {
        GameObject& fx = pool.Spawn(burst, {0, 0, 0}, engine::Quaternion{1, 0, 0, 0});
        ASSERT_TRUE(fx.GetComponent<engine::ParticleSystem>()->isPlaying());
        // Four steps reach 0.08 s, still inside the 0.1 s duration. Three more reach 0.14 s, well
        // past it, so the test doesn't depend on the exact frame in which the effect ends.
        for (int i = 0; i < 4; ++i) world.Step(0.02f);
        EXPECT_TRUE(fx.activeSelf());
        for (int i = 0; i < 3; ++i) world.Step(0.02f);
        EXPECT_FALSE(fx.activeSelf()) << "play " << play;
        EXPECT_EQ(pool.FreeCount("Burst"), 1u);
        EXPECT_EQ(pool.Count("Burst"), 1u);
    }
}

TEST(AutoDestructorFXTest, ListenerOutlivedByTheEffectDoesNothing) {
    World world;
    GameObject& obj = world.CreateObject("fx");
    auto& particles = obj.AddComponent<engine::ParticleSystem>();
    auto& fx = obj.AddComponent<vexaroo::AutoDestructorFX>();
    world.Destroy(fx);
    world.Step(0.02f);
    // The listener is gone by now while the particle system lives on. Stopping must not call into
    // the destroyed component, so the object stays active.
    particles.Stop();
    EXPECT_TRUE(obj.activeSelf());
}

// The shared material plays the part of an asset that several renderers may use. Each test ends up
// checking that its values are unchanged, whatever the components did.
class MaterialModifierTest : public ::testing::Test {
protected:
    World world;
    std::shared_ptr<engine::Material> shared = std::make_shared<engine::Material>("Body");
};

TEST_F(MaterialModifierTest, ModifierTintsThroughTheOverrideBlockOnly) {
    shared->setColor({1, 1, 1, 1});
    const engine::Color base{0.8f, 0.4f, 0.4f, 1.0f};  // saturation 0.5, value 0.8
    auto tint = [&](bool random) {
        // Holds back waking until the lambda returns, so isRandom and mainColor are set before the
        // modifier reads them. The caller then gets a renderer that is already tinted.
        World::ConstructionScope scope(world);
        GameObject& obj = world.CreateObject("runner");
        auto& r = obj.AddComponent<engine::SkinnedMeshRenderer>();
        r.setSharedMaterial(shared);
        auto& m = obj.AddComponent<vexaroo::MaterialModifier>();
        m.isRandom = random;
        m.mainColor = base;
        return &r;
    };
    engine::SkinnedMeshRenderer* fixed = tint(false);
    EXPECT_EQ(fixed->ResolveColor(0, engine::shader_props::kColor), base);
    EXPECT_EQ(shared->color(), (engine::Color{1, 1, 1, 1}));
    // The tint must come from the override block alone, without the renderer making its own copy
    // of the material.
    EXPECT_FALSE(fixed->HasInstance(0));

    // A fixed seed gives the same hues on every run, so the check for variation can't fail by
    // chance.
    engine::Random::InitState(11);
    float firstHue = -1;
    bool hueVaried = false;
    for (int i = 0; i < 5; ++i) {
        // Random mode may change only the hue: saturation 0.5 and value 0.8 must survive from the
        // base colour.
        const engine::Color c = tint(true)->ResolveColor(0, engine::shader_props::kColor);
        float h = 0, s = 0, v = 0;
        engine::RgbToHsv(c, h, s, v);
        EXPECT_NEAR(s, 0.5f, 1e-4f);
        EXPECT_NEAR(v, 0.8f, 1e-4f);
        // Hues aren't negative, so -1 marks that none has been stored yet; the later ones are
        // compared with the first.
        if (firstHue < 0) firstHue = h;
        else if (std::abs(h - firstHue) > 1e-3f) hueVaried = true;
    }
    EXPECT_TRUE(hueVaried);
}

TEST_F(MaterialModifierTest, ValueModifierBouncesBetweenItsBounds) {
    const std::int32_t cutoff = engine::Shader::PropertyToID("_Cutoff");
    shared->SetFloat(cutoff, 0.5f);
    engine::MeshRenderer* renderer = nullptr;
    vexaroo::MaterialValueModifier* mod = nullptr;
    {
        World::ConstructionScope scope(world);
        GameObject& obj = world.CreateObject("water");
        renderer = &obj.AddComponent<engine::MeshRenderer>();
        // The material to animate sits in slot 1 behind another one, so a modifier that ignored
        // its slot would be noticed.
        renderer->setSharedMaterials({std::make_shared<engine::Material>("Other"), shared});
        mod = &obj.AddComponent<vexaroo::MaterialValueModifier>();
        mod->targetMaterialSlot = 1;
        mod->propertyName = "_Cutoff";
        mod->valueMin = 0.0f;
        mod->valueMax = 1.0f;
        mod->speed = 0.2f;
    }
    // The animation starts from the material's own value, not from valueMin.
    EXPECT_FLOAT_EQ(mod->value(), 0.5f);
    // The speed is added per step and isn't multiplied by the frame time. From 0.9 the next value
    // would be 1.1, so it is held at 1.0 and turns round. On the way down 0.0 is reached without
    // passing it, so one more step is held there before the value rises again.
    const float expected[] = {0.7f, 0.9f, 1.0f, 0.8f, 0.6f, 0.4f, 0.2f, 0.0f, 0.0f, 0.2f};
    for (float want : expected) {
        world.Step(0.02f);
        EXPECT_NEAR(renderer->material(1).GetFloat(cutoff), want, 1e-5f);
    }
    EXPECT_FLOAT_EQ(shared->GetFloat(cutoff), 0.5f);  // the asset itself is never written
}

TEST_F(MaterialModifierTest, ScrollerMovesItsSlotsPropertyFromWhereTheTextureStarts) {
    // Set after the scroller is added, before it wakes: the slot and property it moves are these.
    const std::int32_t detail = engine::Shader::PropertyToID("_DetailTex");
    shared->SetTextureOffset(detail, {0.5f, 1.0f});
    engine::MeshRenderer* renderer = nullptr;
    {
        World::ConstructionScope scope(world);
        GameObject& obj = world.CreateObject("water");
        renderer = &obj.AddComponent<engine::MeshRenderer>();
        renderer->setSharedMaterials({std::make_shared<engine::Material>("Other"), shared});
        auto& scroll = obj.AddComponent<vexaroo::AutoScrollUV>();
        scroll.targetMaterialSlot = 1;
        scroll.propertyName = "_DetailTex";
        scroll.scrollSpeed = {0.1f, -0.25f};
    }
    // Scrolling continues from the offset the texture already has and doesn't restart at zero.
    engine::Vector2 want{0.5f, 1.0f};
    // Uneven frame times show that the movement follows time and not the number of frames: the
    // first step of 0.02 s moves the offset by (0.002, -0.005).
    for (const float dt : {0.02f, 0.016f, 0.05f, 0.02f}) {
        world.Step(dt);
        // Adds up step by step, as the scroller does, so that both sums round alike; speed times
        // total time could differ in the last digits.
        want += engine::Vector2{0.1f, -0.25f} * world.time().deltaTime();
        EXPECT_EQ(renderer->material(1).GetTextureOffset(detail), want);
    }
    // Only the named property scrolls; the main texture of the same material stays put.
    EXPECT_EQ(renderer->material(1).GetTextureOffset(engine::shader_props::kMainTex), (engine::Vector2{0, 0}));
    EXPECT_EQ(shared->GetTextureOffset(detail), (engine::Vector2{0.5f, 1.0f}));  // the asset itself is never written
}

}  // namespace
