/*
 * Each update, the guard tests whether the race is on, then where the runner stands, then how long
 * it has gone without headway; either failure ends in the same kill step. The best z reached and
 * the still time carry over between updates and restart together, so time spent outside the race
 * never counts. The free functions at the end move a body directly, for trap entries and jumps.
 */
#include "runners/track_guard.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "game/game_controller.hpp"
#include "game/game_fsm.hpp"
#include "game/game_manager.hpp"
#include "game/trace.hpp"

namespace vexaroo {

const char* TrackGuard::ReasonName(Reason reason) {
    switch (reason) {
        case Reason::OnTrack: return "on_track";
        case Reason::Below: return "below";
        case Reason::Beside: return "beside";
        case Reason::PastFinish: return "past_finish";
        case Reason::NoHeadway: return "no_headway";
    }
    return "on_track";
}

// The first failed test names the reason, so a runner both too low and too far aside reports
// Below. A limit whose object is gone, or a level without a finish position, just drops its own
// test. With floorY at 0, y = -10 is still on the track and y = -15.1 is Below.
TrackGuard::Reason TrackGuard::Where(const engine::Vector3& point, const GameController* level) const {
    if (point.y < floorY - kBelow) return Reason::Below;
    if (const engine::GameObject* left = blockL.Get())
        if (point.x < left->transform().position().x - kBeside) return Reason::Beside;
    if (const engine::GameObject* right = blockR.Get())
        if (point.x > right->transform().position().x + kBeside) return Reason::Beside;
    if (level && level->PositionWin && point.z > level->PositionWin->position().z + kPastFinish)
        return Reason::PastFinish;
    return Reason::OnTrack;
}

bool TrackGuard::Watching(GameController* level) const {
    if (!level || !level->isStartGame || level->isEndGame || !runner.state) return false;
    // In the lobby (before the first tap, after a revival) and on the end screens nobody races.
    if (GameManager* gm = GameManager::Instance())
        if (gm->GameStateController().GetCurrentState() != static_cast<int>(GameState::IN_GAME)) return false;
    switch (runner.state()) {
        case characterState::Die:
        case characterState::Win:
        case characterState::Boxing: return false;
        default: return true;
    }
}

void TrackGuard::Update() {
    GameController* level = runner.level ? runner.level() : nullptr;
    const engine::Vector3 at = transform().position();
    if (!Watching(level)) {
        // Restarting both here gives the runner the full kStillSeconds from its present place once
        // watching resumes.
        bestZ_ = at.z;
        still_ = 0;
        return;
    }
    if (const Reason reason = Where(at, level); reason != Reason::OnTrack) {
        Kill(reason, at, level);
        return;
    }
    // A revival puts the runner back behind where it had got to: headway counts from there.
    if (at.z > bestZ_ + kHeadway || at.z < bestZ_ - 2 * kHeadway) {
        // With bestZ_ at 20, any z from 19 to 20.5 leaves the clock running, so jostling on the
        // spot is no headway; 20.6 or 18.9 restarts it from the new place.
        bestZ_ = at.z;
        still_ = 0;
        return;
    }
    still_ += world().time().deltaTime();
    if (still_ >= kStillSeconds) Kill(Reason::NoHeadway, at, level);
}

void TrackGuard::Kill(Reason reason, const engine::Vector3& at, const GameController* level) {
    still_ = 0;
    bestZ_ = at.z;
    if (Trace::Enabled())
        Trace::Event("runner_off_track",
                     {{"runner", runnerName}, {"reason", ReasonName(reason)}, {"x", at.x}, {"y", at.y}, {"z", at.z}});
    // A revival must put the runner back on the track: a revive point that is off it (where another
    // runner stood when it struck, say) gives way to the last checkpoint, or to the start.
    if (runner.revivePoint && Where(*runner.revivePoint, level) != Reason::OnTrack) {
        // Tested as well, since the checkpoint may be unset or itself off the track; start is
        // taken without a test.
        const bool checkpointOn = runner.checkpoint && Where(*runner.checkpoint, level) == Reason::OnTrack;
        *runner.revivePoint = checkpointOn ? *runner.checkpoint : start;
    }
    // Comes last, so the revive point is already mended when the death begins.
    if (runner.die) runner.die();
}

namespace {
// Walks the whole hierarchy, as colliders may sit on any child; those with continuousUpTo at 0 are
// passed over.
void SkipSweeps(engine::Transform& t) {
    for (const auto& c : t.gameObject().components())
        if (auto* collider = dynamic_cast<engine::Collider*>(c.get()); collider && collider->continuousUpTo > 0)
            collider->SkipNextSweep();
    for (engine::Transform* child : t.children()) SkipSweeps(*child);
}
}  // namespace

// Only z changes, and only backwards: with the marker at 50, a body at 52.3 returns to 50 and one
// at 49 stays.
void HoldAtMarker(engine::Transform& body, const engine::GameObject& marker) {
    engine::Vector3 at = body.position();
    const float markerZ = marker.transform().position().z;
    if (at.z <= markerZ) return;
    at.z = markerZ;
    body.setPosition(at);
}

void JumpRunnerTo(engine::Transform& body, const engine::Vector3& position) {
    body.setPosition(position);
    SkipSweeps(body);
}

}  // namespace vexaroo
