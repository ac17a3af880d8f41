/*
 * Gives runner code access to segments, trap groups, the boss and the duel widgets without testing
 * for them first. Segment functions resolve their handle on each call and do nothing, or answer
 * false, when it is empty. Trap queries search outwards from the marker, boss functions work on
 * the level passed in, and the screens are reached through the GameManager instance. Nothing is
 * stored here: changes land in the segment, the boss or the widgets.
 */
#include "runners/runner_track_link.hpp"

#include <algorithm>
#include <string>

#include "economy/ui/heart_controll.hpp"
#include "economy/ui/ui_controller.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "game/game_controller.hpp"
#include "game/game_manager.hpp"
#include "track/enermy.hpp"
#include "track/map_controll.hpp"
#include "track/piece_wall.hpp"
#include "track/puddle_controll.hpp"
#include "track/boss_controll.hpp"

namespace vexaroo::runner_track {
namespace {

// Null without a GameManager or without its uiController, so callers test the result before use.
UiController* Ui() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->uiController : nullptr;
}

}  // namespace

engine::Vector3 MarkerPoint(engine::GameObject& marker, int index) {
    if (engine::Transform* child = marker.transform().FindChild(index)) return child->position();
    engine::Log::Error("marker '" + marker.name() + "' lacks its child point " + std::to_string(index));
    return marker.transform().position();
}

engine::Handle<MapControll> SegmentOf(engine::GameObject& marker) {
    if (MapControll* segment = marker.GetComponentInParent<MapControll>()) return segment->handleAs<MapControll>();
    return {};
}

bool SegmentIsIce(const engine::Handle<MapControll>& segment) {
    const MapControll* s = segment.Get();
    return s && s->isIce;
}

// isIce is set even when the segment has no Ice object, since the flag, not the visible sheet, is
// what SegmentIsIce reads.
void FreezeSegment(const engine::Handle<MapControll>& segment) {
    MapControll* s = segment.Get();
    if (!s) return;
    if (s->Ice) s->Ice->SetActive(true);
    s->isIce = true;
}

void ResetSegmentLoot(const engine::Handle<MapControll>& segment) {
    if (MapControll* s = segment.Get()) s->SetDefaulLoot();
}

// The target list holds slot transforms, not pickups, so the search is for the pickup's parent. A
// slot that is not listed, for instance because it was removed before, changes nothing.
void RemoveTakenSlot(const engine::Handle<MapControll>& segment, engine::GameObject& pickup) {
    MapControll* s = segment.Get();
    engine::Transform* slot = pickup.transform().parent();
    if (!s || !slot) return;
    auto it = std::find(s->target.begin(), s->target.end(), slot);
    if (it != s->target.end()) s->target.erase(it);
}

namespace {

// The controller of the trap a marker belongs to: the nearest one around the marker, so that with many
// segments under one parent the marker's own segment answers.
template <class T>
T* NearestAround(engine::GameObject& marker) {
    // Each step up searches a wider subtree. For a marker in segment A, with A and B under one
    // track, A's subtree is searched before the track's, so A's controller is found before B's can
    // be reached.
    for (engine::Transform* t = &marker.transform(); t; t = t->parent())
        if (T* found = t->gameObject().GetComponentInChildren<T>(true)) return found;
    return nullptr;
}

}  // namespace

// Only walls and enemy groups can be broken. A marker with no such controller around it counts as
// unbroken, so the trap still applies.
bool TrapIsBroken(engine::GameObject& trapMarker, TypeTrap kind) {
    if (kind == TypeTrap::Wall) {
        const PieceWallControll* wall = NearestAround<PieceWallControll>(trapMarker);
        return wall && wall->isBrooked;
    }
    if (kind == TypeTrap::Enermy) {
        const EnermyControll* enemies = NearestAround<EnermyControll>(trapMarker);
        return enemies && enemies->isBrooked;
    }
    return false;
}
void PuddleSplash(engine::GameObject& puddle, const engine::Vector3& at) {
    if (PuddleControll* p = puddle.GetComponentInParent<PuddleControll>()) p->SetFx(at);
}

bool BossIsBoxing(GameController* level) { return level && level->Boss && level->Boss->isBoxing; }
void SetBossBoxing(GameController* level) {
    if (!level || !level->Boss) return;
    level->Boss->isBoxingState = true;
    level->Boss->isBoxing = true;
}
void ReinitBossAndUi(GameController* level) {
    if (level && level->Boss) level->Boss->Init();
    if (UiController* ui = Ui()) ui->Init();
}
// The screens and the boss are handled independently, so a level without a UiController still gets
// its boss knocked out. The force passed to Die is the boss's own ForceFinish.
void KnockOutBoss(GameController* level) {
    if (UiController* ui = Ui()) {
        if (HeartControll* hearts = ui->heartControll.Get()) hearts->ShowForceBar(false);
        ui->TapBtn(false);
    }
    if (level && level->Boss) level->Boss->Die(level->Boss->ForceFinish);
}

void ShowDuelWidgets(bool show) {
    if (UiController* ui = Ui()) {
        ui->TapBtn(show);
        ui->ShowHeart(show);
    }
}

}  // namespace vexaroo::runner_track
