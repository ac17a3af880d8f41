#pragma once
// One action per runner state. Each switches the animator booleans, sounds and effects of its state
// and sets the runner's speed and motion; the runner does the work, the actions say when.
#include "foundation/fsm.hpp"

namespace vexaroo {

class CharacterControll;

// Base of every player action: the runner it drives.
class CharacterAction_ : public Common::FSM::FSMAction {
public:
    CharacterAction_(CharacterControll& runner, Common::FSM::FSMState* owner)
        : FSMAction(owner), characterControll(runner) {}

protected:
    CharacterControll& characterControll;
};

#define VX_RUNNER_ACTION(Name)                                    \
    class Name : public CharacterAction_ {                       \
    public:                                                      \
        using CharacterAction_::CharacterAction_;                \
        void OnEnter() override;                                 \
        void OnUpdate() override;                                \
        void OnExit() override;                                  \
    };
// Actions that also take the physics step (they do nothing in it).
#define VX_RUNNER_ACTION_FIXED(Name)                              \
    class Name : public CharacterAction_ {                       \
    public:                                                      \
        using CharacterAction_::CharacterAction_;                \
        void OnEnter() override;                                 \
        void OnUpdate() override;                                \
        void OnFixedUpdate() override {}                         \
        void OnExit() override;                                  \
    };

VX_RUNNER_ACTION(IdleAction)
VX_RUNNER_ACTION_FIXED(RunAction)
VX_RUNNER_ACTION(ClimbAction)
VX_RUNNER_ACTION(ClimbBatManAction)
VX_RUNNER_ACTION(FlyAction)
VX_RUNNER_ACTION(FlyIronManAction)
VX_RUNNER_ACTION(JumpAction)
VX_RUNNER_ACTION(SwimAction)
VX_RUNNER_ACTION(FrozenManAction)
VX_RUNNER_ACTION_FIXED(ChangeHeroAction)
VX_RUNNER_ACTION_FIXED(PunchAction)
VX_RUNNER_ACTION(PunchRockManAction)
VX_RUNNER_ACTION_FIXED(AttackThorAction)
VX_RUNNER_ACTION(ClimbBlackPantherAction)
VX_RUNNER_ACTION(FlyDoctorStrangeAction)
VX_RUNNER_ACTION(SwimKingSharkAction)
VX_RUNNER_ACTION_FIXED(BoxingAction)
VX_RUNNER_ACTION(TrapAction)
VX_RUNNER_ACTION_FIXED(DieAction)
VX_RUNNER_ACTION_FIXED(CharacterWinAction)

#undef VX_RUNNER_ACTION
#undef VX_RUNNER_ACTION_FIXED

}  // namespace vexaroo
