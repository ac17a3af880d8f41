#include "economy/ui/ui_race_hud.hpp"

#include <algorithm>
#include <string>

#include "economy/data_level.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/game_controller.hpp"
#include "game/game_fsm.hpp"
#include "game/game_manager.hpp"
#include "runners/character_controll.hpp"

namespace vexaroo {

float UiRaceHud::Progress(float startZ, float z, float finishZ) {
    if (finishZ <= startZ) return 0;
    return std::clamp((z - startZ) / (finishZ - startZ), 0.0f, 1.0f);
}

void UiRaceHud::LateUpdate() {
    engine::GameObject* hud = objHud.Get();
    if (!hud) return;
    GameManager* gm = GameManager::Instance();
    GameController* level = gm ? gm->CurrentLevelManager() : nullptr;
    const int state = gm ? gm->GameStateController().GetCurrentState() : -1;
    const engine::GameObject* hides = objHidesHud.Get();
    const bool racing = level && level->Player() && level->PositionWin && level->isStartGame &&
                        (state == static_cast<int>(GameState::IN_GAME) || state == static_cast<int>(GameState::REVIVE)) &&
                        !(hides && hides->activeInHierarchy());
    if (hud->activeSelf() != racing) hud->SetActive(racing);
    if (!racing) return;
    const float z = level->Player()->transform().position().z;
    if (level != level_) {  // a new level: the bar starts where the runner stands
        level_ = level;
        startZ_ = z;
    }
    const int display = gm->dataLevel().displayLevel;
    if (display != shownLevel_) {  // written on a change only: the frame allocates nothing
        shownLevel_ = display;
        if (engine::Text* t = txtLevel.Get()) t->text = "LEVEL " + std::to_string(display);
    }
    if (engine::Image* bar = imgProgress.Get())
        bar->setFillAmount(Progress(startZ_, z, level->PositionWin->position().z));
}

}  // namespace vexaroo
