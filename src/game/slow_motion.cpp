/*
 * Runs the slow-down as a request on the world's clock: Play files it, Update renews it from the
 * elapsed real time, and Stop withdraws it. Requests and release must name the same key,
 * kFailSlowDown.
 */
#include "game/slow_motion.hpp"

#include <algorithm>

#include "engine/core/world.hpp"
#include "foundation/time_scale_askers.hpp"
#include "game/trace.hpp"

namespace vexaroo {

float SlowMotion::ScaleAt(float realSeconds) const {
    const float low = std::clamp(lowScale, 0.0f, 1.0f);
    if (realSeconds < holdSeconds) return low;
    // Testing easeSeconds first also keeps the division below away from zero.
    if (easeSeconds <= 0 || realSeconds >= holdSeconds + easeSeconds) return 1;
    // With the default settings, 0.325 s in gives k = 0.5, smooth = 0.5 and a scale of 0.3 + 0.7 *
    // 0.5 = 0.65.
    const float k = (realSeconds - holdSeconds) / easeSeconds;
    const float smooth = k * k * (3 - 2 * k);  // leaves the bottom and reaches full speed gently
    return low + (1 - low) * smooth;
}

void SlowMotion::Play() {
    if (!on) return;
    playing_ = true;
    elapsed_ = 0;
    world().time().RequestTimeScale(time_scale::kFailSlowDown, ScaleAt(0));
    if (Trace::Enabled()) Trace::Event("slow_motion", {{"phase", "start"}, {"scale", ScaleAt(0)}});
}

void SlowMotion::Update() {
    if (!playing_) return;
    elapsed_ += world().time().unscaledDeltaTime();
    if (elapsed_ >= holdSeconds + std::max(0.0f, easeSeconds)) return Stop();
    world().time().RequestTimeScale(time_scale::kFailSlowDown, ScaleAt(elapsed_));
}

void SlowMotion::Stop() {
    playing_ = false;
    world().time().ReleaseTimeScale(time_scale::kFailSlowDown);
    if (Trace::Enabled()) Trace::Event("slow_motion", {{"phase", "end"}});
}

// Switched off or destroyed halfway: the clock must not stay slow.
void SlowMotion::OnDisable() {
    if (playing_) Stop();
}

}  // namespace vexaroo
