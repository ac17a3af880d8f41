#pragma once
// Tweens of plain values and timed calls. The owner (a GameObject or a Component) binds the tween's
// life: it dies silently with its owner. Follow scaled game time unless SetUpdate(Clock::Unscaled).
//
//   tween::To(gameObject(), [this] { return speed; }, [this](float v) { speed = v; }, 12.0f, 0.5f);
//   tween::FieldTo(fillImage, &ui::Image::fillAmount, 1.0f, 0.3f).SetUpdate(Clock::Unscaled);
//   tween::FieldTo(group, &ui::CanvasGroup::alpha, 0.0f, 0.25f);
//   tween::DelayedCall(gameObject(), 0.5f, [this] { ShowResults(); });
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/tween/launch.hpp"
#include "engine/tween/property_tween.hpp"
#include "engine/tween/tween_handle.hpp"

namespace engine::tween {

// float, int (rounded to the nearest), Vector2/3, Color (Vector4)...: anything with + - and * float.
template <class Owner, class Get, class Set, class T = std::decay_t<std::invoke_result_t<Get&>>>
TweenHandle To(Owner& owner, Get getter, Set setter, const std::type_identity_t<T>& end, float duration) {
    return Launch(owner,
                  std::make_shared<PropertyTween<T, Get, Set>>(duration, end, std::move(getter), std::move(setter)));
}

// A plain field of a component, bound to that component's life (UI fill amounts, group alphas).
template <class C, class T>
TweenHandle FieldTo(C& component, T C::*field, const std::type_identity_t<T>& end, float duration) {
    C* c = &component;
    return To(
        component, [c, field] { return c->*field; }, [c, field](const T& v) { c->*field = v; }, end, duration);
}

// onStep gets each frame's value, from `from` to `to`.
TweenHandle FloatValue(GameObject& owner, float from, float to, float duration, std::function<void(float)> onStep);
TweenHandle IntValue(GameObject& owner, int from, int to, float duration, std::function<void(int)> onStep);

// Runs fn after delay seconds (as an OnComplete: Kill() cancels it, Complete() runs it now).
TweenHandle DelayedCall(GameObject& owner, float delay, std::function<void()> fn);
// Bound to nothing but the manager: for code that outlives any one object.
TweenHandle DelayedCall(TweenManager& manager, float delay, std::function<void()> fn);

}  // namespace engine::tween
