#pragma once
// Weak, copyable handles to a running tween. A handle never keeps its tween alive; once the tween is
// dead (finished with auto-kill, killed, or its object destroyed) every call is a no-op and IsActive()
// reads false. Setters return the handle so a tween reads as one sentence:
//
//   tween::MoveY(transform(), 2.0f, 0.4f).SetEase(Ease::OutBack).SetDelay(0.1f).OnComplete([this] { Land(); });
//
// Settings that shape the start (SetDelay, SetRelative) only take effect before the tween has started.
#include <functional>
#include <memory>

#include "engine/core/time.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween.hpp"

namespace engine {

template <class Self>
class TweenControls {
public:
    void Pause() const;
    void Play() const;
    void Restart() const;
    void Kill(bool complete = false) const;
    void Complete() const;
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;

    Self& SetEase(Ease ease);
    Self& SetDelay(float seconds);
    // count includes the first play; -1 loops forever.
    Self& SetLoops(int count, LoopType type = LoopType::Restart);
    Self& OnComplete(std::function<void()> fn);
    Self& OnUpdate(std::function<void()> fn);
    Self& OnKill(std::function<void()> fn);
    Self& SetUpdate(Clock clock);
    Self& SetAutoKill(bool autoKill);
    // The end value is read as a change from the start value.
    Self& SetRelative(bool relative = true);

    // The live tween, or null.
    Tween* get() const;

protected:
    TweenControls() = default;
    explicit TweenControls(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}
    std::weak_ptr<Tween> tween_;

private:
    Self& self() { return static_cast<Self&>(*this); }
};

class TweenHandle : public TweenControls<TweenHandle> {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : TweenControls(std::move(tween)) {}
    // Strong reference, for a sequence taking the tween in.
    std::shared_ptr<Tween> lock() const { return tween_.lock(); }
};

class SequenceHandle;
extern template class TweenControls<TweenHandle>;
extern template class TweenControls<SequenceHandle>;

}  // namespace engine
