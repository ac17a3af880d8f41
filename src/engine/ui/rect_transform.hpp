#pragma once
// Where a UI element sits inside its parent's rect. The anchors are fractions of the parent rect (equal
// anchors pin a point, different ones stretch an area); the pivot is the element's own fixed point as a
// fraction of its size; anchoredPosition moves the pivot away from its anchor point; sizeDelta is the size
// beyond the stretched anchor area (the plain size when the anchors are equal). Units are canvas units.
// The object's local scale (x, y) grows the rect about its pivot, so a popup's punch scale shows and hits
// as drawn.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/rect.hpp"

namespace engine {

class Canvas;

class RectTransform : public Component {
public:
    using KindOwner = RectTransform;
    static constexpr std::uint8_t kKind = kKindRect;
    RectTransform() : Component(kKind) {}

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};

    // Distances of the lower-left and upper-right corners from their anchors.
    Vector2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vector2 offsetMax() const { return anchoredPosition + sizeDelta * (Vector2{1, 1} - pivot); }
    void setOffsetMin(Vector2 v);
    void setOffsetMax(Vector2 v);
    // Stretch over the whole parent, inset by the given margins.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The rect inside a given parent rect, in the parent's units.
    Rect RectIn(const Rect& parent) const;
    // In canvas units, from the parent RectTransform's rect (a root canvas's rect for the top).
    Rect ComputeLocalRect() const;
    // On the screen, in pixels.
    Rect ComputeRect() const;
};

namespace ui {
// The topmost canvas this object belongs to, or nullptr.
Canvas* RootCanvasOf(GameObject& object);
// The rect the object's children lay out in (canvas units): its own rect, the canvas's for a root
// canvas, its parent's for an object without a RectTransform.
Rect LayoutRectOf(GameObject& object);
}  // namespace ui

}  // namespace engine
