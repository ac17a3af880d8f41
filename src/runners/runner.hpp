#pragma once
// What the player's runner (CharacterControll) and the bot (BotControll) share: their fields, forward
// motion, pickups and forms, traps and hazards, speed pads and the sword, the timed parts of the hero
// states, the bump with the other runner, death and the jump to the finish. Each runner is only its
// driver on top: the player's touch steering, pet and duel; the bot's target choice, slide and
// self-revival. The differences are the virtual hooks at the end of the public part.
//
// Scene parts (clothes, effects, ragdoll limbs, rope) are children of the runner and die with it, so
// they are plain pointers; what lives elsewhere in the level (limits, race controller, segment) is held
// through handles. Every routine below runs on the scaled game clock (it waits while the game is paused).
//
// A third kind of runner derives from Runner, gives it a state machine (a machine built with
// AddRunnerStates, runner_fsm.hpp), a detector (a RunnerColliderDetect) and its hooks.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/core/routine.hpp"
#include "engine/tween/tween_handle.hpp"
#include "foundation/imove.hpp"
#include "foundation/vocabulary.hpp"
#include "runners/ragdoll_limbs.hpp"

namespace engine {
class Animator;
class Collider;
class GameObject;
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Common::FSM {
class FSM;
}

namespace vexaroo {

class GameController;
class MapControll;
class SoundManager;
struct DataGame;

// The clothes object of one hero form.
struct Dic_HumanType {
    TypeHuman type = TypeHuman::Human;
    engine::GameObject* Cloths = nullptr;
};

using FxList = std::vector<engine::ParticleSystem*>;

class Runner : public engine::Component, public Talvo::Move::IMove {
public:
    Runner();
    ~Runner() override;

    // ---- Designer-set and state (names as the scene and the rest of the game use them) -------------------
    std::vector<Dic_HumanType> dic_HumanType;     // the clothes of each hero form; index = TypeHuman value
    engine::Handle<GameController> gameController;  // the level's race controller
    Talvo::Move::IMove* _move = nullptr;           // the movement interface of the runner itself
    engine::Transform* transform_Character = nullptr;  // what move and TelePort displace
    // What the pop-in of a new form scales: the visible body, not the object that carries the colliders,
    // so that a change of form inside a marker does not end and restart the runner's contacts with it.
    // Empty: transform_Character.
    engine::Transform* transform_Body = nullptr;
    engine::Animator* animator = nullptr;    // takes the state booleans ("Run", "Climb", ...)
    engine::Collider* collider = nullptr;    // main collider: a trigger alive, solid as a ragdoll
    float Speed = 0;                         // forward speed, units per second
    DataGame* dataGame = nullptr;            // the shared tuning record
    TypeHuman typeHuman = TypeHuman::Human;  // the form worn now
    TypeHuman TypeHumanChange = TypeHuman::Human;  // the form the ChangeHero state puts on
    int idHuman = 0;                         // value of the form last picked or put on; the trap rule tests it
    TypeTrap typeTrap = TypeTrap::None;      // the trap being approached or crossed; None outside traps
    int idTrap = 0;                          // the same kind as an index into DataGame::ListTrap
    std::vector<engine::Rigidbody*> RigidbodiesRagdoll;  // the ragdoll's limb bodies
    engine::Rigidbody* ri = nullptr;         // the runner's main body
    bool isMove = false;                     // an "EnterTrap" contact is handled and not yet left
    bool isExit = false;                     // the same for "ExitTrap"
    engine::GameObject* FXChangeCharacter = nullptr;  // shown for 0.5 s on a change of form
    engine::Handle<engine::GameObject> BlockL;  // its x is the left limit of the runner's x
    engine::Handle<engine::GameObject> BlockR;  // its x is the right limit
    engine::GameObject* Hip = nullptr;       // the ragdoll's hip
    engine::Vector3 LocalPositionHip{0, 0, 0};  // the hip's rest position, put back on revival
    bool isHited = false;                    // reacting to a boss hit ("hited": hit)
    bool ChangeHero = false;                 // a hero pickup was taken since the last trap entry
    engine::Vector3 PositionRevive{0, 0, 0};  // where a revival puts the runner
    engine::Vector3 PositionStartBeforeTrap{0, 0, 0};  // the last checkpoint passed before a trap
    bool CanVacham = false;                  // a bump with the other runner counts now ("va cham": collide)
    float speedup = 1;                       // factor on forward speed: 1 but while a speed pad acts
    FxList FxIronMan, FxFrozenMan, FxSuperMan, FxHulk, FxRockMan, FxSpiderMan, FxBatMan, FxAquaMan, FxThor,
        FxBlackPanther, FxDoctorStrange, FxHammerThor;  // the effects of the hero forms
    engine::ParticleSystem* FxSword = nullptr;  // on the runner while the sword acts
    engine::ParticleSystem* Slow = nullptr;     // on the runner while the slow-down pad acts
    engine::Handle<::vexaroo::MapControll> MapControll;  // the segment last entered ("SetMap")
    float Oldspeed = 0;                      // Speed kept while a hero state runs at speedHero
    engine::GameObject* day_thung = nullptr;  // the Bat_Man rope ("dây thừng": rope)
    engine::TweenHandle Scale_Day_Thung;     // the rope's scale-up
    bool isClimb = false;                    // the rope is out: the Bat_Man climb may go up
    bool isIce = false;                      // the water has frozen under Frozen_Man: running resumes
    bool hasWeapon = false;                  // the sword acts (an armed runner kills on a bump)
    TypeHuman type_owner = TypeHuman::Human;  // the runner's own form, worn again after each trap
    engine::TweenHandle MoveWhenVacham;      // the sideways bounce after a bump
    bool batRa = false;                      // bouncing away ("bật ra"); no new bounce meanwhile
    bool isFall = false;                     // a hazard fall runs, or a revival was under 0.5 s ago
    engine::RoutineHandle sword;             // the sword's timer
    engine::RoutineHandle speedDownTimer;    // the slow-down pad's timer
    engine::RoutineHandle PunchDelay;        // the punch or hammer timer
    engine::RoutineHandle TrapDelay;         // the hazard stun
    engine::TweenHandle moveEnterTrap;       // carries the runner into or out of a trap, or to the finish
    engine::GameObject* _weaponKiller = nullptr;  // the weapon shown with form Spider_Man1

    // ---- IMove --------------------------------------------------------------------------------------------
    bool canmove() const override { return canmove_; }
    void setCanmove(bool value) override { canmove_ = value; }
    // Displaces transform_Character, its x held between the limits.
    void move(const engine::Vector3& offset) override;
    void TelePort(const engine::Vector3& position) override;
    engine::Transform* transformCharacter() const { return transform_Character; }
    void setTransformCharacter(engine::Transform* t) { transform_Character = t; }

    // ---- Motion, pads and the sword -------------------------------------------------------------------------
    // One frame of forward motion (run, fly, swim and frozen states).
    virtual void Run();
    // One frame straight up (the climbs).
    void Climb();
    void SetSpeedHero();
    void SetSpeedHuman();
    void SetSpeedUp();
    void SetSpeedDown();
    void StopSpeedDown();
    void SetSword();
    void StopSword();
    void SetSlowFx(bool on);
    void EatCoin(engine::GameObject& coin);
    // A contact with the other runner: death by its sword, or a bounce.
    void VachamOtherPlayer(Runner& other);

    // ---- Hero forms -----------------------------------------------------------------------------------------
    // Puts on the runner's own form at level start.
    void SetCharacterInLobby();
    void CompareHerosTag(std::string_view tag, engine::GameObject& HeroLoot);
    virtual void ExitHerotag(std::string_view tag, engine::GameObject& HeroLoot);
    void SetHero(TypeHuman form);
    void SetActiveFalseLoot(engine::GameObject& loot);
    void InitFx();
    void SetFxAquaMan(bool on) { SetFxList(FxAquaMan, on); }
    void SetFxBatMan(bool on) { SetFxList(FxBatMan, on); }
    void SetFxHulk(bool on) { SetFxList(FxHulk, on); }
    void SetFxIronMan(bool on) { SetFxList(FxIronMan, on); }
    void SetFxRockMan(bool on) { SetFxList(FxRockMan, on); }
    void SetFxSpiderMan(bool on) { SetFxList(FxSpiderMan, on); }
    void SetFxSuperMan(bool on) { SetFxList(FxSuperMan, on); }
    void SetFxThor(bool on) { SetFxList(FxThor, on); }
    void SetFxBlackPanther(bool on) { SetFxList(FxBlackPanther, on); }
    void SetFxDoctorStrange(bool on) { SetFxList(FxDoctorStrange, on); }
    void SetFxHammerThor(bool on) { SetFxList(FxHammerThor, on); }
    // Starts the ice routine (the water freezes under the runner).
    void SetFxFrozenMan();
    static void SetFxList(const FxList& list, bool on);
    // One effect: when on, shows its object, then plays it; when off, hides it, then stops it (none: nothing).
    static void ShowFx(engine::ParticleSystem* fx, bool on);

    // ---- Traps and hazards ----------------------------------------------------------------------------------
    void CompareTrapTag(std::string_view tag, engine::GameObject& zone);
    void ChangeStateWhenEnterTrap(engine::Vector3 positionMove, engine::Vector3 positionDie, engine::GameObject& trap);
    void ChangeStateWhenExitTrap(engine::Vector3 positionMove);
    void BananaTrap();
    void PuddleTrap();
    void WindTrap();
    // Whether the runner's current form passes the trap it is at; a designer list that cannot answer
    // (no entry for the trap kind) is logged and counts as a failure.
    bool FormPassesTrap() const;

    // ---- Routines started by the state actions --------------------------------------------------------------
    void BatmanAni();
    void StartPunch();
    void StartThor();

    // ---- Death, the finish, the boss's fists ----------------------------------------------------------------
    // Enter of the Die state: the runner falls as a ragdoll; then the runner's own ending (OnDied).
    void Die();
    virtual void SetCharacterWhenRevice(engine::Vector3 position) = 0;
    virtual void Win(float timeDelay) = 0;
    // The "Win" marker.
    virtual void MoveToBoxing() = 0;
    // Landed at the finish point.
    virtual void ChangeBoxing() = 0;
    void HitedLeftHand();
    void HitedRightHand();

    // ---- The runner's state machine, by the shared state values ---------------------------------------------
    virtual void EnterState(characterState state) = 0;
    virtual characterState StateNow() const = 0;

    // ---- Where the two runners differ -----------------------------------------------------------------------
    // The "runner" field of its trace events.
    virtual const char* TraceName() const = 0;
    // Where its sounds go (the bot is heard through none).
    virtual SoundManager& sound() const = 0;
    // A "SetMap" marker of a segment.
    virtual void OnSetMap(engine::Handle<::vexaroo::MapControll> segment) = 0;
    // The tag of the other runner's main collider, and what a contact with it does.
    virtual const char* OtherRunnerTag() const = 0;
    // The level result at which this runner has lost the race (the Idle state shows "Lose" then).
    virtual LevelResult ResultWhenBeaten() const = 0;
    // Enter of the Boxing state.
    virtual void StartBoxing() {}
    // Exit of a flight: the bot's flights also free the entry marker guard.
    void FreeEntryGuardAfterFlight() {
        if (flightFreesEntryGuard_) isMove = false;
    }
    // The Trap state holds whatever the runner does sideways on its own (the bot's slide).
    virtual void HoldSlide(bool /*held*/) {}

    // The animator and the race controller may be missing (a runner on its own in a test scene).
    void SetAnim(std::int32_t id, bool value);
    GameController* controller() const { return gameController.Get(); }
    const DataGame& data() const;
    // The runner's position (transform_Character, else its own object).
    engine::Vector3 Position() const;
    Common::FSM::FSM& machine() const { return *machine_; }

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

    // The hooks of a death, a bump and a pickup.
    virtual void OnDied() = 0;
    // Which way a bump sends it: true to the left of the other runner at otherX.
    virtual bool BouncesLeft(float x, float otherX) const = 0;
    virtual void OnBounce(bool starting) = 0;
    // Every touch of a hero pickup, taken or not.
    virtual void OnHeroPickupTouched() {}
    // The weapon shown with this form on.
    virtual bool WeaponShownWith(TypeHuman form) const = 0;
    // The runner's own form, at level start.
    virtual TypeHuman OwnForm() = 0;
    // Pays a taken coin.
    virtual void PayCoin() {}
    // What a boss hit does once it has landed (after its reaction has started).
    virtual void OnBossHitLanded() {}
    // A wrong form met a trap and is falling or dying there (the player's runner makes it felt).
    virtual void OnTrapFailed(TypeTrap /*kind*/) {}
    // A hazard (its tag: "Banana", "Puddle", "Wind") tripped the runner up.
    virtual void OnHazard(std::string_view /*kind*/) {}

    // Revival: the runner's routines stop and hazards wait 0.5 s; then the body is put back together at
    // the position, in Idle.
    void StartRevival();
    void PutTogetherAt(engine::Vector3 position);
    // The finish jump (jump power 20, one jump, 1.3 s), then ChangeBoxing.
    void JumpToFinish();
    void SetRagdoll(bool ragdoll);
    // Stops every routine that would act on the runner later (stun, punch or hammer, rope, ice, pads,
    // sword): a dead or revived runner must not be put back into a state by one of them. Routines that
    // only end an effect or take a coin away are left to finish.
    void StopRoutines();

    Common::FSM::FSM* machine_ = nullptr;  // set by the runner's constructor
    // Differences that are values, set by the runner's constructor.
    bool showsChangeFxOnSameForm_ = false;  // the change effect shows also when the form stays
    bool hidesFrozenFxAtInit_ = false;      // InitFx hides FxFrozenMan too (else only stops it)
    bool flightFreesEntryGuard_ = false;    // leaving a flight also clears isMove

private:
    // The index of `tag` in a designer tag list (TagHuman, TagTrap) when it names one of `count` things;
    // -1 when the list lacks it, or (logged) when the list names more than there are `what`.
    static int TagIndex(const std::vector<std::string>& tags, std::string_view tag, int count, std::string_view what);
    engine::Routine SetTimeSpeedup();
    engine::Routine SetTimeSpeeddown();
    engine::Routine SetTimeSword();
    // A speed pad's routine (clock: scaled): the factor for its seconds, with the slow effect if asked.
    engine::Routine SpeedPad(float factor, float seconds, bool slowFx);
    void TracePickup(const char* kind) const;
    // A fist of the boss landed: the hit animation of that side (Hit or Hit1) and its sounds.
    void HitedBy(std::int32_t animKey);
    engine::Routine PlayFXEatCoin(engine::Handle<engine::GameObject> coin);
    engine::Routine DelayTrapWhenRevive();
    engine::Routine PlayFXChangeCharacter();
    engine::Routine WaitBatMan(float wait);
    engine::Routine WaitIceInstantiate(float wait);
    engine::Routine WaitStrikeEnd(std::int32_t animKey, float wait);
    engine::Routine DelayStrikeFx(float first, float second, bool hammer);
    engine::Routine DelayHazard(std::int32_t animKey, float stunTime);
    engine::Routine DelaySuondWind();
    engine::Routine DelayHited(std::int32_t animKey);

    void StartStrike(std::int32_t animKey, float first, float second, bool hammer);
    const FxList* StrikeFx(bool hammer) const;
    void StartHazard(const char* kind, std::int32_t animKey, float stunTime);
    // A tween of the runner to (its x, point y, point z) over jumpTime; then the state `next`.
    void MoveIntoTrap(engine::Vector3 point, characterState next);
    void Fall(engine::Vector3 positionDie);
    void ShowCloths(TypeHuman form, bool on);
    void PopIn();
    void TraceForm(TypeHuman form) const;
    void TraceTrap(TypeHuman form, bool passed, const char* outcome) const;

    engine::RoutineHandle speedUpTimer_;  // the latest speed-up (an earlier one still ends on its own)
    engine::RoutineHandle rope_;
    engine::RoutineHandle ice_;
    bool canmove_ = false;
    // The limbs' rest poses, so a revival puts the body back together, not only the hip.
    ragdoll_limbs::HeldPose heldPose_;
    engine::TweenHandle popIn_;
};

}  // namespace vexaroo
