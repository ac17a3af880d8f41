/*
 * Carries out the player's states on the runner: OnEnter sets up animation, sound, effects and
 * speed, OnUpdate moves the runner where the state has motion, and OnExit takes back what should
 * not outlast the state. Most of the motion is the runner's own Run or Climb, called again on each
 * update. The rope and ice states also wait for a flag, isClimb or isIce, before they move. The
 * actions keep no data of their own; what they share lies in the runner and in the level's
 * GameController.
 */
#include "runners/character_actions.hpp"

#include "audio/sound_manager.hpp"
#include "game/game_controller.hpp"
#include "game/trace.hpp"
#include "runners/character_controll.hpp"
#include "runners/character_duel.hpp"
#include "runners/character_fsm.hpp"
#include "runners/runner_animator_keys.hpp"
#include "runners/runner_track_link.hpp"

namespace vexaroo {
namespace {

// Without a controller there is no race to end, so the runner may keep running.
bool RaceAtEnd(const CharacterControll& c) {
    const GameController* gc = c.controller();
    return gc && gc->isEndGame;
}

}  // namespace

// ---- Idle ------------------------------------------------------------------------------------------

void IdleAction::OnEnter() {
    // The race result picks the pose. An undecided race, or no controller, just ends the run
    // animation; a lost two-runner race shows the beaten pose. After a win, or a loss with one
    // runner, the animation is left as it stands.
    const GameController* gc = characterControll.controller();
    const LevelResult result = gc ? gc->result : LevelResult::NotDecided;
    if (result == LevelResult::NotDecided)
        characterControll.SetAnim(RunnerAnim::Run, false);
    else if (result == LevelResult::Lose && gc && gc->numberPlayer == 2)
        characterControll.SetAnim(RunnerAnim::Lose, true);
}
void IdleAction::OnUpdate() {}
void IdleAction::OnExit() {}

// ---- Run -------------------------------------------------------------------------------------------

void RunAction::OnEnter() {
    characterControll.SetAnim(RunnerAnim::Run, true);
    Sound().PlayFootStep();
}
void RunAction::OnUpdate() {
    // MoveToBoxing sets isEndGame before the finish jump. The Run state may still be active then,
    // and without this test its steps would be added to the jump's tween.
    if (!RaceAtEnd(characterControll)) characterControll.Run();
}
void RunAction::OnExit() {
    Sound().StopFootStep();
}

// ---- Climbs ----------------------------------------------------------------------------------------

void ClimbAction::OnEnter() {
    Sound().PlaySpiderMan_Climb(true);
    characterControll.SetFxSpiderMan(true);
    // Hero speed holds only inside the state; OnExit gives the human speed back, so each state
    // that sets it has to undo it.
    characterControll.SetSpeedHero();
    characterControll.SetAnim(RunnerAnim::Climb, true);
}
void ClimbAction::OnUpdate() { characterControll.Climb(); }
void ClimbAction::OnExit() {
    Sound().PlaySpiderMan_Climb(false);
    characterControll.SetFxSpiderMan(false);
    // The swims, the punches, the hammer and the Black Panther climb clear isMove on leaving too;
    // the rope, the flights and the ice leave it alone.
    characterControll.isMove = false;
    characterControll.SetSpeedHuman();
    characterControll.SetAnim(RunnerAnim::Climb, false);
}

void ClimbBatManAction::OnEnter() {
    Sound().PlayBatman_Rope_loop(true);
    // Cleared before BatmanAni, so that a value left from an earlier rope cannot start the climb
    // before this one is ready.
    characterControll.isClimb = false;
    characterControll.SetSpeedHero();
    characterControll.BatmanAni();
    characterControll.SetAnim(RunnerAnim::Swing, true);
}
void ClimbBatManAction::OnUpdate() {
    // The runner hangs still until the rope is ready.
    if (characterControll.isClimb) characterControll.Climb();
}
void ClimbBatManAction::OnExit() {
    Sound().PlayBatman_Rope_loop(false);
    characterControll.isClimb = false;
    characterControll.SetAnim(RunnerAnim::Swing, false);
    characterControll.SetSpeedHuman();
}

// The same climb and sound as ClimbAction; the effect and the animation boolean differ.
void ClimbBlackPantherAction::OnEnter() {
    Sound().PlaySpiderMan_Climb(true);
    characterControll.SetFxBlackPanther(true);
    characterControll.SetSpeedHero();
    characterControll.SetAnim(RunnerAnim::Climb1, true);
}
void ClimbBlackPantherAction::OnUpdate() { characterControll.Climb(); }
void ClimbBlackPantherAction::OnExit() {
    Sound().PlaySpiderMan_Climb(false);
    characterControll.SetFxBlackPanther(false);
    characterControll.isMove = false;
    characterControll.SetSpeedHuman();
    characterControll.SetAnim(RunnerAnim::Climb1, false);
}

// ---- Flights ---------------------------------------------------------------------------------------

void FlyAction::OnEnter() {
    // The flights move with the ordinary Run at hero speed. The three of them share one sound and
    // differ in effect and animation boolean, so a change to their motion belongs in all three.
    Sound().PlaySuperman_Fly(true);
    characterControll.SetFxSuperMan(true);
    characterControll.SetSpeedHero();
    characterControll.SetAnim(RunnerAnim::Fly, true);
}
void FlyAction::OnUpdate() { characterControll.Run(); }
void FlyAction::OnExit() {
    Sound().PlaySuperman_Fly(false);
    characterControll.SetFxSuperMan(false);
    characterControll.SetSpeedHuman();
    characterControll.SetAnim(RunnerAnim::Fly, false);
}

void FlyIronManAction::OnEnter() {
    Sound().PlaySuperman_Fly(true);
    characterControll.SetSpeedHero();
    characterControll.SetAnim(RunnerAnim::Fly1, true);
    characterControll.SetFxIronMan(true);
}
void FlyIronManAction::OnUpdate() { characterControll.Run(); }
void FlyIronManAction::OnExit() {
    Sound().PlaySuperman_Fly(false);
    characterControll.SetSpeedHuman();
    characterControll.SetAnim(RunnerAnim::Fly1, false);
    characterControll.SetFxIronMan(false);
}

void FlyDoctorStrangeAction::OnEnter() {
    Sound().PlaySuperman_Fly(true);
    characterControll.SetFxDoctorStrange(true);
    characterControll.SetSpeedHero();
    characterControll.SetAnim(RunnerAnim::Fly2, true);
}
void FlyDoctorStrangeAction::OnUpdate() { characterControll.Run(); }
void FlyDoctorStrangeAction::OnExit() {
    Sound().PlaySuperman_Fly(false);
    characterControll.SetFxDoctorStrange(false);
    characterControll.SetSpeedHuman();
    characterControll.SetAnim(RunnerAnim::Fly2, false);
}

// ---- Jump (the finish jump is a tween; the state itself does nothing) ------------------------------

void JumpAction::OnEnter() {}
// Nothing may move the runner here, since the finish tween already does.
void JumpAction::OnUpdate() {}
void JumpAction::OnExit() {}

// ---- Water -----------------------------------------------------------------------------------------

void SwimAction::OnEnter() {
    // The swim is Run at hero speed as well. What is switched on here is switched off in OnExit,
    // so dying or changing form in the water leaves no sound or effect behind.
    Sound().PlaySwim(true);
    characterControll.SetFxAquaMan(true);
    characterControll.SetSpeedHero();
    characterControll.SetAnim(RunnerAnim::Swim, true);
}
void SwimAction::OnUpdate() { characterControll.Run(); }
void SwimAction::OnExit() {
    characterControll.SetFxAquaMan(false);
    Sound().PlaySwim(false);
    characterControll.isMove = false;
    characterControll.SetSpeedHuman();
    characterControll.SetAnim(RunnerAnim::Swim, false);
}

// King Shark swims with Aquaman's effects; only the animation differs.
void SwimKingSharkAction::OnEnter() {
    Sound().PlaySwim(true);
    characterControll.SetFxAquaMan(true);
    characterControll.SetSpeedHero();
    characterControll.SetAnim(RunnerAnim::Swim1, true);
}
void SwimKingSharkAction::OnUpdate() { characterControll.Run(); }
void SwimKingSharkAction::OnExit() {
    characterControll.SetFxAquaMan(false);
    Sound().PlaySwim(false);
    characterControll.isMove = false;
    characterControll.SetSpeedHuman();
    characterControll.SetAnim(RunnerAnim::Swim1, false);
}

void FrozenManAction::OnEnter() {
    // Must precede SetFxFrozenMan: a flag left from an earlier freeze would let the runner set off
    // before the water is ice.
    characterControll.isIce = false;
    characterControll.SetAnim(RunnerAnim::Frozen, true);
    characterControll.SetSpeedHero();
    characterControll.SetFxFrozenMan();
}
void FrozenManAction::OnUpdate() {
    // The runner waits at the edge until isIce is raised, then crosses at a run.
    if (characterControll.isIce) characterControll.Run();
}
void FrozenManAction::OnExit() {
    characterControll.SetAnim(RunnerAnim::Frozen, false);
    characterControll.isIce = false;
    characterControll.SetSpeedHuman();
}

// ---- Change of form --------------------------------------------------------------------------------

void ChangeHeroAction::OnEnter() {
    // TypeHumanChange must be set by whoever asks for this state, since it is the one input used
    // here.
    characterControll.SetHero(characterControll.TypeHumanChange);
    // The state leaves itself from its own OnEnter, so it lasts no time and needs no update. The
    // form is changed first, so the run starts with the new one.
    characterControll.characterFSM->ChageState(characterState::Run);
}
void ChangeHeroAction::OnUpdate() {}
void ChangeHeroAction::OnExit() {}

// ---- Walls and enemies -----------------------------------------------------------------------------

void PunchAction::OnEnter() {
    characterControll.SetSpeedHero();
    // The state has no motion and no end of its own; it lasts until something started here, or an
    // outside event, changes the state.
    characterControll.StartPunch();
}
void PunchAction::OnUpdate() {}
void PunchAction::OnExit() {
    characterControll.isMove = false;
    characterControll.SetSpeedHuman();
}

// Does the same as PunchAction; the two stay separate because each form has its own state.
void PunchRockManAction::OnEnter() {
    characterControll.SetSpeedHero();
    characterControll.StartPunch();
}
void PunchRockManAction::OnUpdate() {}
void PunchRockManAction::OnExit() {
    characterControll.isMove = false;
    characterControll.SetSpeedHuman();
}

void AttackThorAction::OnEnter() {
    // The hammer is shown for exactly as long as the state lasts, so it is switched here and in
    // OnExit, apart from the timed work of StartThor.
    characterControll.SetFxHammerThor(true);
    characterControll.SetSpeedHero();
    characterControll.StartThor();
}
void AttackThorAction::OnUpdate() {}
void AttackThorAction::OnExit() {
    characterControll.SetFxHammerThor(false);
    characterControll.isMove = false;
    characterControll.SetSpeedHuman();
}

// ---- Finish ----------------------------------------------------------------------------------------

void BoxingAction::OnEnter() {
    // These are the steps of CharacterControll::StartBoxing in the same order; a change to one
    // belongs in the other. The two 1.0 values in the trace stand for full hearts on both sides.
    characterControll.setCanmove(false);
    runner_track::SetBossBoxing(characterControll.controller());
    runner_track::ShowDuelWidgets(true);
    duel::RouteDuelTaps(characterControll);
    if (Trace::Enabled()) Trace::Event("duel", {{"phase", "boxing"}, {"player", 1.0f}, {"boss", 1.0f}});
}
void BoxingAction::OnUpdate() {}
void BoxingAction::OnExit() {}

// ---- Stun, death, victory --------------------------------------------------------------------------

void TrapAction::OnEnter() { characterControll.setCanmove(false); }
void TrapAction::OnUpdate() {}
// Steering returns whatever state follows the stun; for a runner that dies, OnDied switches it off
// again.
void TrapAction::OnExit() { characterControll.setCanmove(true); }

void DieAction::OnEnter() { characterControll.Die(); }
void DieAction::OnUpdate() {}
void DieAction::OnExit() {}

// The victory pose starts at once; the 2 s pass before delayWin records the win and ends the
// level.
void CharacterWinAction::OnEnter() { characterControll.Win(2.0f); }
void CharacterWinAction::OnUpdate() {}
void CharacterWinAction::OnExit() {}

}  // namespace vexaroo
