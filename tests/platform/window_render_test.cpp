// The 3D renderer drawing a real frame in an offscreen window, read back pixel by pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/material_property_block.hpp"
#include "platform/renderer.hpp"
#include "platform/screenshot.hpp"
#include "window_test_support.hpp"

namespace {

using vexaroo::platform::ReadFramebuffer;
using vexaroo::platform::Renderer;
using vexaroo::platform::RgbaImage;
using vexaroo::testing_support::kSky;
using vexaroo::testing_support::OffscreenWindowTest;
using vexaroo::testing_support::TinyScene;

// By hue, not brightness: a face turned away from the light is dark but still red.
bool Reddish(const std::uint8_t* p) { return p[0] > 40 && p[0] > 2 * p[1] && p[0] > 2 * p[2]; }
bool Bluish(const std::uint8_t* p) { return p[2] > 40 && p[2] > 2 * p[0] && p[2] > 2 * p[1]; }
bool IsSky(const std::uint8_t* p) {
    const auto near = [](std::uint8_t v, float c) { return std::abs(static_cast<float>(v) - c * 255.0f) <= 2.0f; };
    return near(p[0], kSky.r) && near(p[1], kSky.g) && near(p[2], kSky.b);
}

class RendererTest : public OffscreenWindowTest {
protected:
    TinyScene scene;
    Renderer renderer;
    int width = 0, height = 0;

    void SetUp() override {
        OffscreenWindowTest::SetUp();
        if (IsSkipped()) return;
        std::string error;
        ASSERT_TRUE(renderer.Init(error)) << error;
        window.DrawableSize(width, height);
    }
    RgbaImage Draw() {
        renderer.Render(scene.world, width, height);
        return ReadFramebuffer(width, height);
    }
};

TEST_F(RendererTest, BoxInFrontOfTheCameraCoversTheCentreAndTheSkyTheCorners) {
    const RgbaImage image = Draw();
    EXPECT_TRUE(Reddish(image.At(width / 2, height / 2)));
    EXPECT_TRUE(IsSky(image.At(2, 2)));
    EXPECT_TRUE(IsSky(image.At(width - 3, height - 3)));
    // The camera's aspect follows the drawable: a unit box 5 units away spans the same pixels across
    // as down, whatever the portrait shape of the window.
    int across = 0, down = 0;
    for (int x = 0; x < width; ++x) across += Reddish(image.At(x, height / 2));
    for (int y = 0; y < height; ++y) down += Reddish(image.At(width / 2, y));
    EXPECT_NEAR(across, down, 4);
    EXPECT_EQ(scene.camera->pixelWidth(), width);
}

TEST_F(RendererTest, BackFacesAreCulledNotFrontFaces) {
    // From inside a closed box every face is a back face: a wrong winding convention paints it red.
    scene.box->transform().setLocalScale({30, 30, 30});
    scene.box->transform().setPosition(scene.camera->transform().position());
    scene.box->transform().setEulerAngles({30, 45, 10});
    const RgbaImage inside = Draw();
    EXPECT_TRUE(IsSky(inside.At(width / 2, height / 2)));
    EXPECT_TRUE(IsSky(inside.At(width / 4, height / 3)));
    // Turned and stretched in front of the camera it still shows its outside.
    scene.box->transform().setLocalScale({1.5f, 0.8f, 1.2f});
    scene.box->transform().setPosition({0, 0, 0});
    EXPECT_TRUE(Reddish(Draw().At(width / 2, height / 2)));
}

TEST_F(RendererTest, FacesTurnedToTheLightAreBrighter) {
    engine::Transform& sun = scene.world.Find("Sun")->transform();
    sun.setEulerAngles({0, 0, 0});  // shining along +z, from behind the camera onto the box's front
    const int lit = Draw().At(width / 2, height / 2)[0];
    sun.setEulerAngles({0, 180, 0});  // from behind the box
    const int shaded = Draw().At(width / 2, height / 2)[0];
    EXPECT_GT(lit, shaded + 60);
}

TEST_F(RendererTest, PropertyBlockColourAndDisabledRenderersAreRespected) {
    engine::MaterialPropertyBlock block;
    block.SetColor(engine::shader_props::kColor, engine::Color{0.05f, 0.05f, 0.9f, 1});
    scene.box->SetPropertyBlock(block);
    EXPECT_TRUE(Bluish(Draw().At(width / 2, height / 2)));

    scene.box->setEnabled(false);
    EXPECT_TRUE(IsSky(Draw().At(width / 2, height / 2)));
    EXPECT_EQ(renderer.lastStats().drawCalls, 0);
}

TEST_F(RendererTest, NearerObjectHidesTheFartherOneWhateverTheOrder) {
    // Created after the red box but farther away: depth, not draw order, decides.
    scene.AddPrimitive(engine::PrimitiveMesh::Sphere, {0, 0, 3}, engine::Color{0.05f, 0.05f, 0.9f, 1})
        .transform()
        .setLocalScale({6, 6, 6});
    const RgbaImage image = Draw();
    EXPECT_TRUE(Reddish(image.At(width / 2, height / 2)));
    EXPECT_TRUE(Bluish(image.At(width / 2, height / 2 + height / 5)));
}

TEST_F(RendererTest, ManyObjectsDrawAsOneCallPerMesh) {
    renderer.scene().lowDetailDistance = 1000;  // every cylinder at the same detail
    for (int i = 0; i < 300; ++i)
        scene.AddPrimitive(engine::PrimitiveMesh::Box, {static_cast<float>(i % 20) - 10, -3, static_cast<float>(i / 20)},
                           engine::Color{0.5f, 0.5f, 0.5f, 1});
    for (int i = 0; i < 50; ++i)
        scene.AddPrimitive(engine::PrimitiveMesh::Cylinder, {static_cast<float>(i) - 25, 3, 10},
                           engine::Color{0.5f, 0.5f, 0.5f, 1});
    Draw();
    EXPECT_EQ(renderer.lastStats().instances, 351);
    EXPECT_EQ(renderer.lastStats().drawCalls, 2);
}

TEST_F(RendererTest, WithoutAMainCameraOnlyClears) {
    scene.camera->gameObject().setTag("Untagged");
    const RgbaImage image = Draw();
    EXPECT_FALSE(Reddish(image.At(width / 2, height / 2)));
    EXPECT_EQ(renderer.lastStats().drawCalls, 0);
}

}  // namespace
