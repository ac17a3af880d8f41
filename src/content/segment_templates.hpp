#pragma once
// The track segment templates as the designers write them (data/segments.json), and the engine
// templates built from them. Each template is one stretch of track: checkpoint, the "SetMap" marker,
// coin groups, the row of hero pickup slots, the trap zone, the trap's entry and exit markers with their
// points, the trap itself, then hazards, pickups and bonus spots.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/content_error.hpp"
#include "engine/core/math.hpp"
#include "engine/core/prefab.hpp"

namespace vexaroo {

struct DataGame;

struct TrackLayout {
    float halfWidth = 4.0f;                     // the side limits stand at +-halfWidth
    engine::Vector3 templatePosition{0, 0, 10}; // where every segment is made, under the track parent
    engine::Vector3 runnerStart{0, 0, 0};
    std::vector<float> slotsOneRunner{-2.6f, 0, 2.6f};  // x of each pickup slot
    std::vector<float> slotsTwoRunner{-3, -1, 1, 3};
};

struct SegmentItem {
    std::string kind;  // a fixed tag: "Banana", "Puddle", "Wind", "SpeedUp", "SpeedDown", "Sword", "Coin"
    float x = 0, z = 0;
};

struct SegmentBonus {
    float minX = 0, maxX = 0, minZ = 0, maxZ = 0, y = 0.5f;
    bool isActive = true, isRadom = true;
    int idElement = 0;
    std::vector<std::string> items;
};

struct SegmentPlan {
    std::string name;
    int idTrap = 0;
    bool hasTrap = true;
    float checkpointZ = 1, setMapZ = 4, lootZ = 16, trapZoneZ = 22;
    float trapFrom = 28, trapTo = 40;  // the trap's extent along the segment
    float enterZ = 26;
    engine::Vector3 enterPass{0, 0, 0}, enterFall{0, 0, 0};
    engine::Vector3 exitCenter{0, 0, 0}, exitSize{10, 8, 1}, exitLanding{0, 0, 0};
    std::vector<std::vector<engine::Vector2>> coinGroups;  // (x, z) of each coin
    std::vector<SegmentItem> hazards;
    std::vector<SegmentItem> pickups;
    std::vector<SegmentBonus> bonus;
    int wallColumns = 4, wallRows = 3;
    float pieceHeight = 1.2f;
    int enemyCount = 4, enemyLooks = 3;
    std::vector<float> slots;  // empty: the track's slots for the list's kind of level
};

struct SegmentCatalog {
    TrackLayout track;
    std::vector<engine::Color> heroColors;  // by form value
    std::vector<SegmentPlan> ListMapTrap1;
    std::vector<SegmentPlan> ListMapTrap2;
};

// Reads the catalog; every missing or mistyped field is reported (file "segments.json", JSON path).
void ParseSegmentCatalog(const nlohmann::json& root, SegmentCatalog& out, ContentErrors& errors);

// The slots of a template in a list for numberPlayer runners.
const std::vector<float>& SlotsOf(const SegmentPlan& plan, const TrackLayout& track, int numberPlayer);

// One engine template. length: how far the segment runs; rise: the height its far end stands above its
// start (a high wall). The made segment's MapControll reads dataGame, which must outlive the template.
engine::PrefabRef BuildSegmentPrefab(const SegmentPlan& plan, const SegmentCatalog& catalog, DataGame* dataGame,
                                     int numberPlayer, float length, float rise);

// Fills dataGame.ListMapTrap1/2 from a checked catalog (list position 1 the high wall, 4 the enemies).
void FillSegmentTemplates(const SegmentCatalog& catalog, DataGame& dataGame);

// The length and rise the track builder gives a template at a list position.
float SegmentLengthAt(const DataGame& dataGame, int position);
float SegmentRiseAt(const DataGame& dataGame, int position);

}  // namespace vexaroo
