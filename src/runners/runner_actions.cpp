#include "runners/runner_actions.hpp"

#include "audio/sound_manager.hpp"
#include "game/game_controller.hpp"
#include "runners/runner.hpp"
#include "runners/runner_animator_keys.hpp"

namespace vexaroo {
namespace {

bool RaceAtEnd(const Runner& r) {
    const GameController* gc = r.controller();
    return gc && gc->isEndGame;
}

}  // namespace

// ---- Idle ------------------------------------------------------------------------------------------

void IdleAction::OnEnter() {
    const GameController* gc = runner.controller();
    const LevelResult result = gc ? gc->result : LevelResult::NotDecided;
    if (result == LevelResult::NotDecided)
        runner.SetAnim(RunnerAnim::Run, false);
    else if (result == runner.ResultWhenBeaten() && gc && gc->numberPlayer == 2)
        runner.SetAnim(RunnerAnim::Lose, true);
}
void IdleAction::OnUpdate() {}
void IdleAction::OnExit() {}

// ---- Run -------------------------------------------------------------------------------------------

void RunAction::OnEnter() {
    runner.SetAnim(RunnerAnim::Run, true);
    runner.sound().PlayFootStep();
}
void RunAction::OnUpdate() {
    if (!RaceAtEnd(runner)) runner.Run();
}
void RunAction::OnExit() {
    runner.sound().StopFootStep();
}

// ---- Climbs ----------------------------------------------------------------------------------------

void ClimbAction::OnEnter() {
    runner.sound().PlaySpiderMan_Climb(true);
    runner.SetFxSpiderMan(true);
    runner.SetSpeedHero();
    runner.SetAnim(RunnerAnim::Climb, true);
}
void ClimbAction::OnUpdate() { runner.Climb(); }
void ClimbAction::OnExit() {
    runner.sound().PlaySpiderMan_Climb(false);
    runner.SetFxSpiderMan(false);
    runner.isMove = false;
    runner.SetSpeedHuman();
    runner.SetAnim(RunnerAnim::Climb, false);
}

void ClimbBatManAction::OnEnter() {
    runner.sound().PlayBatman_Rope_loop(true);
    runner.isClimb = false;
    runner.SetSpeedHero();
    runner.BatmanAni();
    runner.SetAnim(RunnerAnim::Swing, true);
}
void ClimbBatManAction::OnUpdate() {
    if (runner.isClimb) runner.Climb();
}
void ClimbBatManAction::OnExit() {
    runner.sound().PlayBatman_Rope_loop(false);
    runner.isClimb = false;
    runner.SetAnim(RunnerAnim::Swing, false);
    runner.SetSpeedHuman();
}

void ClimbBlackPantherAction::OnEnter() {
    runner.sound().PlaySpiderMan_Climb(true);
    runner.SetFxBlackPanther(true);
    runner.SetSpeedHero();
    runner.SetAnim(RunnerAnim::Climb1, true);
}
void ClimbBlackPantherAction::OnUpdate() { runner.Climb(); }
void ClimbBlackPantherAction::OnExit() {
    runner.sound().PlaySpiderMan_Climb(false);
    runner.SetFxBlackPanther(false);
    runner.isMove = false;
    runner.SetSpeedHuman();
    runner.SetAnim(RunnerAnim::Climb1, false);
}

// ---- Flights ---------------------------------------------------------------------------------------

void FlyAction::OnEnter() {
    runner.sound().PlaySuperman_Fly(true);
    runner.SetFxSuperMan(true);
    runner.SetSpeedHero();
    runner.SetAnim(RunnerAnim::Fly, true);
}
void FlyAction::OnUpdate() { runner.Run(); }
void FlyAction::OnExit() {
    runner.sound().PlaySuperman_Fly(false);
    runner.SetFxSuperMan(false);
    runner.SetSpeedHuman();
    runner.SetAnim(RunnerAnim::Fly, false);
    runner.FreeEntryGuardAfterFlight();
}

void FlyIronManAction::OnEnter() {
    runner.sound().PlaySuperman_Fly(true);
    runner.SetSpeedHero();
    runner.SetAnim(RunnerAnim::Fly1, true);
    runner.SetFxIronMan(true);
}
void FlyIronManAction::OnUpdate() { runner.Run(); }
void FlyIronManAction::OnExit() {
    runner.sound().PlaySuperman_Fly(false);
    runner.SetSpeedHuman();
    runner.SetAnim(RunnerAnim::Fly1, false);
    runner.SetFxIronMan(false);
    runner.FreeEntryGuardAfterFlight();
}

void FlyDoctorStrangeAction::OnEnter() {
    runner.sound().PlaySuperman_Fly(true);
    runner.SetFxDoctorStrange(true);
    runner.SetSpeedHero();
    runner.SetAnim(RunnerAnim::Fly2, true);
}
void FlyDoctorStrangeAction::OnUpdate() { runner.Run(); }
void FlyDoctorStrangeAction::OnExit() {
    runner.sound().PlaySuperman_Fly(false);
    runner.SetFxDoctorStrange(false);
    runner.SetSpeedHuman();
    runner.SetAnim(RunnerAnim::Fly2, false);
    runner.FreeEntryGuardAfterFlight();
}

// ---- Jump (the finish jump is a tween; the state itself does nothing) ------------------------------

void JumpAction::OnEnter() {}
void JumpAction::OnUpdate() {}
void JumpAction::OnExit() {}

// ---- Water -----------------------------------------------------------------------------------------

void SwimAction::OnEnter() {
    runner.sound().PlaySwim(true);
    runner.SetFxAquaMan(true);
    runner.SetSpeedHero();
    runner.SetAnim(RunnerAnim::Swim, true);
}
void SwimAction::OnUpdate() { runner.Run(); }
void SwimAction::OnExit() {
    runner.SetFxAquaMan(false);
    runner.sound().PlaySwim(false);
    runner.isMove = false;
    runner.SetSpeedHuman();
    runner.SetAnim(RunnerAnim::Swim, false);
}

// King Shark swims with Aquaman's effects; only the animation differs.
void SwimKingSharkAction::OnEnter() {
    runner.sound().PlaySwim(true);
    runner.SetFxAquaMan(true);
    runner.SetSpeedHero();
    runner.SetAnim(RunnerAnim::Swim1, true);
}
void SwimKingSharkAction::OnUpdate() { runner.Run(); }
void SwimKingSharkAction::OnExit() {
    runner.SetFxAquaMan(false);
    runner.sound().PlaySwim(false);
    runner.isMove = false;
    runner.SetSpeedHuman();
    runner.SetAnim(RunnerAnim::Swim1, false);
}

void FrozenManAction::OnEnter() {
    runner.isIce = false;
    runner.SetAnim(RunnerAnim::Frozen, true);
    runner.SetSpeedHero();
    runner.SetFxFrozenMan();
}
void FrozenManAction::OnUpdate() {
    if (runner.isIce) runner.Run();
}
void FrozenManAction::OnExit() {
    runner.SetAnim(RunnerAnim::Frozen, false);
    runner.isIce = false;
    runner.SetSpeedHuman();
}

// ---- Change of form --------------------------------------------------------------------------------

void ChangeHeroAction::OnEnter() {
    runner.SetHero(runner.TypeHumanChange);
    runner.EnterState(characterState::Run);
}
void ChangeHeroAction::OnUpdate() {}
void ChangeHeroAction::OnExit() {}

// ---- Walls and enemies -----------------------------------------------------------------------------

void PunchAction::OnEnter() {
    runner.SetSpeedHero();
    runner.StartPunch();
}
void PunchAction::OnUpdate() {}
void PunchAction::OnExit() {
    runner.isMove = false;
    runner.SetSpeedHuman();
}

void PunchRockManAction::OnEnter() {
    runner.SetSpeedHero();
    runner.StartPunch();
}
void PunchRockManAction::OnUpdate() {}
void PunchRockManAction::OnExit() {
    runner.isMove = false;
    runner.SetSpeedHuman();
}

void AttackThorAction::OnEnter() {
    runner.SetFxHammerThor(true);
    runner.SetSpeedHero();
    runner.StartThor();
}
void AttackThorAction::OnUpdate() {}
void AttackThorAction::OnExit() {
    runner.SetFxHammerThor(false);
    runner.isMove = false;
    runner.SetSpeedHuman();
}

// ---- Finish ----------------------------------------------------------------------------------------

void BoxingAction::OnEnter() { runner.StartBoxing(); }
void BoxingAction::OnUpdate() {}
void BoxingAction::OnExit() {}

// ---- Stun, death, victory --------------------------------------------------------------------------

void TrapAction::OnEnter() {
    runner.setCanmove(false);
    runner.HoldSlide(true);
}
void TrapAction::OnUpdate() {}
void TrapAction::OnExit() {
    runner.setCanmove(true);
    runner.HoldSlide(false);
}

void DieAction::OnEnter() { runner.Die(); }
void DieAction::OnUpdate() {}
void DieAction::OnExit() {}

void CharacterWinAction::OnEnter() { runner.Win(2.0f); }
void CharacterWinAction::OnUpdate() {}
void CharacterWinAction::OnExit() {}

}  // namespace vexaroo
