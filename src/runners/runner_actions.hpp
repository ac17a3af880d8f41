#pragma once
// One action per runner state, for either runner. Each switches the animator booleans, sounds and
// effects of its state and sets the runner's speed and motion; the runner does the work, the actions say
// when. The bot's sounds go nowhere (Runner::sound), so the bot's actions are these same classes.
//
// Most hero states are one of two shapes, written once: a hero move (a loop sound, effects and an
// animator boolean for as long as the runner climbs, flies or swims through a trap) and a strike (the
// punch or the hammer at a wall or an enemy). Their classes differ only by the table row they play.
#include "foundation/fsm.hpp"

namespace vexaroo {

class Runner;
struct HeroMove;
struct HeroStrike;

// Base of every action: the runner it drives.
class RunnerAction : public Common::FSM::FSMAction {
public:
    RunnerAction(Runner& r, Common::FSM::FSMState* owner) : FSMAction(owner), runner(r) {}

protected:
    Runner& runner;
};

// A climb, flight or swim: on entry its sound, effects, hero speed and animator boolean; each frame it
// carries the runner; on exit all of it back off.
class HeroMoveAction : public RunnerAction {
public:
    HeroMoveAction(Runner& r, Common::FSM::FSMState* owner, const HeroMove& move);
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;

private:
    const HeroMove& move_;
};

// A punch or the hammer: hero speed and the strike's routine, which ends the state by itself.
class HeroStrikeAction : public RunnerAction {
public:
    HeroStrikeAction(Runner& r, Common::FSM::FSMState* owner, const HeroStrike& strike);
    void OnEnter() override;
    void OnExit() override;

private:
    const HeroStrike& strike_;
};

// An action of its own shape; the callbacks it does not declare do nothing.
#define VX_RUNNER_ACTION(Name, ...)          \
    class Name : public RunnerAction {      \
    public:                                 \
        using RunnerAction::RunnerAction;   \
        __VA_ARGS__                         \
    };
#define VX_RUNNER_ENTER void OnEnter() override;
#define VX_RUNNER_UPDATE void OnUpdate() override;
#define VX_RUNNER_EXIT void OnExit() override;
// An action that is a row of one of the two tables.
#define VX_RUNNER_TABLE_ACTION(Name, Base)                    \
    class Name : public Base {                                \
    public:                                                   \
        Name(Runner& r, Common::FSM::FSMState* owner);        \
    };

VX_RUNNER_ACTION(IdleAction, VX_RUNNER_ENTER)
VX_RUNNER_ACTION(RunAction, VX_RUNNER_ENTER VX_RUNNER_UPDATE VX_RUNNER_EXIT)
VX_RUNNER_TABLE_ACTION(ClimbAction, HeroMoveAction)
VX_RUNNER_ACTION(ClimbBatManAction, VX_RUNNER_ENTER VX_RUNNER_UPDATE VX_RUNNER_EXIT)
VX_RUNNER_TABLE_ACTION(FlyAction, HeroMoveAction)
VX_RUNNER_TABLE_ACTION(FlyIronManAction, HeroMoveAction)
VX_RUNNER_ACTION(JumpAction)  // the finish jump is a tween; the state itself does nothing
VX_RUNNER_TABLE_ACTION(SwimAction, HeroMoveAction)
VX_RUNNER_ACTION(FrozenManAction, VX_RUNNER_ENTER VX_RUNNER_UPDATE VX_RUNNER_EXIT)
VX_RUNNER_ACTION(ChangeHeroAction, VX_RUNNER_ENTER)
VX_RUNNER_TABLE_ACTION(PunchAction, HeroStrikeAction)
VX_RUNNER_TABLE_ACTION(PunchRockManAction, HeroStrikeAction)
VX_RUNNER_TABLE_ACTION(AttackThorAction, HeroStrikeAction)
VX_RUNNER_TABLE_ACTION(ClimbBlackPantherAction, HeroMoveAction)
VX_RUNNER_TABLE_ACTION(FlyDoctorStrangeAction, HeroMoveAction)
VX_RUNNER_TABLE_ACTION(SwimKingSharkAction, HeroMoveAction)
VX_RUNNER_ACTION(BoxingAction, VX_RUNNER_ENTER)
VX_RUNNER_ACTION(TrapAction, VX_RUNNER_ENTER VX_RUNNER_EXIT)
VX_RUNNER_ACTION(DieAction, VX_RUNNER_ENTER)
VX_RUNNER_ACTION(CharacterWinAction, VX_RUNNER_ENTER)

#undef VX_RUNNER_ACTION
#undef VX_RUNNER_ENTER
#undef VX_RUNNER_UPDATE
#undef VX_RUNNER_EXIT
#undef VX_RUNNER_TABLE_ACTION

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
