/*
 * Carries a run between lobby, race, end screen and revive, with the sounds, screens, banner ads
 * and analytics that belong to each stage. GameFSM builds one state per stage and ties one action
 * to it; ChangeState then picks the target, and the entered state's action does the work. The
 * actions share no data of their own: they reach the current level, the screens and the level
 * record through the GameManager reference, which must outlive the machine.
 */
#include "game/game_fsm.hpp"

#include "audio/sound_manager.hpp"
#include <algorithm>

#include "economy/data_level.hpp"
#include "economy/player_data_manager.hpp"
#include "economy/ui/data_reward_end_game.hpp"
#include "economy/ui/ui_controller.hpp"
#include "economy/ui/ui_main_lobby.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "foundation/constants.hpp"
#include "game/game_controller.hpp"
#include "game/game_manager.hpp"
#include "game/trace.hpp"
#include "runners/character_controll.hpp"
#include "services/ads/talvo_ad_manager.hpp"
#include "services/analytics.hpp"

namespace vexaroo {
namespace {
void TraceState(GameState state) { Trace::Event("game_state", {{"state", EnumName(state)}}); }
}  // namespace

GameFSM::GameFSM(GameManager& gameManager) : FSM("Game FSM") {
    using Common::FSM::FSMState;
    // The enum value serves as the state id, which lets GameManager compare GetCurrentState() with
    // a cast GameState. The states must exist before the actions, since each action takes its
    // state as owner.
    lobbyGameState = AddState(static_cast<int>(GameState::LOBBY));
    inGameState = AddState(static_cast<int>(GameState::IN_GAME));
    endGameState = AddState(static_cast<int>(GameState::END_GAME));
    reviveGameState = AddState(static_cast<int>(GameState::REVIVE));
    lobbyGameAction = std::make_unique<LobbyAction>(lobbyGameState, gameManager);
    inGameAction = std::make_unique<InGameAction>(inGameState, gameManager);
    endGameAction = std::make_unique<EndgameAction>(endGameState, gameManager);
    reviveGameAction = std::make_unique<ReviveAction>(reviveGameState, gameManager);
    lobbyGameState->AddAction(lobbyGameAction.get());
    inGameState->AddAction(inGameAction.get());
    endGameState->AddAction(endGameAction.get());
    reviveGameState->AddAction(reviveGameAction.get());
}

void GameFSM::ChangeState(GameState state) {
    // A value without a state leaves through the default case, so neither the machine nor
    // CurrentGameState changes.
    Common::FSM::FSMState* target = nullptr;
    switch (state) {
        case GameState::LOBBY: target = lobbyGameState; break;
        case GameState::REVIVE: target = reviveGameState; break;
        case GameState::IN_GAME: target = inGameState; break;
        case GameState::END_GAME: target = endGameState; break;
        default: return;
    }
    ChangeToState(target);
    CurrentGameState = state;
}

// ---- Lobby ----------------------------------------------------------------------------------------

void LobbyAction::OnEnter() {
    TraceState(GameState::LOBBY);
    Sound().PlayBGM(0);
    engine::Log::Info("Lobby action");
    // The first lobby of the session skips the banner request; the flag is cleared below, so each
    // later entry makes it.
    if (!isFirstOpenGame) TalvoAdManager::LoadBannerAds(true);
    isFirstOpenGame = false;
}

void LobbyAction::OnExit() {
    Sound().StopSound(GameSound::Lobby);
}

void LobbyAction::ShowChestKey() {
    PlayerDataManager* data = gameManager.playerDataManager;
    // The empty check must come before the clamp: with no entries last would be -1, and std::clamp
    // is undefined when its upper bound lies below the lower. With five entries, a saved index of
    // 7 gives entry 4.
    if (!data || !data->dataRewardEndGame || data->dataRewardEndGame->Datas.empty() || !gameManager.uiController) return;
    const auto& track = data->dataRewardEndGame->Datas;
    const int last = static_cast<int>(track.size()) - 1;
    const int index = std::clamp(data->GetCurrentIndexRewardEndGame(), 0, last);
    gameManager.uiController->OpenPopupChestKey(track[static_cast<std::size_t>(index)]);
}

// ---- In game --------------------------------------------------------------------------------------

void InGameAction::OnEnter() {
    TraceState(GameState::IN_GAME);
    const int display = gameManager.dataLevel().displayLevel;
    // Races alternate between two pieces by display level: 7 is odd and plays 2, 8 is even and
    // plays 1. Piece 0 is the lobby's.
    Sound().PlayBGM(display % 2 != 0 ? 2 : 1);
    engine::Log::Info("ingame action");
    TalvoAdManager::LoadBannerAds(false);
}

void InGameAction::OnExit() {
    Sound().StopSound(GameSound::BGM);
}

// ---- End game -------------------------------------------------------------------------------------

void EndgameAction::OnEnter() {
    TraceState(GameState::END_GAME);
    // The outcome is read from the level, not from the argument of EndCurrentLevel, so
    // level->result must be set before this state is entered. While it is undecided, neither an
    // end screen nor an analytics event follows.
    GameController* level = gameManager.CurrentLevelManager();
    if (!level) return;
    // EndCurrentLevel advances the record only after this state has been entered, so this is still
    // the number of the level just played.
    const int display = gameManager.dataLevel().displayLevel;
    switch (level->result) {
        case LevelResult::Win:
            Trace::Event("level_end", {{"result", "Win"}, {"displayLevel", display}});
            if (gameManager.uiController) gameManager.uiController->OpenUiWin(Constants::GOLD_WIN);
            Analytics::LogEndGameWin(display);
            break;
        case LevelResult::Lose:
            Trace::Event("level_end", {{"result", "Lose"}, {"displayLevel", display}});
            if (gameManager.uiController) gameManager.uiController->OpenUiLose();
            Analytics::LogEndGameLose(display);
            break;
        default: break;
    }
}

// ---- Revive ---------------------------------------------------------------------------------------

void ReviveAction::OnEnter() {
    TraceState(GameState::REVIVE);
    if (UiController* ui = gameManager.uiController) {
        if (ui->uiMainLobby) {
            ui->uiMainLobby->Show(true, false);
            if (ui->uiMainLobby->btnHide) ui->uiMainLobby->btnHide->SetActive(true);
        }
    }
    // The player is put back at its own PositionRevive before the lobby state takes over.
    if (GameController* level = gameManager.CurrentLevelManager())
        if (CharacterControll* player = level->Player()) player->SetCharacterWhenRevice(player->PositionRevive);
    // The revive state passes straight on to the lobby, inside its own enter.
    gameManager.GameStateController().ChangeState(GameState::LOBBY);
}

void ReviveAction::OnExit() {
    Sound().PlayFxSound(GameSound::BGM);
}

}  // namespace vexaroo
