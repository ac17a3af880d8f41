// The paged scroll view and the joystick, driven by scripted touches through a real world.
#include <vector>

#include "engine/ui/joystick.hpp"
#include "engine/ui/scroll_view_paged.hpp"
#include "ui_test_support.hpp"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
namespace ui = engine::ui;

class ScrollViewPagedTest : public uitest::UiWorld {
protected:
    // Content is created under view, and pages is added to view, so the order of these members
    // matters.
    GameObject& view = ui::CreateElement(canvas, "Shop");
    GameObject& content = ui::CreateElement(view, "Content");
    engine::ScrollViewPaged& pages = view.AddComponent<engine::ScrollViewPaged>();
    std::vector<int> changes;

    void SetUp() override {
        view.GetComponent<RectTransform>()->sizeDelta = {800, 600};
        content.GetComponent<RectTransform>()->Stretch();
        for (int i = 0; i < 3; ++i) ui::CreateElement(content, "Page");
        // The scroll view pages through the children of this object, so the three pages made above
        // give a pageCount of 3.
        pages.content = content.handle();
        pages.onPageChanged.AddListener([this](int p) { changes.push_back(p); });
    }
};

TEST_F(ScrollViewPagedTest, PagesClampAndEachRealChangeIsToldOnce) {
    EXPECT_EQ(pages.pageCount(), 3);
    // From page 0: Previous stays at 0, 2 is reached, Next and 7 both clamp to 2, Previous gives 1
    // and -4 clamps to 0. Calls that end on the current page are not reported, which leaves 2, 1,
    // 0.
    pages.Previous();
    pages.GoToPage(2, /*animated=*/false);
    pages.Next();
    pages.GoToPage(7);
    pages.Previous();
    pages.GoToPage(-4);
    EXPECT_EQ(pages.currentPage(), 0);
    EXPECT_EQ(changes, (std::vector<int>{2, 1, 0}));
    EXPECT_TRUE(pages.lastMoveAnimated());
    pages.GoToPage(1);
    // One page to the right shifts the content left by one view width of 800.
    EXPECT_FLOAT_EQ(content.GetComponent<RectTransform>()->anchoredPosition.x, -800) << "page 1 fills the view";
}

TEST_F(ScrollViewPagedTest, SwipesPastTheThresholdTurnOnePage) {
    const Vector2 c = CenterOf(pages);
    script.Press(c).DragTo(c + Vector2{-300, 20}, 4).Release();  // leftwards: next page
    script.Press(c).DragTo(c + Vector2{-30, 0}, 2).Release();    // too short
    script.Press(c).DragTo(c + Vector2{40, -300}, 4).Release();  // mostly vertical
    // The view is 600 high, so a press 700 above its centre is outside, even though the drag alone
    // would be long enough.
    script.Press(c + Vector2{0, 700}).DragTo(c + Vector2{-300, 700}, 3).Release();  // began outside
    script.Press(c).DragTo(c + Vector2{250, 0}, 3).Release();    // rightwards: back
    Frames(40);
    // Shows that every gesture was played; otherwise a swipe that was never reached would look
    // like one that was ignored.
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(changes, (std::vector<int>{1, 0}));
}

class JoystickTest : public uitest::UiWorld {
protected:
    GameObject& pad = ui::CreateElement(canvas, "Pad");
    engine::Joystick& stick = pad.AddComponent<engine::Joystick>();
    void SetUp() override {
        // A half width of 100 gives full deflection, so an offset of 50 reads as 0.5.
        pad.GetComponent<RectTransform>()->sizeDelta = {200, 200};
        stick.name = "Move";
    }
};

TEST_F(JoystickTest, FollowsTheFingerThatBeganInsideAndCentresWhenItLifts) {
    EXPECT_EQ(engine::Joystick::Find(world, "Move"), &stick);
    const Vector2 c = CenterOf(stick);
    script.Press(c + Vector2{50, 0}).DragTo(c + Vector2{0, 300}, 2).Release();
    // The press alone already steers, before any drag.
    Frames(1);
    EXPECT_FLOAT_EQ(stick.Horizontal(), 0.5f);
    EXPECT_FLOAT_EQ(stick.Vertical(), 0);
    Frames(2);
    EXPECT_FLOAT_EQ(stick.Horizontal(), 0);
    EXPECT_FLOAT_EQ(stick.Vertical(), 1) << "clamped to the unit circle, even outside the pad";
    Frames(1);
    EXPECT_FALSE(stick.held());
    EXPECT_EQ(stick.value(), (Vector2{0, 0}));

    // Dragged right to the centre of the pad, but the press that began it was 500 above.
    script.Press(c + Vector2{0, 500}).DragTo(c, 2);
    Frames(3);
    EXPECT_FALSE(stick.held()) << "a finger that came down elsewhere does not steer";
}

TEST_F(JoystickTest, DisablingDropsTheFinger) {
    script.Press(CenterOf(stick) + Vector2{-80, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(stick.Horizontal(), -0.8f);
    stick.setEnabled(false);
    // Disabling centres the stick at once, without waiting for a frame.
    EXPECT_EQ(stick.value(), (Vector2{0, 0}));
    stick.setEnabled(true);
    // The script never lifts the finger, so it is still down on the pad when the stick comes back,
    // and must not be picked up again.
    Frames(2);
    EXPECT_FALSE(stick.held()) << "it waits for a new touch";
}

}  // namespace
