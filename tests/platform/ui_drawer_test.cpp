// The UI drawer on a real (hidden, offscreen) GL context: what the UI model says is where the pixels
// show it. Skipped where no GL 3.3 context can be made.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_model.hpp"
#include "platform/ui_drawer.hpp"
#include "platform/ui_hero_icons.hpp"
#include "ui_gl_window.hpp"

namespace {

using engine::Rect;
using ui_test::At;
using ui_test::Rgba;

constexpr int kW = 200, kH = 300;

class UiDrawerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!window.ok()) GTEST_SKIP() << "no GL 3.3 context: " << window.error();
        ASSERT_TRUE(drawer.Init(window.window(), window.context()));
        world.input().SetScreenSize(kW, kH);
        canvas = &engine::ui::CreateCanvas(world, "Canvas");
        canvas->GetComponent<engine::Canvas>()->scaleMode = engine::Canvas::ScaleMode::ConstantPixelSize;
    }

    // An element placed in screen pixels (origin bottom-left).
    engine::GameObject& Place(engine::GameObject& parent, const std::string& name, Rect r) {
        engine::GameObject& obj = engine::ui::CreateElement(parent, name);
        auto* rt = obj.GetComponent<engine::RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = {r.x, r.y};
        rt->sizeDelta = {r.width, r.height};
        return obj;
    }
    engine::Image& AddImage(Rect r, std::string sprite, engine::Color colour, engine::GameObject* parent = nullptr) {
        auto& image = Place(parent ? *parent : *canvas, "Image", r).AddComponent<engine::Image>();
        image.sprite = std::move(sprite);
        image.color = colour;
        return image;
    }

    std::vector<std::uint8_t> Frame() {
        window.Clear();
        drawer.Draw(world, kW, kH);
        return window.Read();
    }

    // The share of pixels inside r for which `lit(pixel)` agrees with `expected(u, v)` (u, v: 0..1 across r).
    static double Agreement(const std::vector<std::uint8_t>& px, Rect r, const std::function<bool(Rgba)>& lit,
                            const std::function<bool(float, float)>& expected) {
        int agree = 0, total = 0;
        for (int y = static_cast<int>(r.y) + 1; y < static_cast<int>(r.yMax()) - 1; ++y)
            for (int x = static_cast<int>(r.x) + 1; x < static_cast<int>(r.xMax()) - 1; ++x) {
                const float u = (static_cast<float>(x) + 0.5f - r.x) / r.width;
                const float v = (static_cast<float>(y) + 0.5f - r.y) / r.height;
                agree += lit(At(px, kW, x, y)) == expected(u, v);
                ++total;
            }
        return static_cast<double>(agree) / total;
    }

    ui_test::GlWindow window{kW, kH};
    engine::World world;
    platform::UiDrawer drawer;
    engine::GameObject* canvas = nullptr;
};

TEST_F(UiDrawerTest, ImagesTextsAndGroupAlphaLandWhereTheModelPutsThem) {
    AddImage({0, 200, kW, 60}, "", {1, 0, 0, 1});  // full width, 200..260 from the bottom
    auto& group = Place(*canvas, "Faded", {0, 120, kW, 40});
    group.AddComponent<engine::CanvasGroup>().alpha = 0.5f;
    AddImage({0, 0, kW, 40}, "", {0, 0, 1, 1}, &group);  // placed inside its parent
    auto& label = Place(*canvas, "Label", {0, 10, kW, 60}).AddComponent<engine::Text>();
    label.text = "HELLO";
    label.fontSize = 40;
    label.color = {1, 1, 1, 1};
    label.bold = true;

    const auto px = Frame();
    EXPECT_EQ(drawer.lastDrawList().items.size(), 3u);
    // The red band, corner to corner (away from its rounded corners) and nothing red above or below it.
    for (int x = 12; x < kW - 12; x += 9)
        for (int y = 204; y < 256; y += 7) {
            const Rgba p = At(px, kW, x, y);
            ASSERT_TRUE(p.r > 240 && p.g < 16 && p.b < 16) << x << "," << y << ": " << p.r << " " << p.g << " " << p.b;
        }
    EXPECT_LT(At(px, kW, 100, 270).r, 16);
    EXPECT_LT(At(px, kW, 100, 190).r, 16);
    // Half alpha over black: half the blue.
    const Rgba faded = At(px, kW, 100, 140);
    EXPECT_NEAR(faded.b, 128, 12);
    // The text: bright pixels in its rect, centred (both halves of the rect have some).
    int left = 0, right = 0;
    for (int y = 10; y < 70; ++y)
        for (int x = 0; x < kW; ++x)
            if (At(px, kW, x, y).r > 128) ++(x < kW / 2 ? left : right);
    EXPECT_GT(left, 60);
    EXPECT_GT(right, 60);
    EXPECT_LT(At(px, kW, 5, 40).r, 16);  // not left-aligned
}

// The fonts baked ahead of the window let go of their files after the first frame; a backend started
// again on the same drawer still draws the text.
TEST_F(UiDrawerTest, TextStillDrawsAfterTheBackendStartsAgainOnFontsBakedAhead) {
    drawer.Shutdown();
    drawer.PrepareFonts();
    ASSERT_TRUE(drawer.Init(window.window(), window.context()));
    auto& label = Place(*canvas, "Label", {0, 10, kW, 60}).AddComponent<engine::Text>();
    label.text = "HELLO";
    label.fontSize = 40;
    label.color = {1, 1, 1, 1};
    auto lit = [](const std::vector<std::uint8_t>& px) {
        int n = 0;
        for (int y = 10; y < 70; ++y)
            for (int x = 0; x < kW; ++x) n += At(px, kW, x, y).r > 128;
        return n;
    };
    const int first = lit(Frame());
    EXPECT_GT(first, 120);
    EXPECT_EQ(lit(Frame()), first);
    drawer.Shutdown();
    ASSERT_TRUE(drawer.Init(window.window(), window.context()));
    EXPECT_EQ(lit(Frame()), first);
}

// The font texture holds one byte a pixel (the glyphs' coverage), not four: a software GL keeps every
// texture in the process's memory.
TEST_F(UiDrawerTest, TheFontTextureHasOneChannel) {
    ASSERT_NE(drawer.fontTexture(), 0u);
    glBindTexture(GL_TEXTURE_2D, drawer.fontTexture());
    GLint format = 0, swizzle[4] = {};
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(format, GL_R8);
    EXPECT_EQ(swizzle[3], GL_RED) << "the coverage is read as alpha";
    EXPECT_EQ(swizzle[0], GL_ONE);
}

// The wheel's disc turns and everything on it turns with it, about the disc's centre, anticlockwise
// for a positive angle; the UI model itself lays the rects out unturned.
TEST_F(UiDrawerTest, AnElementTurnedAboutZDrawsItsChildrenTurnedAboutItsCentre) {
    auto& disc = Place(*canvas, "Disc", {50, 100, 100, 100});  // centre (100, 150)
    AddImage({50, 75, 50, 25}, "", {1, 0, 0, 1}, &disc);         // the top right of the disc
    struct Case {
        float degrees;
        int x, y;  // where the red piece lands
    };
    for (const Case& c : {Case{0, 125, 187}, Case{90, 62, 175}, Case{-90, 137, 125}, Case{180, 75, 112}}) {
        disc.transform().setLocalEulerAngles({0, 0, c.degrees});
        const auto px = Frame();
        EXPECT_GT(At(px, kW, c.x, c.y).r, 200) << c.degrees << " degrees";
        if (c.degrees != 0) { EXPECT_LT(At(px, kW, 125, 187).r, 16) << c.degrees << " degrees"; }
    }
}

struct FillCase {
    const char* name;
    engine::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    std::function<bool(float, float)> filled;  // u right, v up
};

TEST_F(UiDrawerTest, FilledImagesShowTheirShareFromTheirOrigin) {
    using M = engine::FillMethod;
    const FillCase cases[] = {
        {"bar from the left", M::Horizontal, 0, true, 0.5f, [](float u, float) { return u < 0.5f; }},
        {"bar from the right", M::Horizontal, 1, true, 0.3f, [](float u, float) { return u > 0.7f; }},
        {"bar from the bottom", M::Vertical, 0, true, 0.25f, [](float, float v) { return v < 0.25f; }},
        {"bar from the top", M::Vertical, 1, true, 0.5f, [](float, float v) { return v > 0.5f; }},
        {"clockwise from the top", M::Radial360, 2, true, 0.25f,
         [](float u, float v) { return u > 0.5f && v > 0.5f; }},
        {"clockwise from the bottom", M::Radial360, 0, true, 0.5f, [](float u, float) { return u < 0.5f; }},
        {"anticlockwise from the bottom", M::Radial360, 0, false, 0.5f, [](float u, float) { return u > 0.5f; }},
    };
    const Rect r{50, 100, 100, 80};
    engine::Image& bar = AddImage(r, "ui_bg_dim", {0, 1, 0, 1});  // a flat sprite: no rounded corners
    bar.type = engine::ImageType::Filled;
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        bar.fillMethod = c.method;
        bar.fillOrigin = c.origin;
        bar.fillClockwise = c.clockwise;
        bar.setFillAmount(c.amount);
        const auto px = Frame();
        EXPECT_GT(Agreement(px, r, [](Rgba p) { return p.g > 128; }, c.filled), 0.97);
    }
    bar.setFillAmount(0);
    const auto empty = Frame();
    EXPECT_GT(Agreement(empty, r, [](Rgba p) { return p.g > 128; }, [](float, float) { return false; }), 0.999);
}

TEST_F(UiDrawerTest, EveryHeroAbilityHasItsOwnGlyph) {
    const char* forms[] = {"Human", "Super_Man", "Aquaman", "Frozen_Man", "Spider_Man", "Bat_Man", "Hulk", "Thor"};
    constexpr int kCell = 64;
    std::vector<Rect> cells;
    for (int i = 0; i < 8; ++i) {
        cells.push_back({static_cast<float>((i % 3) * kCell), static_cast<float>((i / 3) * kCell), kCell, kCell});
        AddImage(cells.back(), platform::HeroIconId(forms[i]), {1, 1, 1, 1});
    }
    const auto px = Frame();
    // The glyphs are white on coloured badges: compare the white shapes, not the colours.
    std::vector<std::vector<bool>> masks;
    for (const Rect& c : cells) {
        std::vector<bool> mask;
        int lit = 0;
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) {
                const Rgba p = At(px, kW, static_cast<int>(c.x) + x, static_cast<int>(c.y) + y);
                mask.push_back(std::min({p.r, p.g, p.b}) > 200);
                lit += mask.back();
            }
        EXPECT_GT(lit, kCell * kCell / 30) << "an almost empty glyph";
        masks.push_back(std::move(mask));
    }
    for (std::size_t i = 0; i < masks.size(); ++i)
        for (std::size_t j = i + 1; j < masks.size(); ++j) {
            int differ = 0;
            for (std::size_t k = 0; k < masks[i].size(); ++k) differ += masks[i][k] != masks[j][k];
            EXPECT_GT(differ, kCell * kCell / 25) << forms[i] << " and " << forms[j] << " look alike";
        }
}

TEST_F(UiDrawerTest, UnknownSpritesArePanelsAndNewPrefixesCanBeAdded) {
    AddImage({10, 10, 80, 80}, "nobody_knows_this", {1, 1, 1, 1});
    AddImage({110, 10, 80, 80}, "icon_magenta_3", {1, 1, 1, 1});
    drawer.sprites().Register("icon_magenta", [](const platform::SpriteCanvas& c) {
        c.dl->AddRectFilled(c.min, c.max, c.Col({1, 0, 1, 1}));
    });
    const auto px = Frame();
    const Rgba panel = At(px, kW, 50, 50);
    EXPECT_GT(panel.r, 150);
    EXPECT_NEAR(panel.r, panel.b, 30);  // neutral: no strong hue
    const Rgba added = At(px, kW, 150, 50);
    EXPECT_GT(added.r, 240);
    EXPECT_LT(added.g, 16);
    EXPECT_GT(added.b, 240);
}

TEST_F(UiDrawerTest, TheAdvertsCloseButtonIsReportedWhereItIsDrawn) {
    drawer.ShowAdvert({.title = "Great Game", .message = "Play now", .secondsLeft = 3, .totalSeconds = 5});
    Frame();
    EXPECT_FALSE(drawer.advertCloseRect()) << "closable only once the countdown is over";

    drawer.advert()->secondsLeft = 0;
    const auto px = Frame();
    const auto close = drawer.advertCloseRect();
    ASSERT_TRUE(close);
    // Top right of the screen, in the model's coordinates, and the button is drawn right there.
    EXPECT_GT(close->center().x, kW * 0.7f);
    EXPECT_GT(close->center().y, kH * 0.8f);
    // Beside the cross's centre, off its diagonals.
    const Rgba p = At(px, kW, static_cast<int>(close->center().x), static_cast<int>(close->center().y) + 7);
    EXPECT_GT(std::min({p.r, p.g, p.b}), 200);

    drawer.HideAdvert();
    drawer.ShowNoNetwork();
    const auto cover = Frame();
    EXPECT_FALSE(drawer.advertCloseRect());
    EXPECT_GT(At(cover, kW, 30, kH / 2).r, 200);  // the message card across the middle
    EXPECT_LT(At(cover, kW, 5, 5).r, 16);          // the dimmed (black) screen around it
}

}  // namespace
