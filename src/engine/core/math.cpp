/*
 * Implements rotation, interpolation and smoothing helpers on top of glm. The functions keep no
 * state of their own; SmoothDamp carries its velocity from call to call through the caller's
 * reference. Angles come in and go out in degrees and are radians only inside the trigonometry.
 * The scalar helpers build on each other: LerpAngle uses DeltaAngle, which uses Repeat.
 */
#include "engine/core/math.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

namespace engine::math {

Quaternion Euler(const Vector3& d) {
    const Quaternion qx = glm::angleAxis(d.x * kDeg2Rad, Vector3{1, 0, 0});
    const Quaternion qy = glm::angleAxis(d.y * kDeg2Rad, Vector3{0, 1, 0});
    const Quaternion qz = glm::angleAxis(d.z * kDeg2Rad, Vector3{0, 0, 1});
    return qy * qx * qz;
}

// fmod keeps the sign of its input, so -90 needs the added turn to become 270. Values within 1e-4
// of 0 or 360 snap to 0, so rounding noise around zero doesn't read as almost a full turn.
static float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 360.0f - 1e-4f) a = 0.0f;
    if (std::fabs(a) < 1e-4f) a = 0.0f;
    return a;
}

Vector3 ToEuler(const Quaternion& qIn) {
    const Quaternion q = glm::normalize(qIn);
    const glm::mat3 m = glm::mat3_cast(q);
    // m = Ry * Rx * Rz; m[col][row]. Row 1, col 2 is -sin(x).
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Away from the poles cos(x) is a positive factor of both atan2 arguments and cancels out:
    // m[2][0] is sin(y)cos(x) and m[2][2] is cos(y)cos(x).
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put everything into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * kDeg2Rad, Normalized(axis));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = Normalized(forward);
    // Normalized gives zero for a tiny direction, and that case returns the identity rotation.
    if (glm::length(f) < 1e-6f) return Quaternion{1, 0, 0, 0};
    Vector3 r = glm::cross(up, f);
    // Forward is parallel to up, so their cross product has no direction. Looking straight up with
    // the default up, world z gives r = (-1, 0, 0) instead.
    if (glm::length(r) < 1e-6f) r = glm::cross(Vector3{0, 0, 1}, f);
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped. The cap at 1
    // keeps rounding from leaving the domain of acos.
    const float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * kRad2Deg;
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    // Also keeps the division below away from a zero angle. With 90 degrees to go and a limit of
    // 30, the fraction is 1/3.
    if (angle <= 1e-5f) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// floor makes negative input wrap upwards: Repeat(-30, 360) is -30 + 360 = 330.
float Repeat(float t, float length) { return std::clamp(t - std::floor(t / length) * length, 0.0f, length); }
float DeltaAngle(float current, float target) {
    // From 10 to 350 the difference 340 becomes -20; from 350 to 10, -340 repeats to 20. Exactly
    // half a turn stays +180.
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
float PingPong(float t, float length) {
    // A triangle wave of period 2 * length: with length 3, t = 4 gives 3 - |4 - 3| = 2.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    const Vector3 d = target - current;
    const float len = glm::length(d);
    if (len <= maxDelta || len == 0.0f) return target;
    return current + d / len * maxDelta;
}
float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
Vector3 Normalized(const Vector3& v) {
    const float len = glm::length(v);
    return len > 1e-8f ? v / len : Vector3{0, 0, 0};
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates e^-x with a polynomial; for x >= 0 it stays within (0, 1], so a long frame
    // can't make the spring blow up.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float original = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limiting the gap limits the speed; the working target moves along with it, and original
    // keeps the real one.
    change = std::clamp(change, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the step passed the target: going from 0 to 10, an output of 10.2 makes both sides
    // true, so the value lands on 10 with velocity 0.
    if ((original - current > 0.0f) == (output > original)) {
        output = original;
        velocity = deltaTime > 0 ? (output - original) / deltaTime : 0.0f;
    }
    return output;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float deltaTime, float maxSpeed) {
    return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime, maxSpeed),
            SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime, maxSpeed),
            SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime, maxSpeed)};
}

}  // namespace engine::math
