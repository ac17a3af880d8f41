#pragma once
// A half-line in world space: what a camera casts through a screen point.
#include "engine/core/math.hpp"

namespace engine {

struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
