#pragma once
// The race controller of a level scene: the meeting point of the level (runners, boss, finish markers,
// track segments, result). On its first frame it reports to the game manager, prepares the runners and
// builds the track out of randomly drawn segment templates.
#include <string>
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
    std::vector<MapControll*> map;  // placement order; starts with the segments listed in the scene
    engine::Transform* MapParent = nullptr;
    WallEndGame* wallEndGame = nullptr;
    int numberPlayer = 1;
    int numberTrap = 3;
    bool isTutorial = false;
    engine::Color ColorGround{1, 1, 1, 1};
    // The finish area (the "Win" marker, PositionWin, vitriso2, the ring): moved to the far end of the
    // track once it is built, since the track's length depends on what was drawn. Null: left in place.
    engine::Transform* FinishParent = nullptr;
    // Where the finish area stands past the end of the last segment.
    float finishGap = 2.0f;
    // The key pickup of the run-up (null: none) and the share of levels that show it (0 to 100).
    engine::GameObject* keyPickup = nullptr;
    int levelsWithKeyPercent = 0;

    // Level state.
    bool isStartGame = false;
    bool isEndGame = false;
    bool hasHighWall = false;
    bool hasEnermy = false;
    LevelResult result = LevelResult::NotDecided;

    CharacterControll* Player() const { return player; }
    void SetStartGame(bool started) { isStartGame = started; }

    // Sounds reset, report to the game manager, runners prepared, track built, the key pickup shown when
    // the level carries one not yet collected. Runs on the first frame.
    void Init();
    // The lobby's play control: the runners start running.
    virtual void OnStartGame();
    // Places numberTrap segment templates one behind the other, then colours and textures the track.
    void RandomMap();
    static engine::Color RandomColorGruond();
    // The ground texture of a display level (cycles through the first three of the storage's list).
    static int GroundTextureIndex(int displayLevel);

    // The far end of the built track, in MapParent's space (local): where the last segment ends.
    engine::Vector3 TrackEndLocal() const;
    // Length of a segment along the track by its template position (enemy segments are longer).
    float SegmentLength(int templatePosition) const;

    // Which template each placed segment came from, in placement order (for traces and tools).
    const std::vector<int>& placedTemplates() const { return placedTemplates_; }

protected:
    void Start() override;

private:
    void PlaceFinish();

    std::vector<int> placedTemplates_;
    std::vector<int> mapTemplate_;  // parallel to map: template position, -1 for designer-listed segments
};

}  // namespace vexaroo
