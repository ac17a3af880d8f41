#pragma once
// The player's runner: touch steering, forward motion, pickups and their timers, coins, bumps with the
// bot, the ragdoll death and the revival, the win, hero forms, traps and hazards. Its state machine
// (CharacterFSM) holds one action per runner state; its detector child (CharacterColliderDetect) turns
// trigger contacts into the operations below.
//
// Scene parts (clothes, effects, ragdoll limbs, rope) are children of the runner and die with it, so
// they are plain pointers; what lives elsewhere in the level (limits, race controller, segment) is held
// through handles.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/core/routine.hpp"
#include "engine/tween/tween_handle.hpp"
#include "foundation/imove.hpp"
#include "foundation/irandom.hpp"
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

namespace vexaroo {

class BotControll;
class CharacterFSM;
class GameController;
class MapControll;
class PetController;
struct DataGame;

// The clothes object of one hero form.
struct Dic_HumanType {
    TypeHuman type = TypeHuman::Human;
    engine::GameObject* Cloths = nullptr;
};

using FxList = std::vector<engine::ParticleSystem*>;

class CharacterControll : public engine::Component,
                          public Talvo::Move::IMove,
                          public Talvo::Random::IRandom<int> {
public:
    CharacterControll();
    ~CharacterControll() override;

    // ---- Designer-set and state, in the order the design lists them --------------------------------
    std::vector<Dic_HumanType> dic_HumanType;  // index = TypeHuman value
    std::unique_ptr<CharacterFSM> characterFSM;
    engine::Handle<GameController> gameController;
    Talvo::Move::IMove* _move = nullptr;
    engine::Transform* transform_Character = nullptr;
    engine::Animator* animator = nullptr;
    engine::Collider* collider = nullptr;
    float HorizontalSpeed = 0;
    float Speed = 0;
    DataGame* dataGame = nullptr;
    TypeHuman typeHuman = TypeHuman::Human;
    TypeHuman TypeHumanChange = TypeHuman::Human;
    int idHuman = 0;
    TypeTrap typeTrap = TypeTrap::None;
    int idTrap = 0;
    std::vector<engine::Rigidbody*> RigidbodiesRagdoll;
    engine::Rigidbody* ri = nullptr;
    engine::Vector2 startPos{0, 0};
    engine::Vector2 MovePos{0, 0};
    engine::Vector2 direction{0, 0};
    bool isMove = false;
    bool isExit = false;
    engine::GameObject* FXChangeCharacter = nullptr;
    engine::Handle<engine::GameObject> BlockL;
    engine::Handle<engine::GameObject> BlockR;
    engine::GameObject* Hip = nullptr;
    engine::Vector3 LocalPositionHip{0, 0, 0};
    int idPunch = 0;
    bool isHited = false;
    bool isBonusTime = false;
    bool ChangeHero = false;
    engine::Vector3 PositionRevive{0, 0, 0};
    engine::Vector3 PositionStartBeforeTrap{0, 0, 0};
    bool CanVacham = false;
    float speedup = 1;
    FxList FxIronMan, FxFrozenMan, FxSuperMan, FxHulk, FxRockMan, FxSpiderMan, FxBatMan, FxAquaMan, FxThor,
        FxBlackPanther, FxDoctorStrange, FxHammerThor;
    engine::ParticleSystem* FxSword = nullptr;
    engine::ParticleSystem* Slow = nullptr;
    engine::Handle<::vexaroo::MapControll> MapControll;
    float Oldspeed = 0;
    engine::GameObject* day_thung = nullptr;
    engine::TweenHandle Scale_Day_Thung;
    bool isClimb = false;
    bool isIce = false;
    bool hasWeapon = false;
    TypeHuman type_owner = TypeHuman::Human;
    engine::TweenHandle MoveWhenVacham;
    bool batRa = false;
    bool isFall = false;
    engine::Handle<PetController> petController;
    engine::RoutineHandle sword;
    engine::RoutineHandle speedDownTimer;
    engine::RoutineHandle PunchDelay;
    engine::TweenHandle moveEnterTrap;
    engine::GameObject* _weaponKiller = nullptr;
    // What the pop-in of a new form scales: the visible body, not the object that carries the colliders,
    // so that a change of form inside a marker does not end and restart the runner's contacts with it.
    // Empty: transform_Character.
    engine::Transform* transform_Body = nullptr;

    // ---- IMove --------------------------------------------------------------------------------------
    bool canmove() const override { return canmove_; }
    void setCanmove(bool value) override { canmove_ = value; }
    void move(const engine::Vector3& offset) override;
    void TelePort(const engine::Vector3& position) override;
    engine::Transform* transformCharacter() const { return transform_Character; }
    void setTransformCharacter(engine::Transform* t) { transform_Character = t; }

    // ---- Race ---------------------------------------------------------------------------------------
    virtual void Init();
    void Run();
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
    void VachamOtherPlayer(BotControll& bot);
    void Die();
    virtual void SetCharacterWhenRevice(engine::Vector3 position);
    void Win(float timeDelay);

    // ---- Hero forms ---------------------------------------------------------------------------------
    void SetCharacterInLobby();
    void CompareHerosTag(std::string_view tag, engine::GameObject& HeroLoot);
    void ExitHerotag(std::string_view tag, engine::GameObject& HeroLoot);
    void SetHero(TypeHuman form);
    void SetActiveFalseLoot(engine::GameObject& loot);
    void InitFx();
    void InitPet();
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

    // ---- Traps and hazards --------------------------------------------------------------------------
    void CompareTrapTag(std::string_view tag, engine::GameObject& zone);
    void ChangeStateWhenEnterTrap(engine::Vector3 positionMove, engine::Vector3 positionDie,
                                  engine::GameObject& trap);
    void ChangeStateWhenExitTrap(engine::Vector3 positionMove);
    void BananaTrap();
    void PuddleTrap();
    void WindTrap();
    // Whether the runner's current form passes the trap it is at; a designer list that cannot answer
    // (no entry for the trap kind) is logged and counts as a failure.
    bool FormPassesTrap() const;

    // ---- Routines started by the state actions ------------------------------------------------------
    void BatmanAni();
    void StartPunch();
    void StartThor();

    // ---- Finish (the duel's side of the runner) -----------------------------------------------------
    void MoveToBoxing();
    void ChangeBoxing();
    void HitedLeftHand();
    void HitedRightHand();
    void SetWhenisHited();

    // The animator, the sound manager and the race controller may all be missing (a runner on its own in
    // a test scene); these do nothing then.
    void SetAnim(std::int32_t id, bool value);
    GameController* controller() const { return gameController.Get(); }
    const DataGame& data() const;
    characterState currentState() const;

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

private:
    engine::Routine SetTimeSpeedup();
    engine::Routine SetTimeSpeeddown();
    engine::Routine SetTimeSword();
    engine::Routine PlayFXEatCoin(engine::Handle<engine::GameObject> coin);
    engine::Routine WaitDieBeforeLose();
    engine::Routine DelayTrapWhenRevive();
    engine::Routine delayWin(float timeDelay);
    engine::Routine PlayFXChangeCharacter();
    engine::Routine WaitBatMan(float wait);
    engine::Routine WaitIceInstantiate(float wait);
    engine::Routine WaitBrakeWall(float wait);
    engine::Routine DelayPunch(float first, float second);
    engine::Routine WaitThor(float wait);
    engine::Routine DelayFxThor(float first, float second);
    engine::Routine DelayHazard(std::int32_t animKey, float stunTime);
    engine::Routine DelaySuondWind();
    engine::Routine DelayHited(std::int32_t animKey);

    void SteerByTouch();
    void StartHazard(const char* kind, std::int32_t animKey, float stunTime);
    // A tween of the runner to (its x, point y, point z) over jumpTime; then `next` (when not None).
    void MoveIntoTrap(engine::Vector3 point, characterState next);
    void Fall(engine::Vector3 positionDie);
    void TurnOffOldCloths(TypeHuman old);
    void TurnOnNewCloths(TypeHuman form);
    void ShowCloths(TypeHuman form, bool on);
    void SetRagdoll(bool ragdoll);

    bool canmove_ = false;
    // The limbs' rest poses, so a revival puts the body back together, not only the hip.
    ragdoll_limbs::HeldPose heldPose_;
    engine::TweenHandle popIn_;
};

}  // namespace vexaroo
