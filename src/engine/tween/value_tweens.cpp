/*
 * Builds value tweens and timed calls on top of To and Launch, which bind them to an owner or a
 * manager.
 */
#include "engine/tween/value_tweens.hpp"

#include "engine/tween/call_tween.hpp"

namespace engine::tween {

TweenHandle FloatValue(GameObject& owner, float from, float to, float duration, std::function<void(float)> onStep) {
    return To(
        owner, [from] { return from; }, [step = std::move(onStep)](float v) { if (step) step(v); }, to, duration);
}

TweenHandle IntValue(GameObject& owner, int from, int to, float duration, std::function<void(int)> onStep) {
    // T is deduced as int from the getter, so onStep receives whole numbers; an empty onStep is
    // skipped.
    return To(
        owner, [from] { return from; }, [step = std::move(onStep)](int v) { if (step) step(v); }, to, duration);
}

// The wait is the tween's own start delay, which still takes effect because a new tween starts no
// earlier than the next Update.
TweenHandle DelayedCall(GameObject& owner, float delay, std::function<void()> fn) {
    return Launch(owner, std::make_shared<CallTween>(std::move(fn))).SetDelay(delay);
}

TweenHandle DelayedCall(TweenManager& manager, float delay, std::function<void()> fn) {
    return Launch(manager, std::make_shared<CallTween>(std::move(fn))).SetDelay(delay);
}

}  // namespace engine::tween
