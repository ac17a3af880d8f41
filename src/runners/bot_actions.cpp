/*
 * Supplies the enter, update and exit steps that the bot's states run on its runner. Entering a
 * movement state typically switches on an effect, the hero speed and an animation; updating moves
 * the bot through Run or Climb; leaving undoes the entry. The actions keep no state of their own:
 * flags such as isClimb and isIce live on the runner and hold movement back until they are set.
 * Several exits also clear isMove, the guard BotColliderDetect sets when it accepts an EnterTrap
 * marker.
 */
#include "runners/bot_actions.hpp"

#include "game/game_controller.hpp"
#include "runners/bot_controll.hpp"
#include "runners/runner_animator_keys.hpp"

namespace vexaroo {
namespace {

// Without a controller the race counts as still going, so a bot outside a level keeps running.
bool RaceAtEnd(const BotControll& bot) {
    const GameController* gc = bot.controller();
    return gc && gc->isEndGame;
}

}  // namespace

// Defined here because the header only forward-declares BotControll, while its shared templates
// need to call this.
void EnterRunState(BotControll& bot) { bot.ChageState(BotState::Run); }

// ---- Idle: after a two-runner race the bot that lost looks it --------------------------------------

void BotIdleAction::OnEnter() {
    // The result is told from the player's side: BotControll::ResultWhenBeaten gives Win, so Win
    // with two runners means this bot lost. Without a controller it counts as NotDecided and the
    // run animation simply stops. In the remaining cases the animation stays as it was.
    const GameController* gc = runner.controller();
    const LevelResult result = gc ? gc->result : LevelResult::NotDecided;
    if (result == LevelResult::NotDecided)
        runner.SetAnim(RunnerAnim::Run, false);
    else if (result == LevelResult::Win && gc && gc->numberPlayer == 2)
        runner.SetAnim(RunnerAnim::Lose, true);
}
void BotIdleAction::OnUpdate() {}
void BotIdleAction::OnExit() {}

// ---- Run -------------------------------------------------------------------------------------------

void BotRunAction::OnEnter() { runner.SetAnim(RunnerAnim::Run, true); }
void BotRunAction::OnUpdate() {
    // At the end of the race the bot stands still although its state stays Run. The flights and
    // swims below call Run without this check.
    if (!RaceAtEnd(runner)) runner.Run();
}
void BotRunAction::OnExit() {}

// ---- Climbs ----------------------------------------------------------------------------------------

void BotClimbAction::OnEnter() {
    runner.SetFxSpiderMan(true);
    runner.SetSpeedHero();
    runner.SetAnim(RunnerAnim::Climb, true);
}
void BotClimbAction::OnUpdate() { runner.Climb(); }
void BotClimbAction::OnExit() {
    runner.SetFxSpiderMan(false);
    // Frees the EnterTrap guard even if the detector has not yet seen the bot leave the marker.
    runner.isMove = false;
    runner.SetSpeedHuman();
    runner.SetAnim(RunnerAnim::Climb, false);
}

void BotClimbBatManAction::OnEnter() {
    // Holds the climb: OnUpdate moves nothing until isClimb turns true, and a value left from an
    // earlier climb would start it at once.
    runner.isClimb = false;
    runner.SetSpeedHero();
    runner.BatmanAni();
    runner.SetAnim(RunnerAnim::Swing, true);
}
void BotClimbBatManAction::OnUpdate() {
    if (runner.isClimb) runner.Climb();
}
void BotClimbBatManAction::OnExit() {
    // Unlike the other two climbs, this exit leaves isMove alone; BotColliderDetect clears it when
    // the bot leaves the marker.
    runner.isClimb = false;
    runner.SetAnim(RunnerAnim::Swing, false);
    runner.SetSpeedHuman();
}

void BotClimbBlackPantherAction::OnEnter() {
    runner.SetFxBlackPanther(true);
    runner.SetSpeedHero();
    runner.SetAnim(RunnerAnim::Climb1, true);
}
void BotClimbBlackPantherAction::OnUpdate() { runner.Climb(); }
void BotClimbBlackPantherAction::OnExit() {
    runner.SetFxBlackPanther(false);
    runner.isMove = false;
    runner.SetSpeedHuman();
    runner.SetAnim(RunnerAnim::Climb1, false);
}

// ---- Flights: unlike the player's, leaving a flight also frees the entry marker guard ---------------

void BotFlyAction::OnEnter() {
    runner.SetFxSuperMan(true);
    runner.SetSpeedHero();
    runner.SetAnim(RunnerAnim::Fly, true);
}
// Flying reuses Run, so a pending sideways slide to the target starts in the air too.
void BotFlyAction::OnUpdate() { runner.Run(); }
void BotFlyAction::OnExit() {
    runner.SetFxSuperMan(false);
    runner.SetSpeedHuman();
    runner.SetAnim(RunnerAnim::Fly, false);
    runner.isMove = false;
}

void BotFlyIronManAction::OnEnter() {
    runner.SetSpeedHero();
    runner.SetAnim(RunnerAnim::Fly1, true);
    runner.SetFxIronMan(true);
}
void BotFlyIronManAction::OnUpdate() { runner.Run(); }
void BotFlyIronManAction::OnExit() {
    runner.SetSpeedHuman();
    runner.SetAnim(RunnerAnim::Fly1, false);
    runner.SetFxIronMan(false);
    runner.isMove = false;
}

void BotFlyDoctorStrangeAction::OnEnter() {
    runner.SetFxDoctorStrange(true);
    runner.SetSpeedHero();
    runner.SetAnim(RunnerAnim::Fly2, true);
}
void BotFlyDoctorStrangeAction::OnUpdate() { runner.Run(); }
void BotFlyDoctorStrangeAction::OnExit() {
    runner.SetFxDoctorStrange(false);
    runner.SetSpeedHuman();
    runner.SetAnim(RunnerAnim::Fly2, false);
    runner.isMove = false;
}

// ---- Water -----------------------------------------------------------------------------------------

void BotSwimAction::OnEnter() {
    runner.SetFxAquaMan(true);
    runner.SetSpeedHero();
    runner.SetAnim(RunnerAnim::Swim, true);
}
void BotSwimAction::OnUpdate() { runner.Run(); }
void BotSwimAction::OnExit() {
    runner.SetFxAquaMan(false);
    runner.isMove = false;
    runner.SetSpeedHuman();
    runner.SetAnim(RunnerAnim::Swim, false);
}

void BotSwimKingSharkAction::OnEnter() {
    // Both swims share this effect and differ only in their animation.
    runner.SetFxAquaMan(true);
    runner.SetSpeedHero();
    runner.SetAnim(RunnerAnim::Swim1, true);
}
void BotSwimKingSharkAction::OnUpdate() { runner.Run(); }
void BotSwimKingSharkAction::OnExit() {
    runner.SetFxAquaMan(false);
    runner.isMove = false;
    runner.SetSpeedHuman();
    runner.SetAnim(RunnerAnim::Swim1, false);
}

void BotFrozenManAction::OnEnter() {
    // Cleared first, since OnUpdate runs the bot forward as soon as isIce is true.
    runner.isIce = false;
    runner.SetAnim(RunnerAnim::Frozen, true);
    runner.SetSpeedHero();
    runner.SetFxFrozenMan();
}
void BotFrozenManAction::OnUpdate() {
    if (runner.isIce) runner.Run();
}
void BotFrozenManAction::OnExit() {
    runner.SetAnim(RunnerAnim::Frozen, false);
    runner.isIce = false;
    runner.SetSpeedHuman();
}

// ---- Hammer ----------------------------------------------------------------------------------------

void BotAttackThorAction::OnEnter() {
    runner.SetFxHammerThor(true);
    runner.SetSpeedHero();
    runner.StartThor();
}
// StartThor carries the attack, so there is no movement to drive per frame.
void BotAttackThorAction::OnUpdate() {}
void BotAttackThorAction::OnExit() {
    runner.SetFxHammerThor(false);
    runner.isMove = false;
    runner.SetSpeedHuman();
}

// ---- The bot never boxes ---------------------------------------------------------------------------

void BotBoxingAction::OnEnter() {}
void BotBoxingAction::OnUpdate() {}
void BotBoxingAction::OnExit() {}

// ---- Stun: the slide waits with the bot ------------------------------------------------------------

void BotTrapAction::OnEnter() {
    runner.setCanmove(false);
    // Pausing, unlike Kill, keeps the tween, so the exit can resume the same slide.
    runner.Move_X.Pause();
}
void BotTrapAction::OnUpdate() {}
void BotTrapAction::OnExit() {
    runner.setCanmove(true);
    runner.Move_X.Play();
}

// ---- Death and victory -----------------------------------------------------------------------------

void BotDieAction::OnEnter() { runner.Die(); }
// BotControll::DieAndRevive times the way back: revival after 1.5 seconds, then Run 0.5 seconds
// later.
void BotDieAction::OnUpdate() {}
void BotDieAction::OnExit() {}

// The turn and the win animation start at once; the 2 seconds are only a wait at the end of
// delayWin.
void BotWinAction::OnEnter() { runner.Win(2.0f); }
void BotWinAction::OnUpdate() {}
void BotWinAction::OnExit() {}

}  // namespace vexaroo
