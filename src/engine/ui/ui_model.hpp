#pragma once
// Queries over the UI of a world, for the input router, the backend that draws, and tests.
//
// Order: canvases by sortingOrder (equal orders: the one enabled later on top); inside a canvas, depth
// first with later siblings on top, so Transform::SetAsLastSibling brings an element to the front.
// A subtree under a CanvasGroup that does not block raycasts, or whose alpha is 0, takes no taps.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/ui/draw_item.hpp"

namespace engine {

class World;
class GameObject;
class Transform;
class Canvas;
class Graphic;
class Selectable;
class Button;

struct UiHit {
    Graphic* graphic = nullptr;        // the topmost tap-catching graphic under the point
    Selectable* selectable = nullptr;  // the control it belongs to, when that control is interactable
    explicit operator bool() const { return selectable != nullptr; }
    Button* button() const;
};

// Kept by the caller and reused, so collecting every frame allocates nothing once it has grown.
struct UiDrawList {
    std::vector<UiDrawItem> items;
    std::vector<Canvas*> canvasScratch;
};

namespace ui {

// The topmost tap-catching graphic decides: a backdrop above a button swallows the tap (selectable stays
// null), and so does a button that is not interactable. The control is the graphic's own or its
// nearest parent's (a label inside a button presses the button).
UiHit HitTest(World& world, Vector2 screenPoint);
// Clicks what HitTest finds. True when a control acted.
bool ClickAt(World& world, Vector2 screenPoint);

// By name path below root ("Panel/Play"); with a world, the first part names a root object
// ("Canvas/Panel/Play"). Null when the path or the button is missing.
Button* FindButton(Transform& root, std::string_view path);
Button* FindButton(World& world, std::string_view path);

// Visible graphics in drawing order (back to front).
void CollectDrawList(World& world, UiDrawList& out);

// A root canvas with a full-screen RectTransform.
GameObject& CreateCanvas(World& world, std::string name, int sortingOrder = 0);
// A child element with a RectTransform (100 x 100, centred, until placed).
GameObject& CreateElement(GameObject& parent, std::string name);

}  // namespace ui
}  // namespace engine
