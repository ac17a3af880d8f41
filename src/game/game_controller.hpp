#pragma once
// The race controller of a level scene: the meeting point of the level (runners, boss, finish markers,
// track segments, result). It reports to the game manager on its first frame.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "foundation/vocabulary.hpp"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace vexaroo {

struct DataGame;
class CharacterControll;
class BotControll;
class BossControll;
class MapControll;
class WallEndGame;

class GameController : public engine::Component {
public:
    // Designer-set references (set by the level scene's builder).
    CharacterControll* player = nullptr;
    BotControll* bot = nullptr;
    DataGame* dataGame = nullptr;
    engine::Transform* PositionWin = nullptr;
    engine::Transform* vitriso2 = nullptr;
    BossControll* Boss = nullptr;
    std::vector<MapControll*> map;
    engine::Transform* MapParent = nullptr;
    WallEndGame* wallEndGame = nullptr;
    int numberPlayer = 1;
    int numberTrap = 3;
    bool isTutorial = false;
    engine::Color ColorGround{1, 1, 1, 1};

    // Level state.
    bool isStartGame = false;
    bool isEndGame = false;
    bool hasHighWall = false;
    bool hasEnermy = false;
    LevelResult result = LevelResult::NotDecided;

    CharacterControll* Player() const { return player; }
    void SetStartGame(bool started) { isStartGame = started; }

    // The lobby's play control: the runners start running.
    virtual void OnStartGame();

protected:
    void Start() override;
};

}  // namespace vexaroo
