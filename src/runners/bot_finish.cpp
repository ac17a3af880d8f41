// The bot's side of the two-runner finish: the first runner at the "Win" marker wins, the other is put
// at the second place.
#include "economy/ui/ui_controller.hpp"
#include "economy/ui/ui_lose.hpp"
#include "engine/core/object.hpp"
#include "engine/tween/tweens.hpp"
#include "game/game_controller.hpp"
#include "game/game_manager.hpp"
#include "game/trace.hpp"
#include "runners/bot_controll.hpp"
#include "runners/character_duel.hpp"
#include "runners/bot_fsm.hpp"
#include "runners/character_fsm.hpp"
#include "runners/runner_animator_keys.hpp"
#include "track/camera_controller.hpp"

namespace vexaroo {
namespace {

// The bot first at the finish: the player loses the race at the second place (the duel's own ending).
void MakePlayerLose(CharacterControll& player, GameController*) { duel::LoseWhen2vs2(player); }

}  // namespace

void BotControll::MoveToBoxing() {
    batRa = false;
    GameController* level = controller();
    if (level) level->isEndGame = true;
    MoveWhenVacham.Pause();
    if (level && level->result == LevelResult::Win) return;  // the player was first
    if (level) level->result = LevelResult::Lose;
    if (Trace::Enabled()) Trace::Event("bot_finish", {{"runner", "bot"}, {"first", true}});
    SetAnim(RunnerAnim::Jump, true);
    if (GameManager* gm = GameManager::Instance())
        if (gm->mainCamera) gm->mainCamera->SetCameraWhenBoxing();
    if (!transform_Character || !level || !level->PositionWin) {
        ChangeBoxing();
        return;
    }
    moveEnterTrap.Kill();
    moveEnterTrap = engine::tween::Jump(*transform_Character, level->PositionWin->position(), 20.0f, 1, 1.3f)
                        .OnComplete([this] { ChangeBoxing(); });
}

void BotControll::ChangeBoxing() {
    SetAnim(RunnerAnim::Run, false);
    ChageState(BotState::Win);
    GameController* level = controller();
    if (CharacterControll* p = player()) MakePlayerLose(*p, level);
}

void BotControll::LoseWhen2vs2() {
    InitFx();
    batRa = true;
    MoveWhenVacham.Kill();
    StopCoroutine(Lose);
    StopCoroutine(PunchDelay);
    ChageState(BotState::Idle);
    const GameController* level = controller();
    const engine::Vector3 second = level && level->vitriso2 ? level->vitriso2->position()
                                                            : (transform_Character ? transform_Character->position()
                                                                                   : transform().position());
    TelePort(second);
    SetCharacterWhenRevice(second);
    Scale_Day_Thung.Kill();
    Move_X.Kill();
    moveEnterTrap.Kill();
    StopCoroutine(TrapDelay);
    if (day_thung) day_thung->transform().setLocalScale({0, 0, 0});
    SetHero(type_owner);
    engine::Transform& body = transform_Character ? *transform_Character : transform();
    body.setRotation(engine::math::Euler(0, 180, 0));
    if (Trace::Enabled()) Trace::Event("bot_second_place", {{"runner", "bot"}});
}

// The boss is hidden in two-runner levels; these answer its fists as the player's runner would.
void BotControll::HitedLeftHand() {
    SetAnim(RunnerAnim::Hit, true);
    isHited = true;
    for (std::int32_t punch : RunnerAnim::kPunches) SetAnim(punch, false);
    StartCoroutine(DelayHited(RunnerAnim::Hit));
}

void BotControll::HitedRightHand() {
    SetAnim(RunnerAnim::Hit1, true);
    isHited = true;
    for (std::int32_t punch : RunnerAnim::kPunches) SetAnim(punch, false);
    StartCoroutine(DelayHited(RunnerAnim::Hit1));
}

engine::Routine BotControll::DelayHited(std::int32_t animKey) {
    co_await engine::WaitForSeconds(0.001f);
    isHited = false;
    SetAnim(animKey, false);
}

}  // namespace vexaroo
