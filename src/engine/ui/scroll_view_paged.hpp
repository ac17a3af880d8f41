#pragma once
// A horizontal strip of pages (the shop's tabs, the skin gallery): one page per child of the content
// object. A swipe across the view longer than swipeThreshold pixels turns one page: leftwards to the next,
// rightwards to the previous. The page index is always clamped to the pages there are; onPageChanged
// fires once per actual change. The content is laid out by the designer, one view-width apart; turning a
// page shifts it so the page fills the view (animated says whether a backend may slide there).
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine {

class GameObject;

class ScrollViewPaged : public Component {
public:
    Handle<GameObject> content;
    float swipeThreshold = 80;  // screen pixels
    UiEvent<int> onPageChanged;

    int pageCount() const;
    int currentPage() const { return currentPage_; }
    bool lastMoveAnimated() const { return lastAnimated_; }

    void GoToPage(int page, bool animated = true);
    void Next(bool animated = true) { GoToPage(currentPage_ + 1, animated); }
    void Previous(bool animated = true) { GoToPage(currentPage_ - 1, animated); }
    // A finished drag by this much: turns a page when it is a clear sideways swipe. True when it turned.
    bool Swipe(Vector2 dragDelta);

    void Update() override;
    void OnDisable() override { tracking_ = false; }

private:
    void PlaceContent();
    int currentPage_ = 0;
    bool lastAnimated_ = false;
    bool tracking_ = false;
    bool trackingMouse_ = false;
    int fingerId_ = 0;
    Vector2 dragStart_{0, 0};
};

}  // namespace engine
