/*
 * Draws a random integer into an animator parameter partway through each visit to a state.
 * OnStateEnter starts a coroutine that waits and then calls SetTrigger, which checks the stop
 * conditions at that later moment.
 */
#include "runners/auto_random_value.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/random.hpp"

namespace vexaroo {

AutoRandomValue::~AutoRandomValue() { pending_.Stop(); }

void AutoRandomValue::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) {
    animator_ = animator.handleAs<engine::Animator>();
    state_ = state;
    layer_ = layer;
    // One draw per visit: a draw still waiting from an earlier visit would land in this one.
    pending_.Stop();
    // The share is a fraction: a 2 second state at 0.5 waits 1 second.
    const float wait = state.length * percentCompleteBeforeCallTrigger;
    pending_ = animator.StartCoroutine(DrawAfter(wait, life_.Shared(), this));
    shouldStop = false;
}

void AutoRandomValue::OnStateMachineExit(engine::Animator& /*animator*/, int /*stateMachinePathHash*/) {
    shouldStop = true;
}

void AutoRandomValue::SetTrigger() {
    engine::Animator* animator = animator_.Get();
    if (!animator) return;
    const std::int32_t value = engine::StringToHash(valueParameter);
    if (animator->GetInteger(value) == stopValue || shouldStop) return;
    // The value is set before the trigger, so it is in place when the trigger fires.
    animator->SetInteger(value, engine::Random::Range(minValue, maxValue + 1));
    if (!transitionParameter.empty()) animator->SetTrigger(transitionParameter);
}

engine::Routine AutoRandomValue::DrawAfter(float seconds, std::shared_ptr<bool> alive, AutoRandomValue* self) {
    co_await engine::WaitForSecondsRealtime(seconds);
    // The object may be gone after the wait; the coroutine's own shared flag is read before self
    // is touched.
    if (*alive) self->SetTrigger();
}

}  // namespace vexaroo
