/*
 * Tells a Runner what to switch on, what to do per frame and what to switch off as its states
 * change. Climbs, flights, swims and strikes share two classes that read a constant row of
 * function pointers and flags; the other actions are written out by hand. In those shared classes
 * entry sets hero speed and effects and exit takes them back, so such a state must be left through
 * OnExit. Several exits also clear isMove, the flag RunnerColliderDetect tests before it accepts a
 * trap entry.
 */
#include "runners/runner_actions.hpp"

#include "audio/sound_manager.hpp"
#include "game/game_controller.hpp"
#include "runners/runner.hpp"
#include "runners/runner_animator_keys.hpp"

namespace vexaroo {
namespace {

// Without a controller the race counts as still on, so RunAction keeps the runner moving.
bool RaceAtEnd(const Runner& r) {
    const GameController* gc = r.controller();
    return gc && gc->isEndGame;
}

}  // namespace

// ---- Idle ------------------------------------------------------------------------------------------

void IdleAction::OnEnter() {
    const GameController* gc = runner.controller();
    // With no controller the result reads as NotDecided, and Idle just drops the Run boolean. Once
    // a result is set, Run is left alone, and Lose comes on only if numberPlayer is 2 and the
    // result equals this runner's ResultWhenBeaten().
    const LevelResult result = gc ? gc->result : LevelResult::NotDecided;
    if (result == LevelResult::NotDecided)
        runner.SetAnim(RunnerAnim::Run, false);
    else if (result == runner.ResultWhenBeaten() && gc && gc->numberPlayer == 2)
        runner.SetAnim(RunnerAnim::Lose, true);
}

// ---- Run -------------------------------------------------------------------------------------------

void RunAction::OnEnter() {
    runner.SetAnim(RunnerAnim::Run, true);
    runner.sound().PlayFootStep();
}
void RunAction::OnUpdate() {
    if (!RaceAtEnd(runner)) runner.Run();
}
void RunAction::OnExit() {
    // Only the footsteps stop here. The Run boolean stays set into the next state; IdleAction
    // turns it off while the result is undecided.
    runner.sound().StopFootStep();
}

// ---- Hero moves: climbs, flights and swims -----------------------------------------------------------

// (Plain function pointers, not member pointers: the sanitizer of our compiler misreads calls through
// the latter.)
struct HeroMove {
    enum class Carry { Climb, Run };
    // sound and fx are called without a null check, with true on entry and false on exit, so every
    // row must supply both.
    void (*sound)(SoundManager&, bool);  // the move's loop, on while it lasts
    void (*fx)(Runner&, bool);           // the form's effect list
    std::int32_t anim;                   // the animator boolean
    Carry carry;                         // up the wall, or along the track
    bool leavesTrapEntry;                // on exit the trap entry may be met again (isMove := false)
    bool flight;                         // on exit a flight may free the entry guard
};

namespace {
using Carry = HeroMove::Carry;
// Lambdas without captures convert to plain function pointers at compile time, which lets them
// fill the constexpr rows below.
constexpr auto kClimbSound = [](SoundManager& s, bool on) { s.PlaySpiderMan_Climb(on); };
constexpr auto kFlySound = [](SoundManager& s, bool on) { s.PlaySuperman_Fly(on); };
constexpr auto kSwimSound = [](SoundManager& s, bool on) { s.PlaySwim(on); };
constexpr auto kAquaManFx = [](Runner& r, bool on) { r.SetFxAquaMan(on); };

constexpr HeroMove kClimb{kClimbSound, [](Runner& r, bool on) { r.SetFxSpiderMan(on); }, RunnerAnim::Climb,
                          Carry::Climb, true, false};
constexpr HeroMove kClimbBlackPanther{kClimbSound, [](Runner& r, bool on) { r.SetFxBlackPanther(on); },
                                      RunnerAnim::Climb1, Carry::Climb, true, false};
// Flights carry the opposite flags to climbs and swims: exit leaves isMove as it is and calls
// FreeEntryGuardAfterFlight() instead.
constexpr HeroMove kFly{kFlySound, [](Runner& r, bool on) { r.SetFxSuperMan(on); }, RunnerAnim::Fly, Carry::Run,
                        false, true};
constexpr HeroMove kFlyIronMan{kFlySound, [](Runner& r, bool on) { r.SetFxIronMan(on); }, RunnerAnim::Fly1,
                               Carry::Run, false, true};
constexpr HeroMove kFlyDoctorStrange{kFlySound, [](Runner& r, bool on) { r.SetFxDoctorStrange(on); },
                                     RunnerAnim::Fly2, Carry::Run, false, true};
// King Shark swims with Aquaman's effects; only the animation differs.
constexpr HeroMove kSwim{kSwimSound, kAquaManFx, RunnerAnim::Swim, Carry::Run, true, false};
constexpr HeroMove kSwimKingShark{kSwimSound, kAquaManFx, RunnerAnim::Swim1, Carry::Run, true, false};
}  // namespace

// Only a reference to the row is kept, so the row must outlive the action. The rows above are
// namespace constants and last as long as the program.
HeroMoveAction::HeroMoveAction(Runner& r, Common::FSM::FSMState* owner, const HeroMove& move)
    : RunnerAction(r, owner), move_(move) {}

// With kFlyIronMan this starts the fly sound, calls SetFxIronMan(true), sets hero speed and turns
// on Fly1. Each update then calls Run(), and exit reverses the four steps before it calls
// FreeEntryGuardAfterFlight().
void HeroMoveAction::OnEnter() {
    move_.sound(runner.sound(), true);
    move_.fx(runner, true);
    runner.SetSpeedHero();
    runner.SetAnim(move_.anim, true);
}
void HeroMoveAction::OnUpdate() {
    // Unlike RunAction, this does not look at isEndGame: Climb() or Run() is called on each update
    // until the state changes.
    if (move_.carry == Carry::Climb)
        runner.Climb();
    else
        runner.Run();
}
void HeroMoveAction::OnExit() {
    move_.sound(runner.sound(), false);
    move_.fx(runner, false);
    if (move_.leavesTrapEntry) runner.isMove = false;
    runner.SetSpeedHuman();
    runner.SetAnim(move_.anim, false);
    if (move_.flight) runner.FreeEntryGuardAfterFlight();
}

ClimbAction::ClimbAction(Runner& r, Common::FSM::FSMState* o) : HeroMoveAction(r, o, kClimb) {}
ClimbBlackPantherAction::ClimbBlackPantherAction(Runner& r, Common::FSM::FSMState* o)
    : HeroMoveAction(r, o, kClimbBlackPanther) {}
FlyAction::FlyAction(Runner& r, Common::FSM::FSMState* o) : HeroMoveAction(r, o, kFly) {}
FlyIronManAction::FlyIronManAction(Runner& r, Common::FSM::FSMState* o) : HeroMoveAction(r, o, kFlyIronMan) {}
FlyDoctorStrangeAction::FlyDoctorStrangeAction(Runner& r, Common::FSM::FSMState* o)
    : HeroMoveAction(r, o, kFlyDoctorStrange) {}
SwimAction::SwimAction(Runner& r, Common::FSM::FSMState* o) : HeroMoveAction(r, o, kSwim) {}
SwimKingSharkAction::SwimKingSharkAction(Runner& r, Common::FSM::FSMState* o) : HeroMoveAction(r, o, kSwimKingShark) {}

// ---- The rope and the ice: moves that wait for their routine before they carry the runner ------------

void ClimbBatManAction::OnEnter() {
    runner.sound().PlayBatman_Rope_loop(true);
    // Cleared before BatmanAni() so that a flag left from an earlier climb cannot carry the runner
    // early, and one set during that call is not wiped. Until isClimb turns true, OnUpdate does
    // nothing.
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
    // isMove is not touched here, unlike in the exits of the table climbs.
    runner.isClimb = false;
    runner.SetAnim(RunnerAnim::Swing, false);
    runner.SetSpeedHuman();
}

void FrozenManAction::OnEnter() {
    // The same wait as on the rope: hero speed is set at once, but Run() is not called until isIce
    // turns true. Clearing the flag first keeps a value that the calls below might set.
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
    // The form is switched before Run is entered, so RunAction's animator and footstep calls come
    // after the change.
    runner.SetHero(runner.TypeHumanChange);
    runner.EnterState(characterState::Run);
}

// ---- Strikes: walls and enemies --------------------------------------------------------------------

struct HeroStrike {
    // May be null, as in kPunch, so entry and exit both test it. start is called untested and must
    // be set.
    void (*fx)(Runner&, bool);  // the strike's effect list, or none
    void (*start)(Runner&);     // the routine that strikes and ends the state
};

namespace {
constexpr HeroStrike kPunch{nullptr, [](Runner& r) { r.StartPunch(); }};  // Hulk's and Rock Man's alike
constexpr HeroStrike kAttackThor{[](Runner& r, bool on) { r.SetFxHammerThor(on); }, [](Runner& r) { r.StartThor(); }};
}  // namespace

HeroStrikeAction::HeroStrikeAction(Runner& r, Common::FSM::FSMState* owner, const HeroStrike& strike)
    : RunnerAction(r, owner), strike_(strike) {}

void HeroStrikeAction::OnEnter() {
    if (strike_.fx) strike_.fx(runner, true);
    runner.SetSpeedHero();
    // Comes last because the routine ends the state: effects and speed are already set, so OnExit
    // has something to undo even if the strike finished at once.
    strike_.start(runner);
}
void HeroStrikeAction::OnExit() {
    if (strike_.fx) strike_.fx(runner, false);
    // Opens the entry guard, so the next EnterTrap trigger is accepted even if the runner has not
    // yet left the collider of the last one.
    runner.isMove = false;
    runner.SetSpeedHuman();
}

PunchAction::PunchAction(Runner& r, Common::FSM::FSMState* o) : HeroStrikeAction(r, o, kPunch) {}
PunchRockManAction::PunchRockManAction(Runner& r, Common::FSM::FSMState* o) : HeroStrikeAction(r, o, kPunch) {}
AttackThorAction::AttackThorAction(Runner& r, Common::FSM::FSMState* o) : HeroStrikeAction(r, o, kAttackThor) {}

// ---- Finish ----------------------------------------------------------------------------------------

void BoxingAction::OnEnter() { runner.StartBoxing(); }

// ---- Stun, death, victory --------------------------------------------------------------------------

void TrapAction::OnEnter() {
    // Movement and slide are held as a pair, and OnExit must release both or the hold would
    // outlast the stun.
    runner.setCanmove(false);
    runner.HoldSlide(true);
}
void TrapAction::OnExit() {
    runner.setCanmove(true);
    runner.HoldSlide(false);
}

// As long as StateNow() reports Die, RunnerColliderDetect::Entered ignores new triggers.
void DieAction::OnEnter() { runner.Die(); }

void CharacterWinAction::OnEnter() { runner.Win(2.0f); }

}  // namespace vexaroo
