/*
 * Forwards each handle call to the tween behind a weak pointer. Every method but get() itself goes
 * through get(), and on null the setters still return the handle, so a chain carries on over a
 * dead tween. Setters write straight into the tween's fields; clock_, for one, is read by
 * TweenManager::Update on its next step.
 */
#include "engine/tween/tween_handle.hpp"

#include <utility>

#include "engine/tween/sequence.hpp"

namespace engine {

template <class Self>
Tween* TweenControls<Self>::get() const {
    // The owner (manager or sequence) keeps it alive past this call; handles never own it.
    const std::shared_ptr<Tween> t = tween_.lock();
    return t && t->alive() ? t.get() : nullptr;
}

template <class Self>
void TweenControls<Self>::Pause() const {
    if (Tween* t = get()) t->Pause();
}
template <class Self>
void TweenControls<Self>::Play() const {
    if (Tween* t = get()) t->Play();
}
template <class Self>
void TweenControls<Self>::Restart() const {
    if (Tween* t = get()) t->Restart();
}
template <class Self>
void TweenControls<Self>::Kill(bool complete) const {
    if (Tween* t = get()) t->Kill(complete);
}
template <class Self>
void TweenControls<Self>::Complete() const {
    if (Tween* t = get()) t->Complete();
}
template <class Self>
bool TweenControls<Self>::IsActive() const {
    return get() != nullptr;
}
template <class Self>
bool TweenControls<Self>::IsPlaying() const {
    const Tween* t = get();
    return t && t->playing();
}
template <class Self>
bool TweenControls<Self>::IsComplete() const {
    const Tween* t = get();
    return t && t->complete();
}

template <class Self>
Self& TweenControls<Self>::SetEase(Ease ease) {
    if (Tween* t = get()) t->ease_ = ease;
    return self();
}
template <class Self>
Self& TweenControls<Self>::SetDelay(float seconds) {
    // The comparison also turns NaN into 0, since NaN > 0 is false.
    if (Tween* t = get(); t && !t->started_) t->delay_ = seconds > 0 ? seconds : 0;
    return self();
}
template <class Self>
Self& TweenControls<Self>::SetLoops(int count, LoopType type) {
    if (Tween* t = get()) {
        // Any negative count is stored as -1 and 0 becomes one play: -5 gives -1, 0 gives 1, 3
        // stays 3.
        t->loops_ = count < 0 ? -1 : (count == 0 ? 1 : count);
        t->loopType_ = type;
    }
    return self();
}
template <class Self>
Self& TweenControls<Self>::OnComplete(std::function<void()> fn) {
    if (Tween* t = get()) {
        t->onComplete_ = std::move(fn);
        // One counter serves all three callbacks, so a new value tells that a callback was set,
        // not which one.
        ++t->callbackVersion_;
    }
    return self();
}
template <class Self>
Self& TweenControls<Self>::OnUpdate(std::function<void()> fn) {
    if (Tween* t = get()) {
        t->onUpdate_ = std::move(fn);
        ++t->callbackVersion_;
    }
    return self();
}
template <class Self>
Self& TweenControls<Self>::OnKill(std::function<void()> fn) {
    if (Tween* t = get()) {
        t->onKill_ = std::move(fn);
        ++t->callbackVersion_;
    }
    return self();
}
template <class Self>
Self& TweenControls<Self>::SetUpdate(Clock clock) {
    if (Tween* t = get()) t->clock_ = clock;
    return self();
}
template <class Self>
Self& TweenControls<Self>::SetAutoKill(bool autoKill) {
    if (Tween* t = get()) t->autoKill_ = autoKill;
    return self();
}
template <class Self>
Self& TweenControls<Self>::SetRelative(bool relative) {
    if (Tween* t = get(); t && !t->started_) t->relative_ = relative;
    return self();
}

// The header declares these instantiations extern, so the bodies above reach other files only
// through here. Another Self type needs its own line, or its calls fail to link. Self must be a
// complete type here, because self() casts down to it.
template class TweenControls<TweenHandle>;
template class TweenControls<SequenceHandle>;

}  // namespace engine
