#pragma once
// An axis-aligned rectangle, origin bottom-left like the screen.
#include "engine/core/math.hpp"

namespace engine {

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges count as inside, so a tap on a shared edge still hits something.
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Rect Scaled(float s) const { return {x * s, y * s, width * s, height * s}; }
    bool operator==(const Rect&) const = default;
};

}  // namespace engine
