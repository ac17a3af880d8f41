/*
 * Computes the easing curves. Evaluate deals with the ends and picks a formula; most families
 * define just an "in" curve, from which Out and InOut derive the other two by reflection. The
 * helpers therefore see t strictly between 0 and 1 when called through Evaluate, and some of them
 * rely on that.
 */
#include "engine/tween/ease.hpp"

#include <cmath>

namespace engine::tween {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;          // about a 10% overshoot
// InOut halves the height of its curve and the overshoot with it. This larger constant dips about
// 0.2 below zero, which halves to the same 10% as kBack.
constexpr float kBackInOut = kBack * 1.525f;

// Four arcs of one parabola, each shifted so that neighbours meet at 1. At t = 2/d the second arc
// gives 7.5625 * (0.5/2.75)² + 0.75 = 0.25 + 0.75 = 1. The added constants are the low points of
// the bounces.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InOut(float (*in)(float), float t) {
    // First half: the curve at double speed and half height. Second half: the same turned by 180
    // degrees. InQuad at 0.75 gives 1 - 0.25 * 0.5 = 0.875.
    return t < 0.5f ? in(2 * t) * 0.5f : 1 - in(2 - 2 * t) * 0.5f;
}

float InSine(float t) { return 1 - std::cos(t * kPi * 0.5f); }
float InQuad(float t) { return t * t; }
float InCubic(float t) { return t * t * t; }
float InQuart(float t) { return t * t * t * t; }
float InQuint(float t) { return t * t * t * t * t; }
// Yields about 0.001 at t = 0, not 0; Evaluate's early return supplies the exact start.
float InExpo(float t) { return std::pow(2.0f, 10 * t - 10); }
float InCirc(float t) { return 1 - std::sqrt(1 - t * t); }
float InBack(float t) { return t * t * ((kBack + 1) * t - kBack); }
float InBackInOut(float t) { return t * t * ((kBackInOut + 1) * t - kBackInOut); }
float InElastic(float t) {
    constexpr float c = 2 * kPi / 3;
    return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c);
}
// Bounce is written the other way round: the "out" curve is the base and "in" is its reflection.
float InBounce(float t) { return 1 - OutBounce(1 - t); }

// Plays the curve backwards and upside down: InQuad at 0.25 gives 1 - 0.75² = 0.4375.
float Out(float (*in)(float), float t) { return 1 - in(1 - t); }

}  // namespace

float Evaluate(Ease ease, float t) {
    if (!(t > 0)) return 0;  // also catches NaN
    // Exact end value, free of rounding; it also keeps the square root in InCirc from going
    // negative.
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return InSine(t);
        case Ease::OutSine: return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) * 0.5f;
        case Ease::InQuad: return InQuad(t);
        case Ease::OutQuad: return Out(InQuad, t);
        case Ease::InOutQuad: return InOut(InQuad, t);
        case Ease::InCubic: return InCubic(t);
        case Ease::OutCubic: return Out(InCubic, t);
        case Ease::InOutCubic: return InOut(InCubic, t);
        case Ease::InQuart: return InQuart(t);
        case Ease::OutQuart: return Out(InQuart, t);
        case Ease::InOutQuart: return InOut(InQuart, t);
        case Ease::InQuint: return InQuint(t);
        case Ease::OutQuint: return Out(InQuint, t);
        case Ease::InOutQuint: return InOut(InQuint, t);
        case Ease::InExpo: return InExpo(t);
        case Ease::OutExpo: return Out(InExpo, t);
        case Ease::InOutExpo: return InOut(InExpo, t);
        case Ease::InCirc: return InCirc(t);
        case Ease::OutCirc: return Out(InCirc, t);
        case Ease::InOutCirc: return InOut(InCirc, t);
        case Ease::InBack: return InBack(t);
        case Ease::OutBack: return Out(InBack, t);
        case Ease::InOutBack: return InOut(InBackInOut, t);
        case Ease::InElastic: return InElastic(t);
        case Ease::OutElastic: return Out(InElastic, t);
        case Ease::InOutElastic: return InOut(InElastic, t);
        case Ease::InBounce: return InBounce(t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return InOut(InBounce, t);
    }
    // Reached by a value outside the enumerators, which then eases linearly.
    return t;
}

}  // namespace engine::tween
