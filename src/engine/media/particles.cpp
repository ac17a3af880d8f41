/*
 * Runs an effect's playback clock and counts emitted particles without simulating any. Play, Stop,
 * Pause and Clear go through ForEach, which applies them to this effect alone or to those found by
 * the child search. Update then advances the playing effect, adds the emission due for the frame,
 * and ends a non-looping effect through Finish, the same path Stop takes to reach the listeners.
 */
#include "engine/media/particles.hpp"

#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

namespace engine {

template <class Fn>
void ParticleSystem::ForEach(bool withChildren, Fn&& fn) {
    if (!withChildren) {
        fn(*this);
        return;
    }
    // The list is reused across frames; an onStopped listener that plays this effect again while the
    // list is being walked gets a list of its own.
    std::vector<ParticleSystem*> nested;
    std::vector<ParticleSystem*>& list = walking_ ? nested : scratch_;
    list.clear();
    gameObject().GetComponentsInChildren<ParticleSystem>(list, true);
    // Only the outermost walk clears the flag; if a nested one did, a further walk could overwrite
    // scratch_ while the outer loop still reads it.
    const bool outer = !walking_;
    walking_ = true;
    for (std::size_t i = 0; i < list.size(); ++i) fn(*list[i]);
    if (outer) walking_ = false;
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) { p.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) { p.StopSelf(); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        if (p.state_ == State::Playing) p.state_ = State::Paused;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        p.emitted_ = 0;
        // The pending fraction goes too, so the new count starts from exactly zero.
        p.emitCarry_ = 0;
    });
}

void ParticleSystem::Emit(int count) {
    // Counts in any state, but a Play from stopped resets the total.
    if (count > 0) emitted_ += count;
}

void ParticleSystem::PlaySelf() {
    if (!isActiveAndEnabled()) return;
    // Resuming keeps the clock and the counts; only a start from stopped resets them.
    if (state_ == State::Paused) {
        state_ = State::Playing;
        return;
    }
    if (state_ == State::Playing) return;
    state_ = State::Playing;
    elapsed_ = 0;
    emitCarry_ = 0;
    emitted_ = 0;
}

void ParticleSystem::StopSelf() {
    if (state_ == State::Stopped) return;
    Finish();
}

void ParticleSystem::Finish() {
    // State is reset before the listeners run, so a Play made by one of them is not undone here.
    state_ = State::Stopped;
    elapsed_ = 0;
    // By index: a listener may add listeners, or play the effect again.
    for (std::size_t i = 0; i < onStopped.size(); ++i)
        if (onStopped[i]) onStopped[i](*this);
}

bool ParticleSystem::isEmitting() const {
    if (state_ != State::Playing || elapsed_ < startDelay) return false;
    return loop || elapsed_ < startDelay + duration;
}

float ParticleSystem::time() const {
    if (state_ == State::Stopped) return 0;
    const float t = elapsed_ - startDelay;
    if (t <= 0) return 0;
    // With startDelay 1 and duration 5, elapsed 13 gives 2 when looping; a non-looping effect
    // stays at 5 while its tail fades.
    if (loop) return duration > 0 ? std::fmod(t, duration) : 0;
    return t < duration ? t : duration;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    state_ = State::Stopped;
    elapsed_ = 0;
    emitted_ = 0;
    emitCarry_ = 0;
}

void ParticleSystem::Update() {
    if (state_ != State::Playing) return;
    const float dt = world().time().delta(clock);
    const float before = elapsed_;
    elapsed_ += dt;
    // Emission during the part of this frame that lies inside the emission window.
    const float windowStart = startDelay;
    // A looping window ends at the current time, so it never cuts emission short.
    const float windowEnd = loop ? elapsed_ : startDelay + duration;
    const float from = before > windowStart ? before : windowStart;
    const float to = elapsed_ < windowEnd ? elapsed_ : windowEnd;
    if (rateOverTime > 0 && to > from) {
        // With startDelay 1 and rate 10, a frame from 0.75 to 1.25 overlaps by 0.25 and yields
        // 2.5: two are emitted and 0.5 carries over.
        emitCarry_ += rateOverTime * (to - from);
        const float whole = std::floor(emitCarry_);
        emitted_ += static_cast<std::int64_t>(whole);
        emitCarry_ -= whole;
    }
    // Last, because a listener may restart the effect and nothing here should touch the new play.
    if (!loop && elapsed_ >= startDelay + duration + lifetime) Finish();
}

}  // namespace engine
