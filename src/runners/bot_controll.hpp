#pragma once
// The computer-controlled runner of two-runner levels. Built like the player's runner and sharing its
// states, forms, trap rule and tags, it steers itself: at each trap segment's "SetMap" marker it picks
// one of the segment's pickup slots and slides sideways to it. A bot far enough ahead of the player is
// sent to a wrong pickup, so that the player can catch up. It revives itself after a death.
//
// Scene parts are children of the bot and die with it (plain pointers); what lives elsewhere in the
// level (limits, race controller, segment, the player) is reached through handles.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/core/routine.hpp"
#include "engine/tween/tween_handle.hpp"
#include "foundation/imove.hpp"
#include "foundation/vocabulary.hpp"
#include "runners/bot_fsm.hpp"
#include "runners/character_controll.hpp"
#include "runners/ragdoll_limbs.hpp"

namespace vexaroo {

class CharacterControll;
class GameController;
class MapControll;
struct DataGame;

class BotControll : public engine::Component, public Talvo::Move::IMove {
public:
    BotControll();
    ~BotControll() override;

    // ---- Designer-set and state -----------------------------------------------------------------------
    std::vector<Dic_HumanType> dic_HumanType;  // index = TypeHuman value
    std::unique_ptr<BotFSM> botFSM;
    engine::Handle<GameController> gameController;
    Talvo::Move::IMove* _move = nullptr;
    engine::Transform* transform_Character = nullptr;
    engine::Transform* transform_Body = nullptr;  // what the pop-in scales; empty: transform_Character
    engine::Animator* animator = nullptr;
    engine::Collider* collider = nullptr;
    float Speed = 0;
    DataGame* dataGame = nullptr;
    TypeHuman typeHuman = TypeHuman::Human;
    TypeHuman TypeHumanChange = TypeHuman::Human;
    int idHuman = 0;
    TypeTrap typeTrap = TypeTrap::None;
    int idTrap = 0;
    std::vector<engine::Rigidbody*> RigidbodiesRagdoll;
    engine::Rigidbody* ri = nullptr;
    bool isMove = false;
    bool isExit = false;
    engine::GameObject* FXChangeCharacter = nullptr;
    engine::Handle<engine::GameObject> BlockL;
    engine::Handle<engine::GameObject> BlockR;
    engine::GameObject* Hip = nullptr;
    engine::Vector3 LocalPositionHip{0, 0, 0};
    bool isHited = false;
    bool ChangeHero = false;
    engine::Vector3 PositionRevive{0, 0, 0};
    engine::Vector3 PositionStartBeforeTrap{0, 0, 0};
    bool CanVacham = true;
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
    engine::RoutineHandle sword;
    engine::RoutineHandle speedDownTimer;
    engine::RoutineHandle PunchDelay;
    engine::TweenHandle moveEnterTrap;
    engine::GameObject* _weaponKiller = nullptr;

    // The bot's own steering.
    std::optional<engine::Vector3> target;  // the pickup slot it slides to (its world position)
    bool hasTarget = false;
    bool GoHorizontal = false;
    engine::TweenHandle Move_X;
    engine::RoutineHandle TrapDelay;
    engine::RoutineHandle Lose;

    // ---- IMove (canmove steers nothing on the bot; the race controller and the actions still set it) -
    bool canmove() const override { return canmove_; }
    void setCanmove(bool value) override { canmove_ = value; }
    void move(const engine::Vector3& offset) override;
    void TelePort(const engine::Vector3& position) override;

    // ---- Race -----------------------------------------------------------------------------------------
    void Init();
    void Run();
    void Climb();
    void SetSpeedHero();
    void SetSpeedHuman();
    void SetSpeedUp();
    void SetSpeedDown();
    void StopSpeedDown();
    void SetSword();
    void StopSword();
    void EatCoin(engine::GameObject& coin);
    void VachamOtherPlayer(CharacterControll& player);
    void Die();
    void SetCharacterWhenRevice(engine::Vector3 position);
    void Win(float timeDelay);

    // ---- Target choice ------------------------------------------------------------------------------
    // A segment's "SetMap" marker: the segment becomes the bot's, and a trap segment gives it a target.
    void SetMap(engine::Handle<::vexaroo::MapControll> segment);
    // Picks the target again in the current segment (after a revival).
    void SetTarget();
    // How far the bot is ahead of the player along the track (negative: behind; 0 without a player).
    float LeadOverPlayer() const;

    // ---- Hero forms -----------------------------------------------------------------------------------
    void SetCharacterInLobby();
    void CompareHerosTag(std::string_view tag, engine::GameObject& HeroLoot);
    void ExitHerotag(std::string_view tag, engine::GameObject& HeroLoot);
    void SetHero(TypeHuman form);
    void SetActiveFalseLoot(engine::GameObject& loot);
    void InitFx();
    void SetFxAquaMan(bool on) { CharacterControll::SetFxList(FxAquaMan, on); }
    void SetFxBatMan(bool on) { CharacterControll::SetFxList(FxBatMan, on); }
    void SetFxHulk(bool on) { CharacterControll::SetFxList(FxHulk, on); }
    void SetFxIronMan(bool on) { CharacterControll::SetFxList(FxIronMan, on); }
    void SetFxRockMan(bool on) { CharacterControll::SetFxList(FxRockMan, on); }
    void SetFxSpiderMan(bool on) { CharacterControll::SetFxList(FxSpiderMan, on); }
    void SetFxSuperMan(bool on) { CharacterControll::SetFxList(FxSuperMan, on); }
    void SetFxThor(bool on) { CharacterControll::SetFxList(FxThor, on); }
    void SetFxBlackPanther(bool on) { CharacterControll::SetFxList(FxBlackPanther, on); }
    void SetFxDoctorStrange(bool on) { CharacterControll::SetFxList(FxDoctorStrange, on); }
    void SetFxHammerThor(bool on) { CharacterControll::SetFxList(FxHammerThor, on); }
    void SetFxFrozenMan();

    // ---- Traps and hazards ----------------------------------------------------------------------------
    void CompareTrapTag(std::string_view tag, engine::GameObject& zone);
    void ChangeStateWhenEnterTrap(engine::Vector3 positionMove, engine::Vector3 positionDie,
                                  engine::GameObject& trap);
    void ChangeStateWhenExitTrap(engine::Vector3 positionMove);
    void BananaTrap();
    void PuddleTrap();
    void WindTrap();
    bool FormPassesTrap() const;

    // ---- Routines started by the state actions --------------------------------------------------------
    void BatmanAni();
    void StartPunch();
    void StartThor();

    // ---- Finish -------------------------------------------------------------------------------------
    void MoveToBoxing();
    void ChangeBoxing();
    // The player reached the finish first: the bot stands down at the second place.
    void LoseWhen2vs2();
    void HitedLeftHand();
    void HitedRightHand();

    void SetAnim(std::int32_t id, bool value);
    void ChageState(BotState state);
    BotState currentState() const;
    GameController* controller() const { return gameController.Get(); }
    CharacterControll* player() const;
    const DataGame& data() const;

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
    engine::Routine DieAndRevive();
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
    engine::Routine DelayHited(std::int32_t animKey);

    void PickTarget();
    void StartHazard(const char* kind, std::int32_t animKey, float stunTime);
    void MoveIntoTrap(engine::Vector3 point, BotState next);
    void Fall(engine::Vector3 positionDie);
    void ShowCloths(TypeHuman form, bool on);
    void PopIn();
    void SetRagdoll(bool ragdoll);
    void SetSlowFx(bool on);

    bool canmove_ = false;
    ragdoll_limbs::HeldPose heldPose_;
    engine::TweenHandle popIn_;
};

}  // namespace vexaroo
