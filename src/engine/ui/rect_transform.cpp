/*
 * Turns anchors, pivot and offsets into rects. LayoutRectOf climbs to the root canvas or the
 * topmost object, then applies RectIn at each level on the way back; ComputeRect scales the result
 * to pixels.
 */
#include "engine/ui/rect_transform.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/canvas.hpp"

namespace engine {

void RectTransform::setOffsetMin(Vector2 v) {
    // Read before sizeDelta changes, since offsetMax() is computed from it; this holds the
    // opposite corner still.
    const Vector2 max = offsetMax();
    sizeDelta = max - v;
    anchoredPosition = v + sizeDelta * pivot;
}

void RectTransform::setOffsetMax(Vector2 v) {
    const Vector2 min = offsetMin();
    sizeDelta = v - min;
    anchoredPosition = min + sizeDelta * pivot;
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    setOffsetMin({left, bottom});
    setOffsetMax({-right, -top});
}

// With a 1000x500 parent at the origin, anchors and pivot at 0.5, anchoredPosition (100, 0),
// sizeDelta (200, 100) and scale 2, the pivot lands at (600, 250), the size is 400x200 and the
// corner is (400, 150).
Rect RectTransform::RectIn(const Rect& parent) const {
    const Vector2 a0 = parent.min() + parent.size() * anchorMin;
    const Vector2 a1 = parent.min() + parent.size() * anchorMax;
    const Vector2 pivotAt = a0 + (a1 - a0) * pivot + anchoredPosition;
    const Vector3& s = transform().localScale();
    const Vector2 size = (a1 - a0 + sizeDelta) * Vector2{s.x, s.y};
    const Vector2 min = pivotAt - size * pivot;
    return {min.x, min.y, size.x, size.y};
}

Rect RectTransform::ComputeLocalRect() const { return ui::LayoutRectOf(gameObject()); }

Rect RectTransform::ComputeRect() const {
    Canvas* canvas = ui::RootCanvasOf(gameObject());
    return ComputeLocalRect().Scaled(canvas ? canvas->scaleFactor() : 1.0f);
}

namespace ui {

Canvas* RootCanvasOf(GameObject& object) {
    Canvas* found = nullptr;
    // Later finds overwrite earlier ones, so the topmost canvas wins.
    for (Transform* t = &object.transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

Rect LayoutRectOf(GameObject& object) {
    // A nested canvas falls through and is laid out like any other element.
    if (Canvas* c = object.GetComponent<Canvas>(); c && c->isRootCanvas()) return c->localRect();
    Transform* parent = object.transform().parent();
    const auto* rt = object.GetComponent<RectTransform>();
    Rect parentRect;
    if (parent) {
        parentRect = LayoutRectOf(parent->gameObject());
    } else {
        const Vector2 screen = object.world().input().screenSize();
        parentRect = {0, 0, screen.x, screen.y};
    }
    return rt ? rt->RectIn(parentRect) : parentRect;
}

}  // namespace ui
}  // namespace engine
