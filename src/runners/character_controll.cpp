#include "runners/character_controll.hpp"

#include <algorithm>
#include <string>

#include "audio/sound_manager.hpp"
#include "economy/player_data_manager.hpp"
#include "economy/ui/ui_top.hpp"
#include "economy/profile.hpp"
#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/media/particles.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/tween/tweens.hpp"
#include "game/data_game.hpp"
#include "game/game_controller.hpp"
#include "game/game_fsm.hpp"
#include "game/game_manager.hpp"
#include "game/template_storage.hpp"
#include "game/trace.hpp"
#include "runners/bot_controll.hpp"
#include "runners/character_fsm.hpp"
#include "runners/pet_controller.hpp"
#include "runners/ragdoll_limbs.hpp"
#include "runners/runner_animator_keys.hpp"
#include "runners/runner_track_link.hpp"
#include "track/camera_controller.hpp"

namespace vexaroo {
namespace {

// A runner without designer data still runs, on the defaults.
const DataGame& DefaultData() {
    static const DataGame defaults;
    return defaults;
}

void ShowFx(engine::ParticleSystem* fx, bool on) {
    if (!fx) return;
    if (on) {
        fx->gameObject().SetActive(true);
        fx->Play();
    } else {
        fx->gameObject().SetActive(false);
        fx->Stop();
    }
}

}  // namespace

CharacterControll::CharacterControll() : characterFSM(std::make_unique<CharacterFSM>(*this)) {}
CharacterControll::~CharacterControll() = default;

const DataGame& CharacterControll::data() const { return dataGame ? *dataGame : DefaultData(); }

characterState CharacterControll::currentState() const { return characterFSM->CurrentState(); }

void CharacterControll::SetAnim(std::int32_t id, bool value) {
    if (animator) animator->SetBool(id, value);
}

// ---- Lifecycle ------------------------------------------------------------------------------------

void CharacterControll::Start() {
    HorizontalSpeed = data().SpeedTouch;
    _move = this;
    if (Hip) LocalPositionHip = Hip->transform().localPosition();
    heldPose_.Record(RigidbodiesRagdoll);
    ragdoll_limbs::SetCollidersOn(RigidbodiesRagdoll, false);
    isHited = false;
    ChangeHero = false;
    batRa = false;
    isFall = false;
    speedup = 1;
}

void CharacterControll::Init() {
    if (GameManager* gm = GameManager::Instance())
        if (GameController* level = gm->CurrentLevelManager()) gameController = level->handleAs<GameController>();
    if (!gameController)
        if (GameController* level = world().FindObjectOfType<GameController>())
            gameController = level->handleAs<GameController>();
    if (GameController* level = controller()) {
        level->isStartGame = false;
        if (!dataGame) dataGame = level->dataGame;
    }
    HorizontalSpeed = data().SpeedTouch;
    // Content validation refuses such data at load; a runner that meets it anyway only says so (the
    // forms without a tag can never be picked up, and a trap without a list is never passed).
    if (static_cast<int>(data().TagHuman.size()) < data().HumanAmount)
        engine::Log::Error("hero pickup tags list " + std::to_string(data().TagHuman.size()) + " of " +
                           std::to_string(data().HumanAmount) + " forms");

    hasWeapon = false;
    characterFSM->ChageState(characterState::Idle);
    const engine::Vector3 here = transform_Character ? transform_Character->position() : transform().position();
    PositionRevive = here;
    PositionStartBeforeTrap = here;
    CanVacham = true;
    Speed = data().BaseSpeed;
    InitFx();
    InitPet();
    SetCharacterInLobby();
}

void CharacterControll::InitPet() {
    // Called again whenever the shop closes: the old pet goes, so there is never more than one.
    if (PetController* old = petController.Get()) world().Destroy(old->gameObject());
    petController.Reset();
    PlayerDataManager* playerData = FindPlayerData(world());
    const int id = playerData ? playerData->GetIdEquipSkin(TypeEquipment::PET) : -1;
    if (id == -1) return;
    TemplateStorage* store = TemplateStorage::Instance();
    const auto slot = static_cast<std::size_t>(id);
    if (store && id >= 0 && slot < store->Pets.size() && store->Pets[slot]) {
        engine::GameObject& pet = world().Instantiate(*store->Pets[slot], &transform());
        // Born at the runner, then on its own: it trails the runner rather than being carried by it.
        pet.transform().SetParent(nullptr);
        pet.transform().setRotation(engine::Quaternion{1, 0, 0, 0});
        if (PetController* follower = pet.GetComponent<PetController>()) {
            petController = follower->handleAs<PetController>();
            follower->id = id;
        }
    }
    if (PetController* follower = petController.Get()) follower->Init(*this);
}

void CharacterControll::Update() {
    SteerByTouch();
    characterFSM->Tick();
}

void CharacterControll::LateUpdate() { characterFSM->LateTick(); }
void CharacterControll::FixedUpdate() { characterFSM->FixedTick(); }

// ---- Steering and motion --------------------------------------------------------------------------

void CharacterControll::SteerByTouch() {
    const engine::Input& input = world().input();
    if (input.touchCount() > 0) {
        // Only the first finger steers; the others may be tapping the screen for anything else.
        const engine::Touch& touch = input.GetTouch(0);
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                startPos = touch.deltaPosition;
                direction = {0, 0};
                break;
            case engine::TouchPhase::Moved:
                MovePos = touch.deltaPosition;
                direction = MovePos - startPos;
                break;
            case engine::TouchPhase::Ended: direction = {0, 0}; break;
            case engine::TouchPhase::Stationary:
            case engine::TouchPhase::Canceled: break;
        }
    }
    if (canmove_) move({direction.x * HorizontalSpeed * world().time().deltaTime(), 0, 0});
}

void CharacterControll::move(const engine::Vector3& offset) {
    if (!transform_Character) return;
    engine::Vector3 p = transform_Character->position() + offset;
    if (const engine::GameObject* left = BlockL.Get()) p.x = std::max(p.x, left->transform().position().x);
    if (const engine::GameObject* right = BlockR.Get()) p.x = std::min(p.x, right->transform().position().x);
    transform_Character->setPosition(p);
}

void CharacterControll::TelePort(const engine::Vector3& position) {
    if (transform_Character) transform_Character->setPosition(position);
}

void CharacterControll::Run() { move({0, 0, speedup * Speed * world().time().deltaTime()}); }
void CharacterControll::Climb() { move({0, Speed * world().time().deltaTime(), 0}); }

void CharacterControll::SetSpeedHero() {
    Oldspeed = Speed;
    Speed = data().speedHero;
}
void CharacterControll::SetSpeedHuman() { Speed = Oldspeed; }

// ---- Pads and sword -------------------------------------------------------------------------------

void CharacterControll::SetSpeedUp() {
    if (Trace::Enabled()) Trace::Event("pickup", {{"runner", "player"}, {"kind", "SpeedUp"}});
    StartCoroutine(SetTimeSpeedup());
}

engine::Routine CharacterControll::SetTimeSpeedup() {
    Sound().PlayItem_powerup();
    speedup = data().SpeedUp;
    co_await engine::WaitForSeconds(data().TimeSpeedUp);
    speedup = 1;
}

void CharacterControll::SetSpeedDown() {
    if (Trace::Enabled()) Trace::Event("pickup", {{"runner", "player"}, {"kind", "SpeedDown"}});
    speedDownTimer = StartCoroutine(SetTimeSpeeddown());
}

engine::Routine CharacterControll::SetTimeSpeeddown() {
    Sound().PlayItem_powerup();
    speedup = data().SpeedDown;
    SetSlowFx(true);
    co_await engine::WaitForSeconds(data().TimeSpeedDown);
    SetSlowFx(false);
    speedup = 1;
}

void CharacterControll::StopSpeedDown() {
    StopCoroutine(speedDownTimer);
    SetSlowFx(false);
    speedup = 1;
}

void CharacterControll::SetSword() {
    if (Trace::Enabled()) Trace::Event("pickup", {{"runner", "player"}, {"kind", "Sword"}});
    sword = StartCoroutine(SetTimeSword());
}

engine::Routine CharacterControll::SetTimeSword() {
    Sound().PlayItem_powerup();
    ShowFx(FxSword, true);
    hasWeapon = true;
    co_await engine::WaitForSeconds(data().TimeSword);
    ShowFx(FxSword, false);
    hasWeapon = false;
}

void CharacterControll::StopSword() {
    StopCoroutine(sword);
    hasWeapon = false;
    if (FxSword) FxSword->gameObject().SetActive(false);
}

void CharacterControll::SetSlowFx(bool on) { ShowFx(Slow, on); }

// ---- Coins ----------------------------------------------------------------------------------------

void CharacterControll::EatCoin(engine::GameObject& coin) {
    Sound().PlayCoin();
    if (engine::Collider* c = coin.GetComponent<engine::Collider>()) c->setEnabled(false);
    engine::Transform* body = coin.transform().FindChild(0);
    engine::Transform* effect = coin.transform().FindChild(1);
    if (!body || !effect) engine::Log::Error("coin '" + coin.name() + "' lacks its body and pickup effect children");
    if (body) body->gameObject().SetActive(false);
    const int amount = data().CoinAddInGame;
    if (GameManager* gm = GameManager::Instance()) gm->profile().AddGold(amount, "Coin in game");
    if (Trace::Enabled()) Trace::Event("coin", {{"amount", amount}});
    if (effect) effect->gameObject().SetActive(true);
    StartCoroutine(PlayFXEatCoin(coin.handle()));
}

engine::Routine CharacterControll::PlayFXEatCoin(engine::Handle<engine::GameObject> coin) {
    co_await engine::WaitForSeconds(0.3f);
    if (engine::GameObject* c = coin.Get()) world().Destroy(*c);
}

// ---- The bot --------------------------------------------------------------------------------------

void CharacterControll::VachamOtherPlayer(BotControll& bot) {
    if (bot.hasWeapon && bot.CanVacham && CanVacham) {
        Sound().PlayBodyImpact();
        CanVacham = false;
        PositionRevive = bot.transform().position();
        characterFSM->ChageState(characterState::Die);
        return;
    }
    if (batRa || !transform_Character) return;
    const float x = transform_Character->position().x;
    const bool left = x < bot.transform().position().x;
    Sound().PlayBodyImpact();
    canmove_ = false;
    batRa = true;
    const float space = data().Space_bat_ra_sau_va_cham;
    float target = left ? x - space : x + space;
    if (left) {
        if (const engine::GameObject* l = BlockL.Get())
            if (!(target > l->transform().position().x)) target = l->transform().position().x;
    } else {
        if (const engine::GameObject* r = BlockR.Get())
            if (!(target < r->transform().position().x)) target = r->transform().position().x;
    }
    if (Trace::Enabled()) Trace::Event("bounce", {{"runner", "player"}, {"to", target}});
    MoveWhenVacham = engine::tween::MoveX(*transform_Character, target, data().TimeBatRaWhenVaCham).OnComplete([this] {
        batRa = false;
        canmove_ = true;
    });
}

// ---- Death and revival ----------------------------------------------------------------------------

void CharacterControll::SetRagdoll(bool ragdoll) {
    ragdoll_limbs::SetRagdoll(ri, collider, RigidbodiesRagdoll, heldPose_, Hip, LocalPositionHip, ragdoll);
}

void CharacterControll::Die() {
    SetAnim(RunnerAnim::Run, false);
    canmove_ = false;
    SetRagdoll(true);
    if (animator) animator->setEnabled(false);
    runner_track::ShowDuelWidgets(false);
    StartCoroutine(WaitDieBeforeLose());
}

engine::Routine CharacterControll::WaitDieBeforeLose() {
    co_await engine::WaitForSeconds(1.5f);
    if (GameController* level = controller()) level->result = LevelResult::Lose;
    if (Trace::Enabled()) Trace::Event("runner_lost");
    if (GameManager* gm = GameManager::Instance()) gm->GameStateController().ChangeState(GameState::END_GAME);
}

void CharacterControll::SetCharacterWhenRevice(engine::Vector3 position) {
    GameController* level = controller();
    const bool bossBoxing = runner_track::BossIsBoxing(level);
    if (!bossBoxing && MapControll) runner_track::ResetSegmentLoot(MapControll);
    if (level) level->isEndGame = false;
    isFall = true;
    StartCoroutine(DelayTrapWhenRevive());
    Sound().SetSoundWhenStartNewLevel();
    if (GameManager* gm = GameManager::Instance())
        if (gm->mainCamera) gm->mainCamera->SetCameraWhenRevive(position);
    // Stays set: after a revival the runner no longer bounces off the bot in this level.
    batRa = true;
    MoveWhenVacham.Pause();
    if (animator) animator->setEnabled(true);
    if (bossBoxing) {
        runner_track::ReinitBossAndUi(level);
        SetAnim(RunnerAnim::Jump, false);
    }
    CanVacham = false;
    if (level) level->result = LevelResult::NotDecided;
    characterFSM->ChageState(characterState::Idle);
    engine::Transform& body = transform_Character ? *transform_Character : transform();
    body.setPosition(position);
    body.setRotation(engine::Quaternion{1, 0, 0, 0});
    SetHero(type_owner);
    SetRagdoll(false);
    if (Trace::Enabled()) Trace::Event("revived", {{"x", position.x}, {"y", position.y}, {"z", position.z}});
}

engine::Routine CharacterControll::DelayTrapWhenRevive() {
    co_await engine::WaitForSeconds(0.5f);
    isFall = false;
}

// ---- Win ------------------------------------------------------------------------------------------

void CharacterControll::Win(float timeDelay) { StartCoroutine(delayWin(timeDelay)); }

engine::Routine CharacterControll::delayWin(float timeDelay) {
    GameController* level = controller();
    const bool oneRunner = !level || level->numberPlayer < 2;
    if (oneRunner) {
        runner_track::KnockOutBoss(level);
    } else if (transform_Character) {
        engine::tween::Rotate(*transform_Character, {0, 180, 0}, 0.1f);
    }
    canmove_ = false;
    SetAnim(RunnerAnim::Win, true);
    co_await engine::WaitForSeconds(timeDelay);
    Sound().PlaySoundWin();
    level = controller();
    if (level) level->result = LevelResult::Win;
    if (GameManager* gm = GameManager::Instance()) gm->EndCurrentLevel(LevelResult::Win);
    if (dataGame) {
        dataGame->BaseSpeed += 1;
        dataGame->speedHero += 1;
        if (oneRunner) dataGame->HeartBoss = std::min(dataGame->HeartBoss + 100, 3000);
        dataGame->SpaceToBotNgu += 1;
    }
    if (GameManager* gm = GameManager::Instance())
        if (gm->mainCamera) gm->mainCamera->isFollow = false;
}

}  // namespace vexaroo
