#include "game/game_controller.hpp"

#include "audio/sound_manager.hpp"
#include "game/game_manager.hpp"
#include "game/trace.hpp"
#include "runners/character_controll.hpp"

namespace vexaroo {

void GameController::Start() {
    // The level is up: level sounds reset, then the game manager takes the level over (lobby).
    if (SoundManager* sound = SoundManager::Instance()) sound->SetSoundWhenStartNewLevel();
    if (GameManager* gm = GameManager::Instance()) gm->OnLevelFinishedLoading(*this);
    if (player) player->Init();
}

void GameController::OnStartGame() {
    isStartGame = true;
    Trace::Event("race_start", {{"numberPlayer", numberPlayer}});
}

}  // namespace vexaroo
