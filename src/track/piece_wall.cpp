#include "track/piece_wall.hpp"

#include <algorithm>

#include "audio/sound_manager.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/trace.hpp"
#include "runners/tags.hpp"

namespace vexaroo {

void PieceWall::Awake() {
    if (!collider) collider = gameObject().GetComponent<engine::Collider>();
}

void PieceWall::OnTriggerEnter(engine::Collider& other) {
    // Each test reads the flag as it is now: an earlier test of this contact may have broken the wall.
    engine::GameObject& hitter = other.gameObject();
    if (hitter.CompareTag(Tags::RightHand) && !Broken()) {
        Sound().PlayPunchWall();
        Break(&other);
    }
    if (hitter.CompareTag(Tags::BotRightHand) && !Broken()) Break(&other);
    if (hitter.CompareTag(Tags::Boss) && !Broken()) {
        Sound().PlayWallBreak();
        Break(&other);
    }
}

void PieceWall::Break(const engine::Collider* breaker) {
    ReleasePieces(breaker);
    if (pieceWallControll) pieceWallControll->isBrooked = true;
    Trace::Event("wall_broken", {{"wall", gameObject().name()}, {"by", breaker ? breaker->gameObject().tag() : ""}});
}

void PieceWall::ReleasePieces(const engine::Collider* breaker) {
    const engine::Vector3 from = breaker ? breaker->transform().position() : transform().position();
    for (engine::Rigidbody* piece : listPieceWall) {
        if (!piece) continue;
        piece->isKinematic = false;
        piece->WakeUp();
        if (breakImpulse <= 0) continue;
        engine::Vector3 away = piece->transform().position() - from;
        away.y = std::max(away.y, 0.0f) + 0.5f;  // a little lift so the burst clears the ground
        piece->AddForce(engine::math::Normalized(away) * breakImpulse * piece->mass.get(), engine::ForceMode::Impulse);
    }
}

}  // namespace vexaroo
