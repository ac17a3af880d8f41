#pragma once
// The game machine: lobby, in game, end game and revive, one action each.
#include <memory>

#include "foundation/fsm.hpp"
#include "foundation/vocabulary.hpp"

namespace vexaroo {

class GameManager;

class LobbyAction : public Common::FSM::FSMAction {
public:
    LobbyAction(Common::FSM::FSMState* owner, GameManager& gameManager)
        : FSMAction(owner), gameManager(gameManager) {}
    void OnEnter() override;
    void OnExit() override;
    // Opens the chest popup with the current end-of-level reward (clamped to the track's last). The game
    // manager calls it when a level is ready and the player holds enough keys.
    void ShowChestKey();

    GameManager& gameManager;
    bool isFirstOpenGame = true;
};

class InGameAction : public Common::FSM::FSMAction {
public:
    InGameAction(Common::FSM::FSMState* owner, GameManager& gameManager)
        : FSMAction(owner), gameManager(gameManager) {}
    void OnEnter() override;
    void OnExit() override;
    GameManager& gameManager;
};

class EndgameAction : public Common::FSM::FSMAction {
public:
    EndgameAction(Common::FSM::FSMState* owner, GameManager& gameManager)
        : FSMAction(owner), gameManager(gameManager) {}
    void OnEnter() override;
    GameManager& gameManager;
};

class ReviveAction : public Common::FSM::FSMAction {
public:
    ReviveAction(Common::FSM::FSMState* owner, GameManager& gameManager)
        : FSMAction(owner), gameManager(gameManager) {}
    void OnEnter() override;
    void OnExit() override;
    GameManager& gameManager;
};

class GameFSM : public Common::FSM::FSM {
public:
    explicit GameFSM(GameManager& gameManager);

    // Changes to the state of that value and records it once the change has completed.
    void ChangeState(GameState state);

    GameState CurrentGameState = GameState::LOBBY;

    Common::FSM::FSMState* lobbyGameState = nullptr;
    Common::FSM::FSMState* inGameState = nullptr;
    Common::FSM::FSMState* endGameState = nullptr;
    Common::FSM::FSMState* reviveGameState = nullptr;
    std::unique_ptr<LobbyAction> lobbyGameAction;
    std::unique_ptr<InGameAction> inGameAction;
    std::unique_ptr<EndgameAction> endGameAction;
    std::unique_ptr<ReviveAction> reviveGameAction;
};

}  // namespace vexaroo
