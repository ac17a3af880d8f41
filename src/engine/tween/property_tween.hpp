#pragma once
// Tweens of one value read through a getter and written through a setter: positions, scales, Euler
// angles, colours, any float, int or vector field. Get and Set are small callables (lambdas holding a
// Transform pointer are safe: the tween checks its bound object before every draw).
#include <cmath>
#include <utility>

#include "engine/core/math.hpp"
#include "engine/tween/tween.hpp"

namespace engine {
namespace tween_detail {

// Exact at both ends, so a finished (or yoyo-returned) tween lands on the value it was given.
template <class T>
T Mix(const T& start, const T& end, const T& change, float e) {
    if (e == 1.0f) return end;
    if (e == 0.0f) return start;
    return start + change * e;
}
inline int Mix(int start, int end, int change, float e) {
    if (e == 1.0f) return end;
    return static_cast<int>(std::lround(static_cast<double>(start) + static_cast<double>(change) * e));
}
template <class T>
T Times(const T& change, int n) {
    return change * static_cast<float>(n);
}
inline int Times(int change, int n) { return change * n; }

}  // namespace tween_detail

template <class T, class Get, class Set>
class PropertyTween final : public Tween {
public:
    PropertyTween(float duration, T end, Get get, Set set)
        : Tween(duration), get_(std::move(get)), set_(std::move(set)), target_(end) {}

private:
    void Startup() override {
        start_ = get_();
        end_ = relative() ? start_ + target_ : target_;
        change_ = end_ - start_;
    }
    void Apply(const TweenFrame& f) override {
        T v = tween_detail::Mix(start_, end_, change_, f.eased);
        if (f.increments) v = v + tween_detail::Times(change_, f.increments);
        set_(v);
    }

    Get get_;
    Set set_;
    T target_;
    T start_{};
    T end_{};
    T change_{};
};

// Shortest-way turns between orientations (a slerp never goes the long way round).
template <class Get, class Set>
class QuaternionTween final : public Tween {
public:
    QuaternionTween(float duration, Quaternion end, Get get, Set set)
        : Tween(duration), get_(std::move(get)), set_(std::move(set)), target_(end) {}

private:
    void Startup() override {
        start_ = get_();
        end_ = relative() ? start_ * target_ : target_;
    }
    void Apply(const TweenFrame& f) override {
        if (f.eased == 1.0f) return set_(end_);
        if (f.eased == 0.0f) return set_(start_);
        set_(glm::normalize(glm::slerp(start_, end_, f.eased)));
    }

    Get get_;
    Set set_;
    Quaternion target_;
    Quaternion start_{1, 0, 0, 0};
    Quaternion end_{1, 0, 0, 0};
};

// Hops along y on top of a straight move: each hop is a parabola in time (peak at its middle, as a
// body under gravity), while the straight part follows the ease (linear unless told otherwise).
template <class Get, class Set>
class JumpTween final : public Tween {
public:
    JumpTween(float duration, Vector3 end, float power, int jumps, Get get, Set set)
        : Tween(duration), get_(std::move(get)), set_(std::move(set)), target_(end), power_(power),
          jumps_(jumps < 1 ? 1 : jumps) {
        ease_ = Ease::Linear;
    }

private:
    void Startup() override {
        start_ = get_();
        end_ = relative() ? start_ + target_ : target_;
        change_ = end_ - start_;
    }
    void Apply(const TweenFrame& f) override {
        Vector3 v = tween_detail::Mix(start_, end_, change_, f.eased);
        if (f.increments) v += change_ * static_cast<float>(f.increments);
        const float u = f.linear * static_cast<float>(jumps_);
        const float hop = u - std::floor(u);
        v.y += power_ * 4.0f * hop * (1.0f - hop);
        set_(v);
    }

    Get get_;
    Set set_;
    Vector3 target_;
    float power_;
    int jumps_;
    Vector3 start_{0};
    Vector3 end_{0};
    Vector3 change_{0};
};

// Shakes around the start value towards punch and back, swinging vibrato times with a linearly
// decaying amplitude; elasticity (0..1) scales the swings past the start. Ends exactly on the start.
template <class Get, class Set>
class PunchTween final : public Tween {
public:
    PunchTween(float duration, Vector3 punch, int vibrato, float elasticity, Get get, Set set)
        : Tween(duration), get_(std::move(get)), set_(std::move(set)), punch_(punch),
          vibrato_(vibrato < 1 ? 1 : vibrato), elasticity_(math::Clamp01(elasticity)) {
        ease_ = Ease::Linear;
    }

private:
    void Startup() override { start_ = get_(); }
    void Apply(const TweenFrame& f) override {
        const float t = math::Clamp01(f.eased);
        if (t <= 0.0f || t >= 1.0f) return set_(start_);
        constexpr float kPi = 3.14159265358979f;
        float swing = std::sin(kPi * static_cast<float>(vibrato_) * t);
        if (swing < 0) swing *= elasticity_;
        set_(start_ + punch_ * ((1.0f - t) * swing));
    }

    Get get_;
    Set set_;
    Vector3 punch_;
    int vibrato_;
    float elasticity_;
    Vector3 start_{0};
};

}  // namespace engine
