#pragma once
// Easing curves: how a tween's progress (0..1 in time) maps to progress in value. Every curve starts at
// exactly 0 and ends at exactly 1, so a finished tween lands on its end value; Back and Elastic overshoot
// in between. OutQuad is the default of every tween: motion that starts fast and settles reads as
// responsive in a runner, where a linear start looks mechanical.
#include <cstdint>

namespace engine {

enum class Ease : std::uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

namespace tween {

// t is clamped to [0, 1]; the result is exact at both ends.
float Evaluate(Ease ease, float t);

}  // namespace tween
}  // namespace engine
