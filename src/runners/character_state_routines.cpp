// The timed parts of the hero states (rope, ice, punches, hammer) and the runner's side of the finish.
#include "audio/sound_manager.hpp"
#include "economy/ui/heart_controll.hpp"
#include "economy/ui/ui_controller.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/world.hpp"
#include "engine/media/particles.hpp"
#include "engine/tween/tweens.hpp"
#include "game/data_game.hpp"
#include "game/game_controller.hpp"
#include "game/game_manager.hpp"
#include "game/trace.hpp"
#include "runners/bot_controll.hpp"
#include "runners/character_controll.hpp"
#include "runners/character_fsm.hpp"
#include "runners/runner_animator_keys.hpp"
#include "runners/runner_track_link.hpp"
#include "track/boss_controll.hpp"
#include "track/camera_controller.hpp"

namespace vexaroo {
namespace {

// The bot stands down at the second place when the player lands first; a bot that cannot do so yet
// simply stays where it is.
template <class Bot>
void MakeBotLose(Bot* bot) {
    (void)bot;
    // The test is made at compile time and works only inside a template, where a missing member
    // makes it false instead of an error. A null bot is skipped at run time.
    if constexpr (requires { bot->LoseWhen2vs2(); }) {
        if (bot) bot->LoseWhen2vs2();
    }
}

}  // namespace

// ---- Rope -----------------------------------------------------------------------------------------

void CharacterControll::BatmanAni() { StartCoroutine(WaitBatMan(0.5f)); }

// The climb starts one second after the call with a wait of 0.5: half a second of effect, then
// half a second while the rope grows. Without a rope the second half is a plain wait, so the
// timing stays the same.
engine::Routine CharacterControll::WaitBatMan(float wait) {
    SetFxBatMan(true);
    Sound().PlayBatman_Rope_loop(true);
    co_await engine::WaitForSeconds(wait);
    SetFxBatMan(false);
    if (!day_thung) {
        engine::Log::Error("runner has no rope; the climb starts without it");
        co_await engine::WaitForSeconds(0.5f);
        isClimb = true;
        co_return;
    }
    // isClimb is set only when the rope has fully grown, so pausing this tween, as LoseWhen2vs2
    // does, also holds back the climb.
    Scale_Day_Thung = engine::tween::Scale(day_thung->transform(), 1.0f, 0.5f).OnComplete([this] { isClimb = true; });
}

// ---- Ice ------------------------------------------------------------------------------------------

void CharacterControll::SetFxFrozenMan() { StartCoroutine(WaitIceInstantiate(0.7f)); }

engine::Routine CharacterControll::WaitIceInstantiate(float wait) {
    Sound().PlayIce();
    SetAnim(RunnerAnim::Frozen, true);
    for (engine::ParticleSystem* fx : FxFrozenMan)
        if (fx) fx->Play();
    // The segment is frozen at the start of the wait, while isIce is raised only at its end, after
    // the animation and effects have stopped.
    runner_track::FreezeSegment(MapControll);
    co_await engine::WaitForSeconds(wait);
    SetAnim(RunnerAnim::Frozen, false);
    for (engine::ParticleSystem* fx : FxFrozenMan)
        if (fx) fx->Stop();
    isIce = true;
}

// ---- Punches and the hammer -----------------------------------------------------------------------

void CharacterControll::StartPunch() {
    // Two routines share the punch: the effect shows from 0.2 s to 0.7 s, and the runner returns
    // to Run at 1.0 s. Only the second is kept in PunchDelay, since it changes the state and must
    // be stoppable when the runner is reset.
    SetAnim(RunnerAnim::Punch, true);
    PunchDelay = StartCoroutine(WaitBrakeWall(1.0f));
    StartCoroutine(DelayPunch(0.2f, 0.5f));
}

engine::Routine CharacterControll::WaitBrakeWall(float wait) {
    co_await engine::WaitForSeconds(wait);
    SetAnim(RunnerAnim::Punch, false);
    characterFSM->ChageState(characterState::Run);
}

// Only Hulk and Rock_Man have an effect here; for other forms the routine just waits.
engine::Routine CharacterControll::DelayPunch(float first, float second) {
    co_await engine::WaitForSeconds(first);
    if (typeHuman == TypeHuman::Hulk) SetFxHulk(true);
    if (typeHuman == TypeHuman::Rock_Man) SetFxRockMan(true);
    co_await engine::WaitForSeconds(second);
    if (typeHuman == TypeHuman::Hulk) SetFxHulk(false);
    if (typeHuman == TypeHuman::Rock_Man) SetFxRockMan(false);
}

void CharacterControll::StartThor() {
    SetAnim(RunnerAnim::Attack, true);
    PunchDelay = StartCoroutine(WaitThor(1.0f));
    StartCoroutine(DelayFxThor(0.3f, 1.0f));
}

engine::Routine CharacterControll::WaitThor(float wait) {
    co_await engine::WaitForSeconds(wait);
    SetAnim(RunnerAnim::Attack, false);
    characterFSM->ChageState(characterState::Run);
}

engine::Routine CharacterControll::DelayFxThor(float first, float second) {
    co_await engine::WaitForSeconds(first);
    Sound().PlayThunder_Thor();
    SetFxThor(true);
    co_await engine::WaitForSeconds(second);
    SetFxThor(false);
}

// ---- Finish ---------------------------------------------------------------------------------------

void CharacterControll::MoveToBoxing() {
    Sound().PlayJump_to_Boxing();
    batRa = false;
    GameController* level = controller();
    // Set before the two-runner check, so the game counts as ended even when the race is already
    // lost.
    if (level) level->isEndGame = true;
    MoveWhenVacham.Pause();
    if (level && level->numberPlayer == 2) {
        // LoseWhen2vs2 has already recorded the loss and put the runner in place; going on would
        // overwrite the result and start the jump.
        if (level->result == LevelResult::Lose) return;
        level->result = LevelResult::Win;
    }
    SetAnim(RunnerAnim::Jump, true);
    if (GameManager* gm = GameManager::Instance())
        if (gm->mainCamera) gm->mainCamera->SetCameraWhenBoxing();
    // With no body to move or no place to land, the jump is skipped and its follow-up runs at
    // once, so the finish still goes on.
    if (!transform_Character || !level || !level->PositionWin) {
        ChangeBoxing();
        return;
    }
    moveEnterTrap.Kill();
    // The next state waits for the landing, because ChangeBoxing runs when the tween completes.
    moveEnterTrap = engine::tween::Jump(*transform_Character, level->PositionWin->position(), 20.0f, 1, 1.3f)
                        .OnComplete([this] { ChangeBoxing(); });
}

// One runner, or no level at all, goes on to the boxing duel. With two runners there is no duel:
// the player enters Win directly and the bot is told it lost.
void CharacterControll::ChangeBoxing() {
    SetAnim(RunnerAnim::Run, false);
    const GameController* level = controller();
    if (!level || level->numberPlayer < 2) {
        characterFSM->ChageState(characterState::Boxing);
        return;
    }
    characterFSM->ChageState(characterState::Win);
    MakeBotLose(controller()->bot);
}

// Lowers every punch flag, so a punch in progress does not compete with the hit animation.
void CharacterControll::SetWhenisHited() {
    for (std::int32_t punch : RunnerAnim::kPunches) SetAnim(punch, false);
}

// Differs from HitedRightHand only in the animation key. isHited stays true until DelayHited has
// taken the damage and lowered that key.
void CharacterControll::HitedLeftHand() {
    Sound().PlayPunchBody();
    Sound().PlayBodyImpact();
    SetAnim(RunnerAnim::Hit, true);
    isHited = true;
    SetWhenisHited();
    StartCoroutine(DelayHited(RunnerAnim::Hit));
}

void CharacterControll::HitedRightHand() {
    Sound().PlayPunchBody();
    Sound().PlayBodyImpact();
    SetAnim(RunnerAnim::Hit1, true);
    isHited = true;
    SetWhenisHited();
    StartCoroutine(DelayHited(RunnerAnim::Hit1));
}

engine::Routine CharacterControll::DelayHited(std::int32_t animKey) {
    co_await engine::WaitForSeconds(0.001f);
    UiController* ui = nullptr;
    if (GameManager* gm = GameManager::Instance()) ui = gm->uiController;
    if (ui) ui->TruHeartPlayer(static_cast<float>(data().DamageBoss), static_cast<float>(data().HeartPlayer));
    const HeartControll* hearts = ui ? ui->heartControll.Get() : nullptr;
    // Without a heart display this is 1, and the knock-out below is ruled out.
    const float heart = hearts ? hearts->PlayerHeart() : 1.0f;
    if (Trace::Enabled()) Trace::Event("runner_hit", {{"heart", heart}});
    // Both bars empty at once is no knock-out: the boss is already down.
    if (hearts && heart <= 0 && hearts->BossHeart() > 0 && currentState() != characterState::Die) {
        // With the player at 0 and the boss at 0.2 the duel is lost; with both at 0 it is not. The
        // check for Die keeps a second hit from ending the duel again.
        if (Trace::Enabled()) Trace::Event("duel", {{"phase", "lost"}, {"player", heart}, {"boss", hearts->BossHeart()}});
        characterFSM->ChageState(characterState::Die);
        if (ui) ui->TapBtn(false);
        if (GameController* level = controller())
            if (level->Boss) level->Boss->Win();
    }
    // Reached after a knock-out as well, so neither isHited nor the hit flag stays set.
    isHited = false;
    SetAnim(animKey, false);
}

}  // namespace vexaroo
