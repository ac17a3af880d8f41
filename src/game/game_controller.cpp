/*
 * Sets up one level and starts its race. Init resets the level's flags, announces the level to the
 * game manager, decides whether the key shows, readies the runners and has RandomMap build the
 * track; OnStartGame later sets the runners moving. RandomMap draws templates without repeats and
 * pushes the earlier segments away from the start each time, so the first one drawn ends up
 * farthest out. map and mapTemplate_ run in parallel, and TrackEndLocal needs both to find where
 * PlaceFinish puts the finish.
 */
#include "game/game_controller.hpp"

#include <algorithm>

#include "audio/sound_manager.hpp"
#include "economy/data_chest.hpp"
#include "economy/data_level.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/world.hpp"
#include "foundation/enum_names.hpp"
#include "game/data_game.hpp"
#include "game/game_manager.hpp"
#include "game/template_storage.hpp"
#include "game/trace.hpp"
#include "runners/bot_controll.hpp"
#include "runners/character_controll.hpp"
#include "runners/runner_fsm.hpp"
#include "track/map_controll.hpp"
#include "track/material_gruond.hpp"

namespace vexaroo {
namespace {

// Template positions with their own spacing rules.
constexpr int kHighWallTemplate = 1;
constexpr int kEnemyTemplate = 4;

void RunBot(BotControll& b) {
    // The second request leaves and re-enters the run state, restarting its motion cleanly.
    b.ChageState(BotState::Run);
    b.ChageState(BotState::Run);
    if (b._move) b._move->setCanmove(true);
}

// Without a game manager the level counts as display level 1, which selects ground texture 0.
int CurrentDisplayLevel() {
    if (GameManager* gm = GameManager::Instance()) return gm->dataLevel().displayLevel;
    return 1;
}

}  // namespace

void GameController::Start() { Init(); }

void GameController::Init() {
    Sound().SetSoundWhenStartNewLevel();
    hasHighWall = false;
    hasEnermy = false;
    isEndGame = false;
    if (GameManager* gm = GameManager::Instance()) gm->OnLevelFinishedLoading(*this);
    if (keyPickup) {
        const DataLevel* record = GameManager::Instance() ? &GameManager::Instance()->dataLevel() : nullptr;
        // The key shows only if the record exists, its key is not yet collected and the display
        // level is one that has a key; otherwise the object is switched off.
        const bool shown = record && !record->isKeyCollected &&
                           DataChestKey::LevelHasKey(record->displayLevel, levelsWithKeyPercent);
        keyPickup->SetActive(shown);
        if (shown) Trace::Event("key_on_track", {{"displayLevel", record->displayLevel}});
    }
    if (player) player->Init();
    if (numberPlayer == 2 && bot) bot->Init();
    RandomMap();
}

void GameController::OnStartGame() {
    isStartGame = true;
    // Movement is enabled through _move when it is set, else through the player itself, which is
    // an IMove too.
    if (player) {
        if (player->characterFSM) player->characterFSM->ChageState(characterState::Run);
        (player->_move ? player->_move : static_cast<Talvo::Move::IMove*>(player))->setCanmove(true);
    }
    if (numberPlayer == 2) {
        if (bot) RunBot(*bot);
        if (player) player->CanVacham = true;
    }
    Trace::Event("race_start", {{"numberPlayer", numberPlayer}});
}

// Only the hue varies: saturation and value have equal bounds, 0.25 and 0.87.
engine::Color GameController::RandomColorGruond() { return engine::Random::ColorHSV(0, 1, 0.25f, 0.25f, 0.87f, 0.87f); }

// Cycles through three textures: display levels 1, 2, 3 and 4 give 0, 1, 2 and 0.
int GameController::GroundTextureIndex(int displayLevel) {
    switch (displayLevel % 3) {
        case 1: return 0;
        case 2: return 1;
        default: return 2;
    }
}

// Track length taken by a template, 0 without tuning data. The high wall has the ordinary length;
// its extra height is added separately.
float GameController::SegmentLength(int templatePosition) const {
    if (!dataGame) return 0;
    return templatePosition == kEnemyTemplate ? dataGame->SpaceEnermy : dataGame->SpaceBetween2Map;
}

void GameController::RandomMap() {
    placedTemplates_.clear();
    // Segments already in map get -1, meaning no known template, so they move with the others but
    // are left out of the segment trace.
    mapTemplate_.assign(map.size(), -1);
    const std::vector<engine::PrefabRef>* templates = nullptr;
    if (dataGame) {
        if (numberPlayer == 2)
            templates = &dataGame->ListMapTrap2;
        else if (numberPlayer == 1 || numberPlayer == -1)
            templates = &dataGame->ListMapTrap1;
    }
    if (templates && MapParent) {
        std::vector<int> candidates(templates->size());
        for (std::size_t i = 0; i < candidates.size(); ++i) candidates[i] = static_cast<int>(i);
        // Each template is used once a level: never more segments than there are templates.
        // and the first display levels hold shorter tracks than the level itself asks (the designer data
        // lengthens them with progress).
        const GameManager* gm = GameManager::Instance();
        // Without a game manager numberTrap stands in for the cap, so it adds no limit of its own.
        const int allowed = gm ? MaxTrapsAt(*dataGame, gm->dataLevel().displayLevel) : numberTrap;
        const int count = std::min({numberTrap, static_cast<int>(candidates.size()), allowed});
        for (int n = 0; n < count; ++n) {
            const int r = engine::Random::Range(0, static_cast<int>(candidates.size()));
            const int t = candidates[static_cast<std::size_t>(r)];
            if (t == kHighWallTemplate) hasHighWall = true;
            if (t == kEnemyTemplate) hasEnermy = true;
            const engine::PrefabRef& prefab = (*templates)[static_cast<std::size_t>(t)];
            MapControll* segment = nullptr;
            if (prefab && *prefab) {
                engine::GameObject& placed = world().Instantiate(*prefab, MapParent);
                segment = placed.GetComponent<MapControll>();
            }
            // The new segment takes the template's place nearest the start; everything before it moves on.
            for (MapControll* earlier : map) {
                if (!earlier) continue;
                engine::Transform& t2 = earlier->transform();
                engine::Vector3 p = t2.localPosition();
                // The shift is the new segment's own size. With spacings of 60 and a wall height
                // of 6, drawing templates 2, 1 and 4 moves the first segment by z 60 and y 6 for
                // the wall, then by z 60 for the enemies: 120 and 6 in all.
                if (hasHighWall) {
                    p.y += dataGame->SpaceHighWall;
                    p.z += dataGame->SpaceBetween2Map;
                } else if (hasEnermy) {
                    p.z += dataGame->SpaceEnermy;
                } else {
                    p.z += dataGame->SpaceBetween2Map;
                }
                t2.setLocalPosition(p);
            }
            // Cleared after each draw, or the next segment would shift the track by this one's
            // spacing.
            hasHighWall = false;
            hasEnermy = false;
            candidates.erase(candidates.begin() + r);
            placedTemplates_.push_back(t);
            // Both lists grow together so that their indices keep matching; placedTemplates_
            // records the draw even when no segment came of it.
            if (segment) {
                map.push_back(segment);
                mapTemplate_.push_back(t);
            }
        }
        // Traced after the last draw, because every draw still moves the earlier segments.
        for (std::size_t i = 0; i < map.size(); ++i)
            if (map[i] && mapTemplate_[i] >= 0)
                Trace::Event("segment", {{"kind", map[i]->idTrap},
                                         {"template", mapTemplate_[i]},
                                         {"z", map[i]->transform().position().z}});
    }

    std::string texture;
    if (TemplateStorage* storage = TemplateStorage::Instance()) {
        const int index = GroundTextureIndex(CurrentDisplayLevel());
        if (index < static_cast<int>(storage->textures_map.size()))
            texture = storage->textures_map[static_cast<std::size_t>(index)];
    }
    // Drawn once per track, so all segments share one ground colour.
    ColorGround = RandomColorGruond();
    for (MapControll* segment : map) {
        if (!segment) continue;
        if (segment->materialGruond) segment->materialGruond->randomColor(ColorGround);
        if (segment->MaterialTrap) segment->MaterialTrap->randomColor(ColorGround);
        segment->SetTexture(texture);
    }
    PlaceFinish();
}

// Finds the far end in MapParent's local space by comparing every segment's end, since the last
// entry in map may be the one nearest the start. Null entries are skipped, and an empty map gives
// the origin.
engine::Vector3 GameController::TrackEndLocal() const {
    engine::Vector3 end{0, 0, 0};
    bool any = false;
    for (std::size_t i = 0; i < map.size(); ++i) {
        if (!map[i]) continue;
        const int t = i < mapTemplate_.size() ? mapTemplate_[i] : -1;
        const engine::Vector3 p = map[i]->transform().localPosition();
        // A segment without a known template is measured as an ordinary one, using position 0.
        engine::Vector3 segmentEnd = p + engine::Vector3{0, 0, t >= 0 ? SegmentLength(t) : SegmentLength(0)};
        // What follows a high wall stands higher, so a track ending in one has its finish raised
        // too.
        if (t == kHighWallTemplate && dataGame) segmentEnd.y += dataGame->SpaceHighWall;
        if (!any || segmentEnd.z > end.z) end = segmentEnd;
        any = true;
    }
    return end;
}

// Must run after the segments have their final places. The gap is added in local space before the
// conversion, so it follows MapParent's rotation and scale. With no segments the finish stays
// where it is.
void GameController::PlaceFinish() {
    if (!FinishParent || !MapParent || map.empty()) return;
    const engine::Vector3 end = TrackEndLocal() + engine::Vector3{0, 0, finishGap};
    FinishParent->setPosition(MapParent->TransformPoint(end));
}

}  // namespace vexaroo
