/*
 * Plays tweens laid out at fixed times as if they were one. Inserting a member takes over its
 * clock and stretches the timeline to cover it. From then on the base class turns time into a
 * frame, Apply turns the frame into a position on the timeline, and Seek hands that position to
 * the members as their local time. lastLoop_ and lastBackwards_ remember the pass drawn last, so
 * that it can be closed before the next begins.
 */
#include "engine/tween/sequence.hpp"

#include <algorithm>
#include <memory>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/call_tween.hpp"
#include "engine/tween/tween_manager.hpp"

namespace engine {

SequenceTween::SequenceTween() : Tween(0) {
    // A timeline keeps its members' own eases; easing the whole of it is opt-in.
    ease_ = Ease::Linear;
}

// Only lengthens. end_ and duration_ must move together: Tween splits time into passes by
// duration_, while Apply scales progress by end_.
void SequenceTween::Grow(double to) {
    end_ = std::max(end_, to);
    SetDuration(static_cast<float>(end_));
}

void SequenceTween::Insert(double at, const std::shared_ptr<Tween>& member) {
    if (!member || member.get() == this || member->nested_ || member->killed_) return;
    member->nested_ = true;
    // Left endless, the member would keep looping past its slot, since SeekTo finds no end for it.
    if (member->loops_ < 0) member->loops_ = 1;
    member->time_ = 0;
    member->complete_ = false;
    member->playing_ = true;
    at = std::max(at, 0.0);
    entries_.push_back({at, member});
    // A member at 1.0 with delay 0.1, duration 0.2 and 2 loops spans 0.5, so the timeline reaches
    // 1.5.
    Grow(at + member->span());
}

void SequenceTween::Append(const std::shared_ptr<Tween>& member) {
    // Saved before Insert moves end_, so a later Join starts alongside this member rather than
    // after it.
    lastAppendAt_ = end_;
    Insert(end_, member);
}

void SequenceTween::Join(const std::shared_ptr<Tween>& member) { Insert(lastAppendAt_, member); }

void SequenceTween::AppendInterval(double seconds) {
    lastAppendAt_ = end_;
    Grow(end_ + std::max(seconds, 0.0));
}

bool SequenceTween::Targets(const GameObject& object) const {
    if (Tween::Targets(object)) return true;
    for (const Entry& e : entries_)
        if (!e.tween->killed_ && e.tween->Targets(object)) return true;
    return false;
}

void SequenceTween::Apply(const TweenFrame& frame) {
    const double t = std::clamp(static_cast<double>(frame.eased), 0.0, 1.0) * end_;
    // With end_ 2 and restart loops, a step from 1.9 to 2.1 first seeks to 2, so members due in
    // the last 0.1 still finish, then rewinds and seeks to 0.1.
    if (frame.loop != lastLoop_) {
        // Close the pass that just ended, then lay the members out for the new one.
        Seek(lastBackwards_ ? 0.0 : end_, !lastBackwards_);
        if (loopType_ != LoopType::Yoyo) OnRewind();
        // Recorded after OnRewind, which zeroes both fields.
        lastLoop_ = frame.loop;
        lastBackwards_ = frame.backwards;
    }
    Seek(t, !frame.backwards);
}

void SequenceTween::Seek(double t, bool forward) {
    // By index: a member's callback may append to this sequence.
    const std::size_t n = entries_.size();
    for (std::size_t k = 0; k < n; ++k) {
        // Backwards goes in reverse order of insertion, so of two members writing the same value
        // the earlier one is drawn last.
        const std::size_t i = forward ? k : n - 1 - k;
        Tween& m = *entries_[i].tween;
        if (m.killed_) continue;
        if (m.TargetGone()) {
            m.Die(false);
            continue;
        }
        const double local = t - entries_[i].at;
        if (forward) {
            // Same slack as a tween's own end: float frames land a hair short of a member's start.
            if (local >= -1e-5 && !m.complete_) m.SeekTo(local, true);
        } else if (m.started_) {
            m.SeekTo(local, false);
        }
        if (killed_) return;  // a member's callback killed the sequence
    }
}

void SequenceTween::OnRewind() {
    // Last first, so the earliest member's start value is the one left showing.
    for (std::size_t k = entries_.size(); k-- > 0;) {
        Tween& m = *entries_[k].tween;
        if (m.killed_) continue;
        m.time_ = 0;
        m.complete_ = false;
        // Must come before Draw(0): a nested sequence still holding its old lastLoop_ would take
        // loop 0 for a change of pass and close the old one first.
        m.OnRewind();
        if (m.started_ && !m.TargetGone()) m.Draw(0);
    }
    lastLoop_ = 0;
    lastBackwards_ = false;
}

void SequenceTween::OnKilled(bool runOnKill) {
    for (Entry& e : entries_) e.tween->Die(runOnKill);
}

// ---- Handle ------------------------------------------------------------------------------------------

SequenceTween* SequenceHandle::sequence() const { return static_cast<SequenceTween*>(get()); }

SequenceHandle& SequenceHandle::Append(const TweenHandle& member) {
    // A member handle that has expired locks to null, which Insert ignores.
    if (SequenceTween* s = sequence()) s->Append(member.lock());
    return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandle& member) {
    if (SequenceTween* s = sequence()) s->Join(member.lock());
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    if (SequenceTween* s = sequence()) s->AppendInterval(seconds);
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> fn) {
    if (SequenceTween* s = sequence()) s->Append(std::make_shared<CallTween>(std::move(fn)));
    return *this;
}

SequenceHandle& SequenceHandle::Insert(float time, const TweenHandle& member) {
    if (SequenceTween* s = sequence()) s->Insert(time, member.lock());
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float time, std::function<void()> fn) {
    if (SequenceTween* s = sequence()) s->Insert(time, std::make_shared<CallTween>(std::move(fn)));
    return *this;
}

float SequenceHandle::Duration() const {
    const SequenceTween* s = sequence();
    return s ? static_cast<float>(s->end()) : 0.0f;
}

namespace tween {

SequenceHandle Sequence(GameObject& owner) {
    auto s = std::make_shared<SequenceTween>();
    s->Bind(owner);
    return SequenceHandle(owner.world().tweens().Add(s).lock());
}

SequenceHandle Sequence(TweenManager& manager) {
    return SequenceHandle(manager.Add(std::make_shared<SequenceTween>()).lock());
}

}  // namespace tween
}  // namespace engine
