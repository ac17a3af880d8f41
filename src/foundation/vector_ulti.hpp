#pragma once
// Vector helpers for movement on the ground plane (x right, z forward).
#include <optional>

#include "engine/core/math.hpp"

namespace vexaroo {

struct VectorUlti {
    // (cos a, 0, sin a) for an angle in degrees.
    static engine::Vector3 GetVectorFromAngle(float angle);
    // Degrees in [0, 360) of the direction in the x-z plane: atan2(z, x). A zero vector gives 0.
    static float GetAngleFromVector(const engine::Vector3& dir);
    // The vector with each given component replaced.
    static engine::Vector3 Set(const engine::Vector3& v, std::optional<float> x = std::nullopt,
                               std::optional<float> y = std::nullopt, std::optional<float> z = std::nullopt);
    static engine::Vector2 Set(const engine::Vector2& v, std::optional<float> x = std::nullopt,
                               std::optional<float> y = std::nullopt);
    static engine::Vector3 Move(const engine::Vector3& v, const engine::Vector3& direction) { return v + direction; }
    static engine::Vector2 ToVectorXZ(const engine::Vector3& v) { return {v.x, v.z}; }
};

}  // namespace vexaroo
