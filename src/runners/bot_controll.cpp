#include "runners/bot_controll.hpp"

#include <algorithm>

#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/media/particles.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/tween/tweens.hpp"
#include "game/data_game.hpp"
#include "game/game_controller.hpp"
#include "game/game_manager.hpp"
#include "game/trace.hpp"
#include "runners/bot_fsm.hpp"
#include "runners/ragdoll_limbs.hpp"
#include "runners/runner_animator_keys.hpp"
#include "runners/runner_track_link.hpp"
#include "track/map_controll.hpp"

namespace vexaroo {
namespace {

const DataGame& DefaultData() {
    static const DataGame defaults;
    return defaults;
}

void ShowFx(engine::ParticleSystem* fx, bool on) {
    if (!fx) return;
    fx->gameObject().SetActive(on);
    if (on)
        fx->Play();
    else
        fx->Stop();
}

}  // namespace

BotControll::BotControll() : botFSM(std::make_unique<BotFSM>(*this)) {}
BotControll::~BotControll() = default;

const DataGame& BotControll::data() const { return dataGame ? *dataGame : DefaultData(); }
BotState BotControll::currentState() const { return botFSM->CurrentGameState(); }
void BotControll::ChageState(BotState state) { botFSM->ChageState(state); }

void BotControll::SetAnim(std::int32_t id, bool value) {
    if (animator) animator->SetBool(id, value);
}

CharacterControll* BotControll::player() const {
    const GameController* level = controller();
    return level ? level->Player() : nullptr;
}

// ---- Lifecycle ------------------------------------------------------------------------------------

void BotControll::Start() {
    _move = this;
    if (Hip) LocalPositionHip = Hip->transform().localPosition();
    heldPose_.Record(RigidbodiesRagdoll);
    ragdoll_limbs::SetCollidersOn(RigidbodiesRagdoll, false);
    batRa = false;
    isHited = false;
    ChangeHero = false;
    isFall = false;
    CanVacham = true;
    speedup = 1;
}

void BotControll::Init() {
    // The bot's race controller is set by the level; a bot placed on its own finds the scene's.
    if (!gameController)
        if (GameController* level = world().FindObjectOfType<GameController>())
            gameController = level->handleAs<GameController>();
    if (GameController* level = controller())
        if (!dataGame) dataGame = level->dataGame;
    typeHuman = TypeHuman::Human;
    typeTrap = TypeTrap::None;
    ChageState(BotState::Idle);
    hasWeapon = false;
    const engine::Vector3 here = transform_Character ? transform_Character->position() : transform().position();
    PositionRevive = here;
    PositionStartBeforeTrap = here;
    Speed = data().BaseSpeed;
    InitFx();
    SetCharacterInLobby();
}

void BotControll::Update() { botFSM->Tick(); }
void BotControll::LateUpdate() { botFSM->LateTick(); }
void BotControll::FixedUpdate() { botFSM->FixedTick(); }

// ---- Motion ---------------------------------------------------------------------------------------

// Sideways limits hold only for bounces; the bot's own slide aims at slots inside the track anyway.
void BotControll::move(const engine::Vector3& offset) {
    if (transform_Character) transform_Character->setPosition(transform_Character->position() + offset);
}

void BotControll::TelePort(const engine::Vector3& position) {
    if (transform_Character) transform_Character->setPosition(position);
}

void BotControll::Run() {
    const float dt = world().time().deltaTime();
    float step = dt * Speed * speedup;
    if (GoHorizontal) {
        if (target && hasTarget && transform_Character) {
            Move_X.Kill();
            Move_X = engine::tween::MoveX(*transform_Character, target->x, data().TimeBotMoveHorizontal);
        }
        GoHorizontal = false;
        // The first frame of a slide is slowed: the bot visibly turns aside.
        step = speedup * dt * (Speed - data().TruSpeed);
    }
    move({0, 0, step});
}

void BotControll::Climb() { move({0, Speed * world().time().deltaTime(), 0}); }

void BotControll::SetSpeedHero() {
    Oldspeed = Speed;
    Speed = data().speedHero;
}
void BotControll::SetSpeedHuman() { Speed = Oldspeed; }

// ---- Target choice --------------------------------------------------------------------------------

float BotControll::LeadOverPlayer() const {
    const CharacterControll* p = player();
    if (!p) return 0;
    const engine::Transform& me = transform_Character ? *transform_Character : transform();
    const engine::Transform* them = p->transform_Character ? p->transform_Character : &p->transform();
    return me.position().z - them->position().z;
}

void BotControll::SetMap(engine::Handle<::vexaroo::MapControll> segment) {
    MapControll = segment;
    const ::vexaroo::MapControll* s = segment.Get();
    if (!s || !s->hasTrap) return;
    PickTarget();
}

void BotControll::SetTarget() {
    if (MapControll) PickTarget();
}

void BotControll::PickTarget() {
    ::vexaroo::MapControll* s = MapControll.Get();
    if (!s) return;
    GoHorizontal = true;
    hasTarget = true;
    const float lead = LeadOverPlayer();
    bool wrong = false;
    if (lead > data().SpaceToBotNgu) {
        target = s->GetWrongTarget();
        wrong = target.has_value();
    }
    if (!wrong) target = s->GetTarget();
    if (Trace::Enabled()) {
        nlohmann::json e{{"runner", "bot"}, {"aim", wrong ? "wrong" : "right"}, {"lead", lead}};
        if (target) e["x"] = target->x;
        Trace::Event("bot_target", std::move(e));
    }
}

// ---- Pads and sword: the player's timings, without the power-up sound -----------------------------

void BotControll::SetSpeedUp() {
    if (Trace::Enabled()) Trace::Event("pickup", {{"runner", "bot"}, {"kind", "SpeedUp"}});
    StartCoroutine(SetTimeSpeedup());
}

engine::Routine BotControll::SetTimeSpeedup() {
    speedup = data().SpeedUp;
    co_await engine::WaitForSeconds(data().TimeSpeedUp);
    speedup = 1;
}

void BotControll::SetSpeedDown() {
    if (Trace::Enabled()) Trace::Event("pickup", {{"runner", "bot"}, {"kind", "SpeedDown"}});
    speedDownTimer = StartCoroutine(SetTimeSpeeddown());
}

engine::Routine BotControll::SetTimeSpeeddown() {
    speedup = data().SpeedDown;
    SetSlowFx(true);
    co_await engine::WaitForSeconds(data().TimeSpeedDown);
    SetSlowFx(false);
    speedup = 1;
}

void BotControll::StopSpeedDown() {
    StopCoroutine(speedDownTimer);
    SetSlowFx(false);
    speedup = 1;
}

void BotControll::SetSword() {
    if (Trace::Enabled()) Trace::Event("pickup", {{"runner", "bot"}, {"kind", "Sword"}});
    sword = StartCoroutine(SetTimeSword());
}

engine::Routine BotControll::SetTimeSword() {
    ShowFx(FxSword, true);
    hasWeapon = true;
    co_await engine::WaitForSeconds(data().TimeSword);
    ShowFx(FxSword, false);
    hasWeapon = false;
}

void BotControll::StopSword() {
    StopCoroutine(sword);
    hasWeapon = false;
    if (FxSword) FxSword->gameObject().SetActive(false);
}

void BotControll::SetSlowFx(bool on) { ShowFx(Slow, on); }

// ---- Coins: the bot only takes them away from the player -------------------------------------------

void BotControll::EatCoin(engine::GameObject& coin) {
    if (engine::Collider* c = coin.GetComponent<engine::Collider>()) c->setEnabled(false);
    if (engine::Transform* body = coin.transform().FindChild(0)) body->gameObject().SetActive(false);
    if (engine::Transform* effect = coin.transform().FindChild(1)) effect->gameObject().SetActive(true);
    StartCoroutine(PlayFXEatCoin(coin.handle()));
}

engine::Routine BotControll::PlayFXEatCoin(engine::Handle<engine::GameObject> coin) {
    co_await engine::WaitForSeconds(0.3f);
    if (engine::GameObject* c = coin.Get()) world().Destroy(*c);
}

// ---- Bumps with the player ------------------------------------------------------------------------

void BotControll::VachamOtherPlayer(CharacterControll& p) {
    if (p.hasWeapon && p.CanVacham && CanVacham) {
        CanVacham = false;
        PositionRevive = p.transform().position();
        ChageState(BotState::Die);
        return;
    }
    if (batRa || !transform_Character) return;
    const float x = transform_Character->position().x;
    // On equal x the player goes right and the bot left, so the two always part.
    const bool right = x > p.transform().position().x;
    batRa = true;
    GoHorizontal = false;
    Move_X.Kill();
    const float space = data().Space_bat_ra_sau_va_cham;
    float to = right ? x + space : x - space;
    if (right) {
        if (const engine::GameObject* r = BlockR.Get()) to = std::min(to, r->transform().position().x);
    } else {
        if (const engine::GameObject* l = BlockL.Get()) to = std::max(to, l->transform().position().x);
    }
    if (Trace::Enabled()) Trace::Event("bounce", {{"runner", "bot"}, {"to", to}});
    MoveWhenVacham = engine::tween::MoveX(*transform_Character, to, data().TimeBatRaWhenVaCham).OnComplete([this] {
        batRa = false;
        GoHorizontal = true;
    });
}

// ---- Death and self-revival -----------------------------------------------------------------------

void BotControll::SetRagdoll(bool ragdoll) {
    ragdoll_limbs::SetRagdoll(ri, collider, RigidbodiesRagdoll, heldPose_, Hip, LocalPositionHip, ragdoll);
}

void BotControll::Die() {
    SetAnim(RunnerAnim::Run, false);
    SetRagdoll(true);
    if (animator) animator->setEnabled(false);
    if (Trace::Enabled()) Trace::Event("runner_died", {{"runner", "bot"}});
    StopCoroutine(Lose);
    Lose = StartCoroutine(DieAndRevive());
}

engine::Routine BotControll::DieAndRevive() {
    co_await engine::WaitForSeconds(1.5f);
    SetCharacterWhenRevice(PositionRevive);
    co_await engine::WaitForSeconds(0.5f);
    ChageState(BotState::Run);
}

void BotControll::SetCharacterWhenRevice(engine::Vector3 position) {
    if (MapControll) runner_track::ResetSegmentLoot(MapControll);
    isFall = true;
    StartCoroutine(DelayTrapWhenRevive());
    batRa = false;
    MoveWhenVacham.Pause();
    CanVacham = true;
    hasWeapon = false;
    SetTarget();
    ChageState(BotState::Idle);
    engine::Transform& body = transform_Character ? *transform_Character : transform();
    body.setPosition(position);
    body.setRotation(engine::Quaternion{1, 0, 0, 0});
    SetHero(type_owner);
    SetRagdoll(false);
    if (animator) animator->setEnabled(true);
    if (Trace::Enabled())
        Trace::Event("revived", {{"runner", "bot"}, {"x", position.x}, {"y", position.y}, {"z", position.z}});
}

engine::Routine BotControll::DelayTrapWhenRevive() {
    co_await engine::WaitForSeconds(0.5f);
    isFall = false;
}

// ---- Win: nothing ends the level from the bot's side ------------------------------------------------

void BotControll::Win(float timeDelay) { StartCoroutine(delayWin(timeDelay)); }

engine::Routine BotControll::delayWin(float timeDelay) {
    if (transform_Character) engine::tween::Rotate(*transform_Character, {0, 180, 0}, 0.1f);
    SetAnim(RunnerAnim::Win, true);
    co_await engine::WaitForSeconds(timeDelay);
}

}  // namespace vexaroo
