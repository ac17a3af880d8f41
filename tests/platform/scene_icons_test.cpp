// Icons over objects in the 3D scene and the backdrop behind it: the pictures the renderer shows for
// billboards, how billboards are turned, and where the background picture lands on a real frame.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_model.hpp"
#include "platform/renderer.hpp"
#include "platform/renderer_icons.hpp"
#include "platform/screenshot.hpp"
#include "platform/ui_drawer.hpp"
#include "platform/ui_hero_icons.hpp"
#include "window_test_support.hpp"

namespace {

using vexaroo::platform::IconCellFor;
using vexaroo::platform::IconStrip;
using vexaroo::platform::kIconPatternBase;
using vexaroo::platform::RgbaImage;
using vexaroo::platform::SceneGather;
using vexaroo::testing_support::kSky;
using vexaroo::testing_support::OffscreenWindowTest;
using vexaroo::testing_support::TinyScene;

bool Near(const std::uint8_t* p, engine::Color c, float tolerance = 3.0f) {
    const auto near = [&](std::uint8_t v, float f) { return std::abs(static_cast<float>(v) - f * 255.0f) <= tolerance; };
    return near(p[0], c.r) && near(p[1], c.g) && near(p[2], c.b);
}

// An icon quad in front of the camera, a little up and to the right of the box.
engine::MeshRenderer& AddIcon(TinyScene& scene, const std::string& texture, engine::Vector3 at) {
    engine::MeshRenderer& r = scene.AddPrimitive(engine::PrimitiveMesh::Quad, at, {1, 1, 1, 1});
    // This flag, not the texture name, is what makes the quad a picture: the gather test below
    // gives a quad the same kind of texture without it and expects an ordinary surface.
    r.billboard = true;
    r.sharedMaterial()->setMainTexture(texture);
    return r;
}

TEST(IconStrip, EveryHeroAbilityHasItsOwnOpaquePictureWithClearCorners) {
    const IconStrip strip = vexaroo::platform::BuildIconStrip(48);
    ASSERT_EQ(strip.cells, vexaroo::platform::IconCellCount());
    std::set<std::vector<bool>> shapes;
    for (int k = 0; k < strip.cells; ++k) {
        // The cells lie side by side in one row, so cell k starts k cell widths from the left:
        // with 48-pixel cells, cell 2 starts at x = 96.
        const int x0 = k * strip.cell;
        EXPECT_EQ(strip.At(x0 + 1, 1)[3], 0) << "cell " << k << " corner";
        EXPECT_GT(strip.At(x0 + strip.cell / 2, strip.cell / 2)[3], 250) << "cell " << k << " centre";
        // The glyph is white on the badge: its mask is what tells the abilities apart.
        std::vector<bool> white;
        // Each mask is filled row by row from its own cell's left edge, so equal positions in two
        // masks mean the same spot on the badge and whole masks can be compared.
        for (int y = 0; y < strip.cell; ++y)
            for (int x = 0; x < strip.cell; ++x) {
                const std::uint8_t* p = strip.At(x0 + x, y);
                white.push_back(p[3] > 200 && p[0] > 230 && p[1] > 230 && p[2] > 230);
            }
        // The set drops repeats, so its size reaches the cell count only when no two masks match.
        // Two abilities with the same glyph on differently coloured badges would still fail.
        shapes.insert(white);
    }
    EXPECT_EQ(static_cast<int>(shapes.size()), strip.cells);
}

TEST(IconStrip, HeroSpriteIdsPickTheirAbilitysCell) {
    struct Case {
        const char* texture;
        int cell;
    };
    // The cases cover upper-case prefixes, names that differ from the ability's own, and names
    // with no ability, including the empty one, which must give -1 rather than some cell.
    const Case cases[] = {
        {"hero_fly", static_cast<int>(platform::HeroAbility::Fly)},
        {"HERO_swim", static_cast<int>(platform::HeroAbility::Swim)},
        {"hero_Thor", static_cast<int>(platform::HeroAbility::Hammer)},
        {"hero_Hero_Spider_Man1", static_cast<int>(platform::HeroAbility::Climb)},  // a pickup tag as it is
        {"hero_Hero_Bat_Man", static_cast<int>(platform::HeroAbility::Rope)},
        {"ground_stripes", -1},
        {"", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(IconCellFor(c.texture), c.cell) << c.texture;
}

TEST(SceneGatherBillboards, FaceTheCameraWhateverTheirTurnAndCarryTheirIconCell) {
    TinyScene scene;
    // Camera and icon get different turns on purpose; with both unturned, a billboard that ignored
    // the camera would pass too.
    scene.camera->transform().setEulerAngles({30, 20, 0});
    engine::MeshRenderer& icon = AddIcon(scene, "hero_hammer", {0, 2, 0});
    icon.transform().setEulerAngles({10, 70, 40});
    icon.transform().setLocalScale({2, 2, 1});
    engine::MeshRenderer& plain = scene.AddPrimitive(engine::PrimitiveMesh::Quad, {0, -2, 0}, {1, 1, 1, 1});
    plain.sharedMaterial()->setMainTexture("hero_hammer");  // not a billboard: a surface, not a picture

    SceneGather gather;
    gather.Gather(scene.world, *scene.camera);
    const auto& blended = gather.batches()[static_cast<std::size_t>(SceneGather::BatchIndex(engine::PrimitiveMesh::Quad, true))];
    const auto& opaque = gather.batches()[static_cast<std::size_t>(SceneGather::BatchIndex(engine::PrimitiveMesh::Quad, false))];
    ASSERT_EQ(blended.instances.size(), 1u);  // a picture has clear parts: it is blended even when opaque
    ASSERT_EQ(opaque.instances.size(), 1u);
    const float* m = blended.instances[0].model;
    // The matrix is stored column by column, four floats each: 0 to 2 hold the quad's x axis and 4
    // to 6 its y axis, with the scale still in their lengths.
    const glm::vec3 x{m[0], m[1], m[2]}, y{m[4], m[5], m[6]};
    const engine::Transform& eye = scene.camera->transform();
    // The dot product of two unit vectors is 1 only when they point the same way, so the icon's
    // own turn must be gone while its scale of 2 remains in the length checked below.
    EXPECT_NEAR(glm::dot(glm::normalize(x), eye.right()), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(glm::normalize(y), eye.up()), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::length(x), 2.0f, 1e-4f);
    // The first parameter carries the icon cell as an offset from the base; the plain quad must
    // stay below the base so that it isn't taken for an icon.
    EXPECT_EQ(blended.instances[0].params[0],
              static_cast<float>(kIconPatternBase + static_cast<int>(platform::HeroAbility::Hammer)));
    EXPECT_LT(opaque.instances[0].params[0], static_cast<float>(kIconPatternBase));
}

class SceneIconsFrameTest : public OffscreenWindowTest {
protected:
    TinyScene scene;
    vexaroo::platform::Renderer renderer;
    int width = 0, height = 0;

    void SetUp() override {
        OffscreenWindowTest::SetUp();
        // A skip in the base SetUp returns only from that function, so without this check the
        // renderer would be initialised after the skip.
        if (IsSkipped()) return;
        std::string error;
        ASSERT_TRUE(renderer.Init(error)) << error;
        window.DrawableSize(width, height);
    }
    // Where a world point lands on the frame (top-left origin).
    void Pixel(engine::Vector3 world, int& x, int& y) const {
        const engine::Vector3 s = scene.camera->WorldToScreenPoint(world);
        x = static_cast<int>(s.x);
        // Screen points count y from the bottom, image rows from the top. In a frame 720 high, a y
        // of 500.6 is cut to 500 and becomes row 219.
        y = height - 1 - static_cast<int>(s.y);
    }
};

TEST_F(SceneIconsFrameTest, AnIconShowsItsBadgeAndLetsTheSkyThroughItsCorners) {
    // With the box hidden, only sky can show through the icon's clear corners.
    scene.box->gameObject().SetActive(false);
    AddIcon(scene, "hero_swim", {0, 0, 0}).transform().setLocalScale({2, 2, 1});
    renderer.Render(scene.world, width, height);
    const RgbaImage image = vexaroo::platform::ReadFramebuffer(width, height);
    int x = 0, y = 0;
    Pixel({0, 0.8f, 0}, x, y);  // inside the badge, above the glyph
    const std::uint8_t* badge = image.At(x, y);
    EXPECT_TRUE(badge[2] > 150 && badge[2] > badge[0] + 60) << int(badge[0]) << "," << int(badge[1]) << "," << int(badge[2]);
    // At this scale the point is about 1.34 from the centre, beyond a circle of radius 1 that
    // touches the quad's edges.
    Pixel({0.95f, 0.95f, 0}, x, y);  // a corner of the quad, outside the round badge
    EXPECT_TRUE(Near(image.At(x, y), kSky));
}

TEST_F(SceneIconsFrameTest, TheBackdropFillsOnlyWhatTheSceneLeftToTheSkyAndIconsStayInFront) {
    const engine::Color backdrop{0.9f, 0.8f, 0.1f, 1};
    platform::UiDrawer ui;
    ASSERT_TRUE(ui.Init(window.sdlWindow(), static_cast<SDL_GLContext>(window.glContext())));
    // The size is set before the step, so that anything the step lays out from it matches the
    // frame read back below.
    scene.world.input().SetScreenSize(width, height);
    engine::GameObject& back = engine::ui::CreateCanvas(scene.world, "Background", -10);
    engine::GameObject& picture = engine::ui::CreateElement(back, "Picture");
    picture.GetComponent<engine::RectTransform>()->Stretch();
    picture.AddComponent<engine::Image>().color = backdrop;
    AddIcon(scene, "hero_fly", {1.6f, 1.6f, 0});  // against the sky, beside the box
    scene.world.Step(1.0f / 60);

    // The scene is drawn before the UI, so a backdrop simply painted over the frame would cover
    // the box and the icon; the checks below would then fail.
    renderer.Render(scene.world, width, height);
    ui.Draw(scene.world, width, height);
    const RgbaImage image = vexaroo::platform::ReadFramebuffer(width, height);
    ui.Shutdown();

    int x = 0, y = 0;
    Pixel({0, 0, -0.5f}, x, y);
    const std::uint8_t* box = image.At(x, y);
    // A ratio leaves room for shading on the box, yet the backdrop can't pass: its red is about
    // 230 and its green 204, far from double.
    EXPECT_TRUE(box[0] > 40 && box[0] > 2 * box[1]) << "the box is drawn over the backdrop";
    EXPECT_TRUE(Near(image.At(15, 15), backdrop)) << "the backdrop replaces the sky";
    EXPECT_TRUE(Near(image.At(width - 16, height - 16), backdrop));
    Pixel({1.6f, 1.6f + 0.3f, 0}, x, y);
    // The wider tolerance makes the check stricter here, as the result must be false: some channel
    // has to differ from the backdrop by more than 20 levels.
    EXPECT_FALSE(Near(image.At(x, y), backdrop, 20)) << "the icon against the sky keeps its pixels";
}

}  // namespace
