// The bot's side of the two-runner finish: the first runner at the "Win" marker wins, the other is put
// at the second place.
#include "engine/core/object.hpp"
#include "engine/tween/tweens.hpp"
#include "game/game_controller.hpp"
#include "game/trace.hpp"
#include "runners/bot_controll.hpp"
#include "runners/character_controll.hpp"
#include "runners/character_duel.hpp"
#include "runners/runner_animator_keys.hpp"
#include "runners/trap_fail_feedback.hpp"

namespace vexaroo {

void BotControll::MoveToBoxing() {
    batRa = false;
    GameController* level = controller();
    if (level) level->isEndGame = true;
    MoveWhenVacham.Pause();
    if (level && level->result == LevelResult::Win) return;  // the player was first
    // Felt once, when the race is lost, however often the bot's body touches the marker after.
    const bool decidedNow = level && level->result != LevelResult::Lose;
    if (level) level->result = LevelResult::Lose;
    if (Trace::Enabled()) Trace::Event("bot_finish", {{"runner", TraceName()}, {"first", true}});
    if (decidedNow)
        if (CharacterControll* p = player()) PlayRaceLostFeedback(*p);
    JumpToFinish();
}

// The bot first at the finish: the player loses the race at the second place (the duel's own ending).
void BotControll::ChangeBoxing() {
    SetAnim(RunnerAnim::Run, false);
    ChageState(BotState::Win);
    if (CharacterControll* p = player()) duel::LoseWhen2vs2(*p);
}

void BotControll::LoseWhen2vs2() {
    InitFx();
    batRa = true;
    MoveWhenVacham.Kill();
    StopCoroutine(Lose);
    StopCoroutine(PunchDelay);
    ChageState(BotState::Idle);
    const GameController* level = controller();
    const engine::Vector3 second = level && level->vitriso2 ? level->vitriso2->position() : Position();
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
    if (Trace::Enabled()) Trace::Event("bot_second_place", {{"runner", TraceName()}});
}

}  // namespace vexaroo
