/*
 * Converts between angles in degrees and ground-plane directions, and rebuilds vectors with chosen
 * components replaced.
 */
#include "foundation/vector_ulti.hpp"

#include <cmath>

namespace vexaroo {

engine::Vector3 VectorUlti::GetVectorFromAngle(float angle) {
    const float a = angle * engine::math::kDeg2Rad;
    return {std::cos(a), 0.0f, std::sin(a)};
}

float VectorUlti::GetAngleFromVector(const engine::Vector3& dir) {
    const engine::Vector3 n = engine::math::Normalized(dir);
    float degrees = std::atan2(n.z, n.x) * engine::math::kRad2Deg;
    // atan2 answers from -180 to 180, so the lower half is shifted up: (0, 0, -1) gives -90,
    // returned as 270.
    if (degrees < 0) degrees += 360.0f;
    return degrees;
}

engine::Vector3 VectorUlti::Set(const engine::Vector3& v, std::optional<float> x, std::optional<float> y,
                                std::optional<float> z) {
    // Only an absent component keeps the old value; a given 0 is written.
    return {x.value_or(v.x), y.value_or(v.y), z.value_or(v.z)};
}

engine::Vector2 VectorUlti::Set(const engine::Vector2& v, std::optional<float> x, std::optional<float> y) {
    return {x.value_or(v.x), y.value_or(v.y)};
}

}  // namespace vexaroo
