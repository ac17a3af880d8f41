#pragma once
// Animation-state behaviour that varies a character's moves: some way into its state it draws a
// random value for an integer parameter and, when given one, fires a trigger so the controller can
// branch on the value. The wait is in real time, so a paused shop preview still fidgets.
//
// Attached to a sub-state machine, it stops drawing once the machine is left (a draw already on its
// way would otherwise kick the character into a variation from the wrong state).
#include <memory>
#include <string>

#include "engine/anim/animator_state_info.hpp"
#include "engine/anim/state_machine_behaviour.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class Animator;
}

namespace vexaroo {

class AutoRandomValue : public engine::StateMachineBehaviour {
public:
    // ---- Designer-set -------------------------------------------------------------------------------
    std::string valueParameter;       // integer parameter that receives the draw
    int minValue = 0;                 // inclusive
    int maxValue = 0;                 // inclusive
    int stopValue = 0;                // once the parameter holds this, no more draws
    std::string transitionParameter;  // trigger fired after each draw; empty for none
    float percentCompleteBeforeCallTrigger = 1;  // share of the state's length before the draw
    // ---- State --------------------------------------------------------------------------------------
    bool shouldStop = false;

    AutoRandomValue() = default;
    ~AutoRandomValue() override;
    AutoRandomValue(const AutoRandomValue&) = delete;
    AutoRandomValue& operator=(const AutoRandomValue&) = delete;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateMachineExit(engine::Animator& animator, int stateMachinePathHash) override;
    void OnEnable() override { shouldStop = false; }
    void OnDisable() override { shouldStop = true; }

    // The draw itself; does nothing once stopped, at the stop value, or without an animator.
    void SetTrigger();

private:
    static engine::Routine DrawAfter(float seconds, std::shared_ptr<bool> alive, AutoRandomValue* self);

    engine::Handle<engine::Animator> animator_;
    engine::AnimatorStateInfo state_;
    int layer_ = 0;
    engine::RoutineHandle pending_;
    engine::LifeFlag life_;  // the animator may drop its behaviours while a draw waits
};

}  // namespace vexaroo
