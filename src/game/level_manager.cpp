/*
 * Prepares a level as its component wakes and passes the result on when it ends. Waking clears the
 * result, draws a sky for the main camera and shows the lobby's hide button; the last two are
 * skipped when an object they need is absent. EndGame records the result before handing it to the
 * game manager.
 */
#include "game/level_manager.hpp"

#include "economy/ui/ui_controller.hpp"
#include "economy/ui/ui_main_lobby.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "game/game_manager.hpp"
#include "game/template_storage.hpp"

namespace vexaroo {

void LevelManager::Awake() {
    Result = LevelResult::NotDecided;
    // The sky: a drawn material of the store, shown as the camera's clear colour.
    if (TemplateStorage* storage = TemplateStorage::Instance(); storage && !storage->skyboxes.empty()) {
        const int count = static_cast<int>(storage->skyboxes.size());
        // randomRange excludes its upper bound: three skies give 0, 1 or 2.
        const int pick = randomRange ? randomRange(0, count) : engine::Random::Range(0, count);
        if (const auto& sky = storage->skyboxes[static_cast<std::size_t>(pick)])
            if (engine::Camera* camera = engine::Camera::main(world())) camera->backgroundColor = sky->color();
    }
    if (GameManager* gm = GameManager::Instance())
        if (gm->uiController && gm->uiController->uiMainLobby && gm->uiController->uiMainLobby->btnHide)
            gm->uiController->uiMainLobby->btnHide->SetActive(true);
}

void LevelManager::EndGame(LevelResult levelResult) {
    Result = levelResult;
    if (GameManager* gm = GameManager::Instance()) gm->DelayedEndgame(levelResult);
}

}  // namespace vexaroo
