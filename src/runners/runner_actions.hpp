#pragma once
// One action per runner state, for either runner. Each switches the animator booleans, sounds and
// effects of its state and sets the runner's speed and motion; the runner does the work, the actions say
// when. The bot's sounds go nowhere (Runner::sound), so the bot's actions are these same classes.
#include "foundation/fsm.hpp"

namespace vexaroo {

class Runner;

// Base of every action: the runner it drives.
class RunnerAction : public Common::FSM::FSMAction {
public:
    RunnerAction(Runner& r, Common::FSM::FSMState* owner) : FSMAction(owner), runner(r) {}

protected:
    Runner& runner;
};

#define VX_RUNNER_ACTION(Name)                   \
    class Name : public RunnerAction {          \
    public:                                     \
        using RunnerAction::RunnerAction;       \
        void OnEnter() override;                \
        void OnUpdate() override;               \
        void OnExit() override;                 \
    };
// Actions that also take the physics step (they do nothing in it).
#define VX_RUNNER_ACTION_FIXED(Name)             \
    class Name : public RunnerAction {          \
    public:                                     \
        using RunnerAction::RunnerAction;       \
        void OnEnter() override;                \
        void OnUpdate() override;               \
        void OnFixedUpdate() override {}        \
        void OnExit() override;                 \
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

// The bot's names for the same actions.
using BotIdleAction = IdleAction;
using BotRunAction = RunAction;
using BotClimbAction = ClimbAction;
using BotClimbBatManAction = ClimbBatManAction;
using BotFlyAction = FlyAction;
using BotFlyIronManAction = FlyIronManAction;
using BotJumpAction = JumpAction;
using BotSwimAction = SwimAction;
using BotFrozenManAction = FrozenManAction;
using BotChangeHeroAction = ChangeHeroAction;
using BotPunchAction = PunchAction;
using BotPunchRockManAction = PunchRockManAction;
using BotAttackThorAction = AttackThorAction;
using BotClimbBlackPantherAction = ClimbBlackPantherAction;
using BotFlyDoctorStrangeAction = FlyDoctorStrangeAction;
using BotSwimKingSharkAction = SwimKingSharkAction;
using BotBoxingAction = BoxingAction;
using BotTrapAction = TrapAction;
using BotDieAction = DieAction;
using BotWinAction = CharacterWinAction;

}  // namespace vexaroo
