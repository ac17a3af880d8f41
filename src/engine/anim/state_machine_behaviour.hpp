#pragma once
// Script attached to a state (or to a sub-state machine, meaning every state inside it) of an animator
// controller. The controller holds factories; every Animator makes its own instances, so a behaviour may
// keep per-character fields.
//
// Call order on a switch from A to B: A.OnStateExit, then OnStateMachineExit for each sub-state machine
// the switch leaves (innermost first), then OnStateMachineEnter for each one it enters (outermost
// first), then B.OnStateEnter. Machine enter/exit reach the behaviours attached to that machine.
// OnStateUpdate runs on frames without a switch, after the state's time advanced.
#include <cstdint>

#include "engine/anim/animator_state_info.hpp"

namespace engine {

class Animator;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;

    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    virtual void OnStateMachineEnter(Animator& /*animator*/, int /*stateMachinePathHash*/) {}
    virtual void OnStateMachineExit(Animator& /*animator*/, int /*stateMachinePathHash*/) {}
    // Follow the animator's own enable/disable, and this behaviour's enabled flag while the animator runs.
    virtual void OnEnable() {}
    virtual void OnDisable() {}

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);

private:
    friend class Animator;
    void SetAnimatorActive(bool active);
    bool enabled_ = true;
    bool animatorActive_ = false;
};

inline void StateMachineBehaviour::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    if (!animatorActive_) return;
    if (on)
        OnEnable();
    else
        OnDisable();
}

inline void StateMachineBehaviour::SetAnimatorActive(bool active) {
    if (active == animatorActive_) return;
    animatorActive_ = active;
    if (!enabled_) return;
    if (active)
        OnEnable();
    else
        OnDisable();
}

}  // namespace engine
