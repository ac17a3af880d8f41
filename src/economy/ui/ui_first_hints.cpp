/*
 * Runs a small state machine each late frame that picks the hint line on screen, or none.
 * LateUpdate checks that a race is under way, resets its state on a new level, advances the step
 * from what the runner has done or from elapsed time, and hands the line to Show. Show touches the
 * text and the panel only when they differ.
 */
#include "economy/ui/ui_first_hints.hpp"

#include <cmath>
#include <string>

#include "economy/data_level.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/text.hpp"
#include "game/game_controller.hpp"
#include "game/game_fsm.hpp"
#include "game/game_manager.hpp"
#include "runners/character_controll.hpp"

namespace vexaroo {

void UiFirstHints::Show(std::string_view text) {
    engine::Text* t = txtHint.Get();
    if (!t) return;
    const bool on = !text.empty();
    if (on && t->text != text) t->text = std::string(text);
    engine::GameObject* shown = objHint ? objHint.Get() : &t->gameObject();
    if (shown && shown->activeSelf() != on) shown->SetActive(on);
}

void UiFirstHints::LateUpdate() {
    GameManager* gm = GameManager::Instance();
    GameController* level = gm ? gm->CurrentLevelManager() : nullptr;
    const bool racing = level && level->Player() && level->isStartGame &&
                        gm->GameStateController().GetCurrentState() == static_cast<int>(GameState::IN_GAME);
    // Step and timer are left alone here, so the same level picks up where it stopped.
    if (!racing) {
        Show({});
        return;
    }
    const CharacterControll& runner = *level->Player();
    if (level != level_) {  // each teaching level starts from the first rule
        level_ = level;
        step_ = gm->dataLevel().displayLevel <= lastLevel ? Step::Steer : Step::Done;
        startX_ = runner.Position().x;
        shownFor_ = 0;
    }
    shownFor_ += world().time().deltaTime();
    if (step_ == Step::Steer && (std::abs(runner.Position().x - startX_) >= steerDistance || shownFor_ > maxSeconds)) {
        step_ = Step::Pickups;
        shownFor_ = 0;
    }
    // Tested in the same frame as the step above: a trap type already set skips the pickup line,
    // while the zeroed timer keeps the time limit from ending it at once.
    if (step_ == Step::Pickups && (runner.typeTrap != TypeTrap::None || shownFor_ > maxSeconds)) step_ = Step::Done;
    if (runner.StateNow() == characterState::Die) step_ = Step::Done;  // the lose screen is coming
    switch (step_) {
        case Step::Steer: Show(kSteer); break;
        case Step::Pickups: Show(kPickupRule); break;
        case Step::Done: Show({}); break;
    }
}

}  // namespace vexaroo
