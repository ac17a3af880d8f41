#pragma once
// Sequences: tweens and callbacks laid out on one timeline, played as one tween (delay, loops, ease,
// callbacks, kill). A tween put into a sequence belongs to it from then on: the manager stops driving
// it, and its own clock and auto-kill no longer matter: members follow the sequence's clock (scaled game
// time unless SetUpdate(Clock::Unscaled) on the sequence). Endless members count as one pass.
//
//   tween::Sequence(gameObject())
//       .Append(tween::LocalMoveY(transform(), 1.0f, 0.2f))
//       .Join(tween::Scale(transform(), 1.2f, 0.2f))
//       .AppendInterval(0.1f)
//       .AppendCallback([this] { Pop(); })
//       .SetLoops(2, LoopType::Yoyo);
//
// Members start (capture their start values) when the timeline reaches them. On a yoyo's way back the
// members are only drawn: their OnUpdate and OnComplete, and sequence callbacks, run going forward.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/tween.hpp"
#include "engine/tween/tween_handle.hpp"

namespace engine {

class GameObject;
class TweenManager;

class SequenceTween final : public Tween {
public:
    SequenceTween();
    void Insert(double at, const std::shared_ptr<Tween>& member);
    void Append(const std::shared_ptr<Tween>& member);
    void Join(const std::shared_ptr<Tween>& member);
    void AppendInterval(double seconds);
    double end() const { return end_; }
    bool Targets(const GameObject& object) const override;

private:
    struct Entry {
        double at;
        std::shared_ptr<Tween> tween;
    };
    void Apply(const TweenFrame& frame) override;
    void OnRewind() override;
    void OnKilled(bool runOnKill) override;
    void Seek(double t, bool forward);
    void Grow(double to);

    std::vector<Entry> entries_;
    double end_ = 0;
    double lastAppendAt_ = 0;
    int lastLoop_ = 0;
    bool lastBackwards_ = false;
};

class SequenceHandle : public TweenControls<SequenceHandle> {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::weak_ptr<Tween> tween) : TweenControls(std::move(tween)) {}

    // After everything so far.
    SequenceHandle& Append(const TweenHandle& member);
    // At the same time as the last appended member.
    SequenceHandle& Join(const TweenHandle& member);
    SequenceHandle& AppendInterval(float seconds);
    SequenceHandle& AppendCallback(std::function<void()> fn);
    // At a fixed time from the sequence's start.
    SequenceHandle& Insert(float time, const TweenHandle& member);
    SequenceHandle& InsertCallback(float time, std::function<void()> fn);

    float Duration() const;  // one pass
    operator TweenHandle() const { return TweenHandle(tween_); }

private:
    SequenceTween* sequence() const;
};

namespace tween {

// Bound to owner: dies with it. Empty to start with; it begins running on the next Update.
SequenceHandle Sequence(GameObject& owner);
// Bound to nothing but the manager.
SequenceHandle Sequence(TweenManager& manager);

}  // namespace tween
}  // namespace engine
