#pragma once
// From the UI model's screen (pixels, origin bottom-left, the size the engine's input reports) to
// ImGui's display (its own units, origin top-left). They differ on high-density screens and while a
// window is being resized.
#include <imgui.h>

#include "engine/core/math.hpp"
#include "engine/ui/rect.hpp"

namespace platform {

struct ScreenMap {
    float screenHeight = 1;  // the model's
    float sx = 1, sy = 1;    // display units per model pixel

    static ScreenMap Between(engine::Vector2 modelScreen, ImVec2 display) {
        ScreenMap m;
        m.screenHeight = modelScreen.y > 0 ? modelScreen.y : display.y;
        m.sx = modelScreen.x > 0 ? display.x / modelScreen.x : 1.0f;
        m.sy = modelScreen.y > 0 ? display.y / modelScreen.y : 1.0f;
        return m;
    }
    ImVec2 Point(engine::Vector2 p) const { return {p.x * sx, (screenHeight - p.y) * sy}; }
    void RectCorners(const engine::Rect& r, ImVec2& topLeft, ImVec2& bottomRight) const {
        topLeft = {r.x * sx, (screenHeight - r.yMax()) * sy};
        bottomRight = {r.xMax() * sx, (screenHeight - r.y) * sy};
    }
    // Back to the model, for rects the caller routes taps with.
    engine::Rect ToModel(ImVec2 topLeft, ImVec2 bottomRight) const {
        const float x = topLeft.x / sx, w = (bottomRight.x - topLeft.x) / sx;
        const float h = (bottomRight.y - topLeft.y) / sy;
        return {x, screenHeight - bottomRight.y / sy, w, h};
    }
    float FontScale() const { return sy; }
};

}  // namespace platform
