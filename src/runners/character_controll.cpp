/*
 * Runs the player's own runner: touch steering, the equipped form and pet, keys and coins, death
 * and revival, and the finish. Init finds the level's GameController and puts the runner on its
 * starting values; after that, states are entered through characterFSM, whose actions call back
 * into methods such as Win. The controller's isEndGame and result are shared with the bot, and
 * whichever runner writes the result first at the finish decides the race. Death and victory end
 * in timed routines that set the result before they tell the GameManager.
 */
#include "runners/character_controll.hpp"

#include <algorithm>
#include <string>

#include "audio/sound_manager.hpp"
#include "economy/data_level.hpp"
#include "economy/player_data_manager.hpp"
#include "economy/profile.hpp"
#include "economy/ui/heart_controll.hpp"
#include "economy/ui/ui_top.hpp"
#include "economy/ui/ui_controller.hpp"
#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/tween/tweens.hpp"
#include "game/data_game.hpp"
#include "game/game_controller.hpp"
#include "game/game_fsm.hpp"
#include "game/game_manager.hpp"
#include "game/template_storage.hpp"
#include "game/trace.hpp"
#include "runners/bot_controll.hpp"
#include "runners/character_duel.hpp"
#include "runners/runner_fsm.hpp"
#include "runners/pet_controller.hpp"
#include "runners/runner_animator_keys.hpp"
#include "runners/runner_track_link.hpp"
#include "runners/tags.hpp"
#include "runners/trap_fail_feedback.hpp"
#include "runners/trap_rule.hpp"
#include "track/boss_controll.hpp"
#include "track/camera_controller.hpp"

namespace vexaroo {

CharacterControll::CharacterControll() : characterFSM(std::make_unique<CharacterFSM>(*this)) {
    // characterFSM owns the machine and machine_ merely points at it, so both must change together
    // if the machine is ever replaced.
    machine_ = characterFSM.get();
}
// The unique_ptr needs the full type of CharacterFSM at the place where the destructor is defined.
CharacterControll::~CharacterControll() = default;

characterState CharacterControll::currentState() const { return characterFSM->CurrentState(); }
void CharacterControll::EnterState(characterState state) { characterFSM->ChageState(state); }
SoundManager& CharacterControll::sound() const { return Sound(); }
const char* CharacterControll::OtherRunnerTag() const { return Tags::Bot; }

// ---- Lifecycle ------------------------------------------------------------------------------------

void CharacterControll::Start() {
    Runner::Start();
    HorizontalSpeed = data().SpeedTouch;
}

void CharacterControll::Init() {
    // The manager's current level comes first; the search through the world serves a level that
    // runs without the manager.
    if (GameManager* gm = GameManager::Instance())
        if (GameController* level = gm->CurrentLevelManager()) gameController = level->handleAs<GameController>();
    if (!gameController)
        if (GameController* level = world().FindObjectOfType<GameController>())
            gameController = level->handleAs<GameController>();
    if (GameController* level = controller()) {
        level->isStartGame = false;
        // Data already set on the runner wins over the level's.
        if (!dataGame) dataGame = level->dataGame;
    }
    // Read after the level's data may have been taken over just above, so the speed comes from
    // that data.
    HorizontalSpeed = data().SpeedTouch;
    // Content validation refuses such data at load; a runner that meets it anyway only says so (the
    // forms without a tag can never be picked up, and a trap without a list is never passed).
    if (static_cast<int>(data().TagHuman.size()) < data().HumanAmount)
        engine::Log::Error("hero pickup tags list " + std::to_string(data().TagHuman.size()) + " of " +
                           std::to_string(data().HumanAmount) + " forms");

    hasWeapon = false;
    EnterState(characterState::Idle);
    // Until a trap or pickup moves it, the revival point is the start position.
    PositionRevive = Position();
    PositionStartBeforeTrap = PositionRevive;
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
    // -1 means no pet, and also no player data. The old pet is already gone by then, so
    // unequipping leaves the runner without one.
    const int id = playerData ? playerData->GetIdEquipSkin(TypeEquipment::PET) : -1;
    if (id == -1) return;
    TemplateStorage* store = TemplateStorage::Instance();
    const auto slot = static_cast<std::size_t>(id);
    // The test on id matters beside the one on slot, because a negative id has become a huge slot
    // number.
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
    Runner::Update();
}

void CharacterControll::SteerByTouch() {
    const engine::Input& input = world().input();
    if (input.touchCount() > 0) {
        // Only the first finger steers; the others may be tapping the screen for anything else.
        const engine::Touch& touch = input.GetTouch(0);
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                // Remembered as the base for the moves that follow: direction is the current delta
                // less this one, so a start of (1, 0) and a move of (13, 4) give (12, 4).
                startPos = touch.deltaPosition;
                direction = {0, 0};
                break;
            case engine::TouchPhase::Moved:
                MovePos = touch.deltaPosition;
                direction = MovePos - startPos;
                break;
            case engine::TouchPhase::Ended: direction = {0, 0}; break;
            // A finger held still changes nothing here, so the runner goes on sliding in the last
            // direction.
            case engine::TouchPhase::Stationary:
            case engine::TouchPhase::Canceled: break;
        }
    }
    // Outside the touch test on purpose of the kept direction: movement goes on from frame to
    // frame. Only x is used; with direction.x 10, a speed of 0.5 and a frame of 0.02 s the runner
    // shifts by 0.1.
    if (canmove()) move({direction.x * HorizontalSpeed * world().time().deltaTime(), 0, 0});
}

// ---- Forms and coins ------------------------------------------------------------------------------

// Without the player's data (a runner on its own) the runner keeps the own form it was given.
TypeHuman CharacterControll::OwnForm() {
    int own = static_cast<int>(type_owner);
    if (GameManager* gm = GameManager::Instance())
        if (gm->playerDataManager) own = gm->playerDataManager->GetIdEquipSkin(TypeEquipment::SKIN);
    // A negative id, as when no skin is equipped, quietly becomes form 0, Human. An id past the
    // last form is bad data and is logged before it gets the same treatment.
    if (own < 0) own = 0;
    if (own >= kFormCount) {
        engine::Log::Error("equipped skin " + std::to_string(own) + " is no hero form; the runner starts as Human");
        own = 0;
    }
    return static_cast<TypeHuman>(own);
}

// The weapon goes with Spider_Man1, and with the few forms that keep the own form's weapon.
bool CharacterControll::WeaponShownWith(TypeHuman form) const {
    // An owner of Spider_Man1 thus keeps the weapon while changed to Hulk, but not while changed
    // to Bat_Man.
    if (form == TypeHuman::Spider_Man1) return true;
    switch (form) {
        case TypeHuman::Human:
        case TypeHuman::Aquaman:
        case TypeHuman::Hulk:
        case TypeHuman::Spider_Man:
        case TypeHuman::Super_Man: return type_owner == TypeHuman::Spider_Man1;
        default: return false;
    }
}

void CharacterControll::PayCoin() {
    const int amount = data().CoinAddInGame;
    if (GameManager* gm = GameManager::Instance()) gm->profile().AddGold(amount, "Coin in game");
    if (Trace::Enabled()) Trace::Event("coin", {{"runner", TraceName()}, {"amount", amount}});
}

void CharacterControll::EatKey(engine::GameObject& key) {
    // The key is hidden on the first contact, so a second contact with it ends here and cannot pay
    // twice.
    if (!key.activeSelf()) return;
    key.SetActive(false);
    sound().PlayCoin();
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->playerDataManager) return;
    DataLevel& record = gm->dataLevel();
    // Marked and stored in the level's record as well as added to the profile's keys.
    record.isKeyCollected = true;
    gm->playerDataManager->SetDataLevel(record);
    gm->profile().AddKey(1, "key_on_track");
    Trace::Event("key_collected", {{"displayLevel", record.displayLevel}, {"keys", gm->profile().GetKey()}});
}

// ---- Death and revival ----------------------------------------------------------------------------

void CharacterControll::OnDied() {
    // Steering has to be stopped here because SteerByTouch runs in every state and asks only
    // canmove.
    setCanmove(false);
    runner_track::ShowDuelWidgets(false);
    StartCoroutine(WaitDieBeforeLose());
}

engine::Routine CharacterControll::WaitDieBeforeLose() {
    co_await engine::WaitForSeconds(1.5f);
    // Set before the game state changes, so END_GAME finds the result already decided.
    if (GameController* level = controller()) level->result = LevelResult::Lose;
    if (GameManager* gm = GameManager::Instance()) gm->GameStateController().ChangeState(GameState::END_GAME);
}

// Puts a dead runner back into play, on the track or in the boss duel. Which of the two is asked
// once at the top, before the boss is set up anew, because two later steps depend on the same
// answer.
void CharacterControll::SetCharacterWhenRevice(engine::Vector3 position) {
    GameController* level = controller();
    const bool bossBoxing = runner_track::BossIsBoxing(level);
    if (!bossBoxing && MapControll) runner_track::ResetSegmentLoot(MapControll);
    // RunAction does not move the runner while this is set.
    if (level) level->isEndGame = false;
    StartRevival();
    ClearTrapFailFeedback(*this);
    sound().SetSoundWhenStartNewLevel();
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
    // A result left at Lose would make IdleAction show the beaten pose in a race and make
    // MoveToBoxing turn the runner away at the finish.
    if (level) level->result = LevelResult::NotDecided;
    // Comes last, when the flags and the result are back to those of a running race.
    PutTogetherAt(position);
}

// ---- Win ------------------------------------------------------------------------------------------

void CharacterControll::Win(float timeDelay) { StartCoroutine(delayWin(timeDelay)); }

// Shows the victory first and settles the level after the delay. A missing controller counts as a
// level with one runner: that one has a boss to knock out, while the winner of a race is turned
// around instead.
engine::Routine CharacterControll::delayWin(float timeDelay) {
    GameController* level = controller();
    const bool oneRunner = !level || level->numberPlayer < 2;
    if (oneRunner) {
        runner_track::KnockOutBoss(level);
    } else if (transform_Character) {
        engine::tween::Rotate(*transform_Character, {0, 180, 0}, 0.1f);
    }
    setCanmove(false);
    SetAnim(RunnerAnim::Win, true);
    co_await engine::WaitForSeconds(timeDelay);
    sound().PlaySoundWin();
    // Fetched again because the level may have gone during the wait.
    level = controller();
    if (level) level->result = LevelResult::Win;
    if (GameManager* gm = GameManager::Instance()) gm->EndCurrentLevel(LevelResult::Win);
    // After EndCurrentLevel, so that the level is closed with the data it was played with.
    if (dataGame) GrowAfterWin(*dataGame, oneRunner);
    if (GameManager* gm = GameManager::Instance())
        if (gm->mainCamera) gm->mainCamera->isFollow = false;
}

// ---- Finish: the duel, or the race against the bot ------------------------------------------------

void CharacterControll::MoveToBoxing() {
    sound().PlayJump_to_Boxing();
    batRa = false;
    GameController* level = controller();
    // Stops RunAction from moving the runner, also when the race is already lost and the method
    // returns below.
    if (level) level->isEndGame = true;
    MoveWhenVacham.Pause();
    if (level && level->numberPlayer == 2) {
        // The bot's own MoveToBoxing makes the mirror test for Win, so the first to arrive keeps
        // the result and the second never jumps.
        if (level->result == LevelResult::Lose) return;  // the bot was first
        // Written before the jump, not after it, so a bot that arrives during the jump already
        // finds the race decided.
        level->result = LevelResult::Win;
    }
    JumpToFinish();
}

void CharacterControll::ChangeBoxing() {
    SetAnim(RunnerAnim::Run, false);
    GameController* level = controller();
    // With one runner the finish leads to the boss duel; with two, the player who gets this far
    // has won the race.
    if (!level || level->numberPlayer < 2) {
        EnterState(characterState::Boxing);
        return;
    }
    EnterState(characterState::Win);
    // The bot stands down at the second place.
    if (BotControll* bot = level->bot) bot->LoseWhen2vs2();
}

// Sets up the duel without entering the Boxing state; BoxingAction does the same steps when the
// state is entered.
void CharacterControll::StartBoxing() {
    setCanmove(false);
    runner_track::SetBossBoxing(controller());
    runner_track::ShowDuelWidgets(true);
    duel::RouteDuelTaps(*this);
    if (Trace::Enabled()) Trace::Event("duel", {{"phase", "boxing"}, {"player", 1.0f}, {"boss", 1.0f}});
}

void CharacterControll::SetWhenisHited() {
    // The hit can interrupt whichever punch is playing, so the whole list is switched off.
    for (std::int32_t punch : RunnerAnim::kPunches) SetAnim(punch, false);
}

// A boss hit costs hearts; the last one is a knock-out, unless the boss is down too.
void CharacterControll::OnTrapFailed(TypeTrap kind) { PlayTrapFailFeedback(*this, kind); }
void CharacterControll::OnHazard(std::string_view kind) { PlayHazardFeedback(*this, kind); }

// The UI keeps the count of hearts: the damage is taken off there first, then the remainder is
// read back to decide the duel.
void CharacterControll::OnBossHitLanded() {
    UiController* ui = nullptr;
    if (GameManager* gm = GameManager::Instance()) ui = gm->uiController;
    if (ui) ui->TruHeartPlayer(static_cast<float>(data().DamageBoss), static_cast<float>(data().HeartPlayer));
    const HeartControll* hearts = ui ? ui->heartControll.Get() : nullptr;
    // Without a heart display the value 1 serves the trace alone; the knock-out below needs the
    // display.
    const float heart = hearts ? hearts->PlayerHeart() : 1.0f;
    if (Trace::Enabled()) Trace::Event("runner_hit", {{"runner", TraceName()}, {"heart", heart}});
    // The test for Die lets the duel be lost once, even if another hit lands while the runner is
    // falling.
    if (hearts && heart <= 0 && hearts->BossHeart() > 0 && currentState() != characterState::Die) {
        if (Trace::Enabled()) Trace::Event("duel", {{"phase", "lost"}, {"player", heart}, {"boss", hearts->BossHeart()}});
        EnterState(characterState::Die);
        PlayDuelLostFeedback(*this);
        // Taps are switched off so the beaten player can no longer punch.
        if (ui) ui->TapBtn(false);
        if (GameController* level = controller())
            if (level->Boss) level->Boss->Win();
    }
}

}  // namespace vexaroo
