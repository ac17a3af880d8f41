#pragma once
// One action per bot state. Where the bot does exactly what the player's runner does (jump, change of
// form, punches), the action is one template for both runners (RunnerJumpAction and the like, written
// against the members the two runners share); the others drive the bot's own operations, quietly: the
// bot plays none of the player's sounds.
#include "foundation/fsm.hpp"
#include "foundation/vocabulary.hpp"
#include "runners/character_controll.hpp"
#include "runners/character_fsm.hpp"

namespace vexaroo {

class BotControll;

// The run state of either runner, entered from a shared action.
inline void EnterRunState(CharacterControll& runner) { runner.characterFSM->ChageState(characterState::Run); }
void EnterRunState(BotControll& bot);

// Base of an action bound to one runner.
template <class Runner>
class RunnerAction : public Common::FSM::FSMAction {
public:
    RunnerAction(Runner& r, Common::FSM::FSMState* owner) : FSMAction(owner), runner(r) {}

protected:
    Runner& runner;
};

// The finish jump is a tween; the state itself does nothing.
template <class Runner>
class RunnerJumpAction : public RunnerAction<Runner> {
public:
    using RunnerAction<Runner>::RunnerAction;
};

// Puts on the form asked for and runs on, within the same change.
template <class Runner>
class RunnerChangeHeroAction : public RunnerAction<Runner> {
public:
    using RunnerAction<Runner>::RunnerAction;
    void OnEnter() override {
        this->runner.SetHero(this->runner.TypeHumanChange);
        EnterRunState(this->runner);
    }
};

// Hulk and Rock Man at a wall or enemies: the punch routines time the attack, the hands break it.
template <class Runner>
class RunnerPunchAction : public RunnerAction<Runner> {
public:
    using RunnerAction<Runner>::RunnerAction;
    void OnEnter() override {
        this->runner.SetSpeedHero();
        this->runner.StartPunch();
    }
    void OnExit() override {
        this->runner.isMove = false;
        this->runner.SetSpeedHuman();
    }
};

using BotJumpAction = RunnerJumpAction<BotControll>;
using BotChangeHeroAction = RunnerChangeHeroAction<BotControll>;
using BotPunchAction = RunnerPunchAction<BotControll>;
using BotPunchRockManAction = RunnerPunchAction<BotControll>;

#define VX_BOT_ACTION(Name)                                   \
    class Name : public RunnerAction<BotControll> {           \
    public:                                                   \
        using RunnerAction<BotControll>::RunnerAction;        \
        void OnEnter() override;                              \
        void OnUpdate() override;                             \
        void OnExit() override;                               \
    };

VX_BOT_ACTION(BotIdleAction)
VX_BOT_ACTION(BotRunAction)
VX_BOT_ACTION(BotClimbAction)
VX_BOT_ACTION(BotClimbBatManAction)
VX_BOT_ACTION(BotFlyAction)
VX_BOT_ACTION(BotFlyIronManAction)
VX_BOT_ACTION(BotSwimAction)
VX_BOT_ACTION(BotFrozenManAction)
VX_BOT_ACTION(BotAttackThorAction)
VX_BOT_ACTION(BotClimbBlackPantherAction)
VX_BOT_ACTION(BotFlyDoctorStrangeAction)
VX_BOT_ACTION(BotSwimKingSharkAction)
VX_BOT_ACTION(BotBoxingAction)
VX_BOT_ACTION(BotTrapAction)
VX_BOT_ACTION(BotDieAction)
VX_BOT_ACTION(BotWinAction)

#undef VX_BOT_ACTION

}  // namespace vexaroo
