// Where elements land on the screen: anchors, pivots, offsets, canvas scaling, and what the backend draws.
#include <cmath>

#include "engine/ui/canvas_group.hpp"
#include "engine/ui/sprite_sizes.hpp"
#include "engine/ui/text.hpp"
#include "ui_test_support.hpp"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::Vector2;
namespace ui = engine::ui;

// The panel's initialiser calls CreateElement on canvas, a member of the UiWorld base. Base
// members are built first, so the canvas exists by then and each test body starts with the panel
// in place.
class UiLayoutTest : public uitest::UiWorld {
protected:
    // A 600 x 400 panel whose centre sits 100 right and 50 up of the screen's centre: (340, 810) to (940, 1210).
    GameObject& panel = [this]() -> GameObject& {
        GameObject& p = ui::CreateElement(canvas, "Panel");
        auto* rt = p.GetComponent<RectTransform>();
        rt->anchoredPosition = {100, 50};
        rt->sizeDelta = {600, 400};
        return p;
    }();
    RectTransform& Child(const char* name) {
        return *ui::CreateElement(panel, name).GetComponent<RectTransform>();
    }
};

// Compares field by field with a small tolerance, because anchors and scales go through float
// arithmetic. The label tells apart the cases of a table-driven test when one of them fails.
void ExpectRect(const Rect& got, const Rect& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
    EXPECT_NEAR(got.width, want.width, 1e-3) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3) << what;
}

TEST_F(UiLayoutTest, AnchorsPivotsAndOffsetsPlaceTheChildInItsParent) {
    ExpectRect(panel.GetComponent<RectTransform>()->ComputeRect(), {340, 810, 600, 400}, "panel");
    // Worked from the panel's rect, (340, 810) to (940, 1210). Top-left: the anchor is (340,
    // 1210), the offset puts the pivot at (360, 1180), and a 50 high rect hanging from its top
    // starts at y 1130. Stretched: the anchors span 600, so a sizeDelta of -100 leaves 500,
    // centred on x 640. Bottom-right: the pivot lands at (930, 850), so the 60 x 60 rect starts at
    // (870, 820).
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect want;
    } cases[] = {
        {"pinned top-left by its top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}, {360, 1130, 100, 50}},
        {"stretched across, centred", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-100, 80}, {390, 970, 500, 80}},
        {"pinned bottom-right, pivot right", {1, 0}, {1, 0}, {1, 0.5f}, {-10, 40}, {60, 60}, {870, 820, 60, 60}},
    };
    for (const Case& k : cases) {
        // A new child per case, so no field set by an earlier case carries over.
        RectTransform& rt = Child(k.what);
        rt.anchorMin = k.anchorMin;
        rt.anchorMax = k.anchorMax;
        rt.pivot = k.pivot;
        rt.anchoredPosition = k.anchoredPosition;
        rt.sizeDelta = k.sizeDelta;
        ExpectRect(rt.ComputeRect(), k.want, k.what);
    }
}

TEST_F(UiLayoutTest, StretchedChildWithMarginsKeepsThemWhenTheParentChanges) {
    RectTransform& rt = Child("Inset");
    rt.pivot = {0.2f, 0.9f};  // the pivot must not move a stretched rect
    // The margins run left, bottom, right, top: x is 340 + 10, y is 810 + 20, the width is 600 -
    // 10 - 30 and the height 400 - 20 - 40. offsetMax reports the right and top margins as
    // negative numbers, since it points inwards from the upper corner.
    rt.Stretch(10, 20, 30, 40);
    ExpectRect(rt.ComputeRect(), {350, 830, 560, 340}, "inset");
    EXPECT_EQ(rt.offsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(rt.offsetMax(), (Vector2{-30, -40}));
    // The panel widens about its centre at x 640, so its left edge moves from 340 to 240. The
    // child keeps its margins of 10 and 30 and follows: x 250, width 800 - 40 = 760.
    panel.GetComponent<RectTransform>()->sizeDelta = {800, 400};
    ExpectRect(rt.ComputeRect(), {250, 830, 760, 340}, "after the panel widened");
}

TEST_F(UiLayoutTest, ScaleGrowsTheRectAboutItsPivot) {
    RectTransform& rt = Child("Popup");
    rt.sizeDelta = {100, 100};
    // The child's pivot is at its centre, (640, 1010). Doubling the size there moves the lower
    // corner from (590, 960) to (540, 910).
    rt.transform().setLocalScale({2, 2, 1});
    ExpectRect(rt.ComputeRect(), {540, 910, 200, 200}, "punched to twice the size");
}

TEST_F(UiLayoutTest, CanvasScalesTheReferenceLayoutToTheScreen) {
    auto& c = *canvas.GetComponent<engine::Canvas>();
    RectTransform& rt = Child("Badge");
    rt.sizeDelta = {200, 100};
    // A 1080 x 1920 screen gives scale 1. At 1080 x 960 the width ratio is 1 and the height ratio
    // 0.5: match 0 takes the first, match 1 the second. Halfway between them the result is their
    // geometric mean, sqrt(1 * 0.5) = 0.7071, and not the plain average 0.75.
    struct Case {
        int w, h;
        float match;
        float scale;
    } cases[] = {
        {1080, 1920, 0, 1},
        {540, 960, 0, 0.5f},
        {1080, 960, 0, 1},
        {1080, 960, 1, 0.5f},
        {1080, 960, 0.5f, 0.70710678f},
    };
    for (const Case& k : cases) {
        world.input().SetScreenSize(k.w, k.h);
        c.matchWidthOrHeight = k.match;
        EXPECT_NEAR(c.scaleFactor(), k.scale, 1e-5) << k.w << "x" << k.h << " match " << k.match;
        const Rect r = rt.ComputeRect();
        // The canvas covers the screen, and the panel keeps its place relative to the canvas centre.
        ExpectRect(canvas.GetComponent<RectTransform>()->ComputeRect(), {0, 0, float(k.w), float(k.h)}, "canvas");
        EXPECT_NEAR(r.width, 200 * k.scale, 1e-3);
        // The badge sits at the panel's centre, whose offset of (100, 50) is in layout units and
        // shrinks with the scale. At 540 x 960 the scale is 0.5, so the centre is expected at 270
        // + 50 = 320 and 480 + 25 = 505.
        EXPECT_NEAR(r.center().x, k.w * 0.5f + 100 * k.scale, 1e-3);
        EXPECT_NEAR(r.center().y, k.h * 0.5f + 50 * k.scale, 1e-3);
    }
}

TEST_F(UiLayoutTest, FillAmountStaysBetweenEmptyAndFull) {
    auto& img = panel.AddComponent<engine::Image>();
    // NaN compares false with both bounds, so a clamp made only of comparisons could let it
    // through; the setter has to turn it into 0.
    const struct {
        float in, out;
    } cases[] = {{-0.5f, 0}, {0.3f, 0.3f}, {1.7f, 1}, {NAN, 0}};
    for (const auto& k : cases) {
        img.setFillAmount(k.in);
        EXPECT_FLOAT_EQ(img.fillAmount(), k.out) << k.in;
    }
}

TEST_F(UiLayoutTest, NativeSizeComesFromTheSpriteRegistry) {
    engine::SpriteSizes sizes;
    sizes.Set("coin", {64, 48});
    RectTransform& rt = Child("Coin");
    // Stretching first makes the test stricter: with the anchors apart, the size also depends on
    // the 600 x 400 parent. The rect must still come out as exactly 64 x 48.
    rt.Stretch();
    auto& img = rt.gameObject().AddComponent<engine::Image>();
    img.sprite = "missing";
    EXPECT_FALSE(img.SetNativeSize(sizes));
    img.sprite = "coin";
    ASSERT_TRUE(img.SetNativeSize(sizes));
    EXPECT_EQ(rt.ComputeRect().size(), (Vector2{64, 48}));
}

TEST_F(UiLayoutTest, GroupsMultiplyAlphaAndLockDownTheTree) {
    auto& outer = panel.AddComponent<engine::CanvasGroup>();
    outer.alpha = 0.5f;
    RectTransform& rt = Child("Inner");
    auto& inner = rt.gameObject().AddComponent<engine::CanvasGroup>();
    inner.alpha = 0.5f;
    // Alphas multiply down the tree: 0.5 * 0.5 = 0.25.
    auto state = ui::EffectiveGroupState(rt.gameObject());
    EXPECT_FLOAT_EQ(state.alpha, 0.25f);
    // One locked group above is enough to lock the child, although the inner group itself stays
    // interactable.
    outer.interactable = false;
    EXPECT_FALSE(ui::EffectiveGroupState(rt.gameObject()).interactable);
    // Cutting off the parents drops both the outer alpha and the outer lock, leaving the inner
    // group's own 0.5 and its interactable flag.
    inner.ignoreParentGroups = true;
    state = ui::EffectiveGroupState(rt.gameObject());
    EXPECT_FLOAT_EQ(state.alpha, 0.5f);
    EXPECT_TRUE(state.interactable);
}

TEST_F(UiLayoutTest, DrawListIsBackToFrontWithFadedColoursAndReusesItsStorage) {
    auto& back = panel.AddComponent<engine::Image>();
    back.sprite = "panel";
    back.color = {1, 0, 0, 0.8f};
    // The group sits on the same object as the image and still fades it: 0.8 * 0.5 gives the 0.4
    // expected below.
    panel.AddComponent<engine::CanvasGroup>().alpha = 0.5f;
    RectTransform& label = Child("Label");
    auto& text = label.gameObject().AddComponent<engine::Text>();
    text.text = "LEVEL 3";
    text.fontSize = 40;
    Child("Hidden").gameObject().AddComponent<engine::Image>().color.a = 0;
    GameObject& top = ui::CreateCanvas(world, "Top", 5);
    ui::CreateElement(top, "Toast").AddComponent<engine::Image>().sprite = "toast";
    canvas.GetComponent<engine::Canvas>()->sortingOrder = 1;  // still under Top
    // Half of the reference size on both axes gives scale 0.5, so the font size of 40 is drawn at
    // 20 pixels.
    world.input().SetScreenSize(540, 960);

    engine::UiDrawList list;
    ui::CollectDrawList(world, list);
    ASSERT_EQ(list.items.size(), 3u) << "the fully transparent image is left out";
    EXPECT_EQ(list.items[0].sprite, "panel");
    EXPECT_FLOAT_EQ(list.items[0].color.a, 0.4f);
    EXPECT_EQ(list.items[0].rect, panel.GetComponent<RectTransform>()->ComputeRect());
    EXPECT_EQ(list.items[1].kind, engine::UiDrawItem::Kind::Text);
    EXPECT_EQ(list.items[1].text, "LEVEL 3");
    EXPECT_FLOAT_EQ(list.items[1].fontPixels, 20);
    EXPECT_EQ(list.items[2].sprite, "toast");
    EXPECT_EQ(list.items[2].sortingOrder, 5);

    // The first collection has already grown the list. Three more passes over an unchanged UI must
    // fit in that storage, and a moved data pointer would reveal a reallocation.
    const auto* storage = list.items.data();
    for (int i = 0; i < 3; ++i) ui::CollectDrawList(world, list);
    EXPECT_EQ(list.items.data(), storage) << "a steady UI collects into the same storage";
}

}  // namespace
