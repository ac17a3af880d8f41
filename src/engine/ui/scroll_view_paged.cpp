/*
 * Turns a finished drag into at most one page turn. Update follows a single pointer, finger or
 * mouse, from a press inside the view to its release and hands the distance to Swipe, which picks
 * a direction and goes through GoToPage. GoToPage clamps the index, moves the content and only
 * then tells the listeners.
 */
#include "engine/ui/scroll_view_paged.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

int ScrollViewPaged::pageCount() const {
    GameObject* c = content.Get();
    return c ? c->transform().childCount() : 0;
}

void ScrollViewPaged::GoToPage(int page, bool animated) {
    // Recorded even when the page turns out not to change.
    lastAnimated_ = animated;
    const int count = pageCount();
    const int target = count == 0 ? 0 : std::clamp(page, 0, count - 1);
    if (target == currentPage_) return;
    currentPage_ = target;
    PlaceContent();
    onPageChanged.Invoke(target);
}

void ScrollViewPaged::PlaceContent() {
    GameObject* c = content.Get();
    auto* contentRect = c ? c->GetComponent<RectTransform>() : nullptr;
    if (!contentRect) return;
    // Page 2 in a view 400 wide puts the content at x = -800.
    contentRect->anchoredPosition.x = -static_cast<float>(currentPage_) * ui::LayoutRectOf(gameObject()).width;
}

bool ScrollViewPaged::Swipe(Vector2 d) {
    // With a threshold of 80, a drag of (-100, 30) turns to the next page, while (-100, 120) is
    // mostly vertical and is refused.
    if (std::abs(d.x) < swipeThreshold || std::abs(d.x) < std::abs(d.y)) return false;
    const int before = currentPage_;
    if (d.x < 0)
        Next();
    else
        Previous();
    // At either end the clamp keeps the page, so a good swipe there still returns false.
    return currentPage_ != before;
}

void ScrollViewPaged::Update() {
    Input& in = world().input();
    const auto* rt = gameObject().GetComponent<RectTransform>();
    const auto inside = [&](Vector2 p) { return !rt || rt->ComputeRect().Contains(p); };
    if (!tracking_) {
        for (const Touch& t : in.touches())
            if (t.phase == TouchPhase::Began && inside(t.position)) {
                tracking_ = true;
                trackingMouse_ = false;
                fingerId_ = t.fingerId;
                dragStart_ = t.position;
                return;
            }
        if (in.GetMouseButtonDown(mouse::kLeft) && inside(in.mousePosition())) {
            tracking_ = trackingMouse_ = true;
            dragStart_ = in.mousePosition();
        }
        return;
    }
    if (trackingMouse_) {
        if (!in.GetMouseButtonUp(mouse::kLeft)) return;
        tracking_ = false;
        Swipe(in.mousePosition() - dragStart_);
        return;
    }
    const Touch* t = in.FindTouch(fingerId_);
    // A finger that is gone or canceled ends the drag without turning a page.
    if (!t || t->phase == TouchPhase::Canceled) {
        tracking_ = false;
    } else if (t->phase == TouchPhase::Ended) {
        tracking_ = false;
        Swipe(t->position - dragStart_);
    }
}

}  // namespace engine
