#include "engine/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/enabled_registry.hpp"

namespace engine {

using Registry = ui_detail::EnabledRegistry<Canvas>;

// The world tears objects down without OnDisable; never leave a dangling entry behind.
Canvas::~Canvas() { Registry::Remove(this); }
void Canvas::OnEnable() { Registry::Add(this); }
void Canvas::OnDisable() { Registry::Remove(this); }
const std::vector<Canvas*>& Canvas::Enabled() { return Registry::Items(); }

float Canvas::scaleFactor() const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return 1.0f;
    const Vector2 screen = world().input().screenSize();
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    // Blend in log space so that matching halfway between a wide and a tall screen stays symmetric.
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logW + (logH - logW) * m);
}

Rect Canvas::localRect() const {
    const Vector2 screen = world().input().screenSize();
    const float s = scaleFactor();
    return {0, 0, screen.x / s, screen.y / s};
}

Rect Canvas::screenRect() const {
    const Vector2 screen = world().input().screenSize();
    return {0, 0, screen.x, screen.y};
}

bool Canvas::isRootCanvas() const {
    for (Transform* p = transform().parent(); p; p = p->parent())
        if (p->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

}  // namespace engine
