/*
 * Runs one tween's clock from start to death. Advance moves time_, and SeekTo turns it into body
 * time past the delay, calls Startup the first time that is reached, and has Draw fold it into a
 * pass and a progress for Apply. Forward seeks then run OnUpdate and, at the end, Finish.
 * Callbacks may restart or kill the tween from inside, so state flags are set before a callback
 * runs and checked again after it.
 */
#include "engine/tween/tween.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/object.hpp"

namespace engine {
namespace {
// Frame deltas are floats: ten frames of 0.02f fall a hair short of 0.2f. Without this slack a tween
// would end (or a delay would run out) one frame late.
constexpr double kTimeSlack = 1e-5;
}  // namespace

Tween::Tween(float duration) { SetDuration(duration); }
Tween::~Tween() = default;

void Tween::Bind(GameObject& target) {
    target_ = target.handle();
    hasTarget_ = true;
}

void Tween::Bind(Component& target) {
    Bind(target.gameObject());
    component_ = target.handle();
    hasComponent_ = true;
}

bool Tween::TargetGone() const {
    // The two flags tell a tween that was never bound, and so has no target to lose, from one
    // whose handle has gone empty.
    if (hasComponent_ && !component_) return true;
    if (!hasTarget_) return false;
    const GameObject* o = target_.Get();
    return !o || o->destroyPending();
}

bool Tween::alive() const { return !killed_ && !TargetGone(); }

bool Tween::Targets(const GameObject& object) const { return hasTarget_ && target_.Get() == &object; }

double Tween::span() const {
    const int passes = loops_ < 0 ? 1 : loops_;
    return static_cast<double>(delay_) + static_cast<double>(duration_) * passes;
}

void Tween::Play() {
    if (alive()) playing_ = true;
}

void Tween::Pause() {
    if (alive()) playing_ = false;
}

void Tween::Restart() {
    if (!alive()) return;
    time_ = 0;
    complete_ = false;
    playing_ = true;
    OnRewind();
    if (started_) Draw(0);
}

void Tween::Complete() {
    if (!alive() || complete_) return;
    // Draw needs the captured start and end, even when completing inside the delay.
    if (!started_) {
        started_ = true;
        Startup();
    }
    double body = static_cast<double>(duration_) * loops_;
    if (loops_ < 0) {
        // Endless: finish the pass under way.
        const double done = time_ > delay_ ? time_ - delay_ : 0.0;
        const double passes = duration_ > 0 ? std::floor(done / duration_) + 1 : 1.0;
        body = passes * duration_;
    }
    time_ = delay_ + body;
    Draw(body);
    Finish();
}

void Tween::Kill(bool complete) {
    if (!alive()) return;
    // With auto-kill on, this may already end in Die; the call below then returns early, so OnKill
    // runs once.
    if (complete) Complete();
    Die(true);
}

void Tween::Die(bool runOnKill) {
    if (killed_) return;
    killed_ = true;
    playing_ = false;
    OnKilled(runOnKill);
    if (runOnKill) Run(&Tween::onKill_);
}

void Tween::Run(std::function<void()> Tween::*slot) {
    if (!(this->*slot)) return;
    // Moved out so the callback may replace itself (or kill this tween) while it runs.
    const std::uint32_t version = callbackVersion_;
    std::function<void()> fn = std::move(this->*slot);
    fn();
    if (callbackVersion_ == version && !(this->*slot)) this->*slot = std::move(fn);
}

void Tween::Advance(double dt) {
    if (killed_) return;
    // Checked before playing_, so a paused tween also dies with its target.
    if (TargetGone()) {
        Die(false);
        return;
    }
    if (!playing_ || complete_) return;
    SeekTo(time_ + dt, true);
}

void Tween::SeekTo(double t, bool forward) {
    if (t < 0) t = 0;
    time_ = t;
    if (t < delay_ - kTimeSlack) {
        if (started_ && !forward) Draw(0);
        if (!forward) complete_ = false;
        return;
    }
    if (!started_) {
        started_ = true;
        Startup();
    }
    const double body = std::max(t - delay_, 0.0);
    const bool finite = loops_ >= 0;
    const double total = static_cast<double>(duration_) * loops_;
    // With duration 1 and 2 loops, a body of 1.999995 counts as the end and is drawn as exactly 2.
    const bool atEnd = finite && body >= total - kTimeSlack;
    Draw(atEnd ? total : body);
    if (!forward) {
        complete_ = atEnd;
        return;
    }
    if (killed_) return;
    Run(&Tween::onUpdate_);
    if (atEnd && !killed_ && !complete_) Finish();
}

void Tween::Draw(double body) {
    TweenFrame f;
    double t = 1;
    long long loop = 0;
    if (duration_ > 0) {
        loop = static_cast<long long>(std::floor(body / duration_));
        t = (body - static_cast<double>(loop) * duration_) / duration_;
        // At the very end floor counts one pass too many: duration 2 and 3 loops at body 6 give
        // loop 3 with progress 0, the start of a pass that does not exist. It is pinned to loop 2
        // with progress 1.
        if (loops_ >= 0 && loop >= loops_) {
            loop = loops_ - 1;
            t = 1;
        }
    } else if (loops_ > 0) {
        loop = loops_ - 1;
    }
    f.loop = static_cast<int>(loop);
    f.backwards = loopType_ == LoopType::Yoyo && (loop % 2) == 1;
    f.increments = loopType_ == LoopType::Incremental ? f.loop : 0;
    f.linear = static_cast<float>(f.backwards ? 1 - t : t);
    f.eased = tween::Evaluate(ease_, f.linear);
    Apply(f);
}

void Tween::Finish() {
    // Set first, so that a Restart inside OnComplete clears it and the tween survives the
    // auto-kill test below.
    complete_ = true;
    OnFinished();
    Run(&Tween::onComplete_);
    // OnComplete may have restarted or killed it.
    if (complete_ && autoKill_ && !nested_ && !killed_) Die(true);
}

}  // namespace engine
