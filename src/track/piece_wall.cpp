#include "track/piece_wall.hpp"

#include <algorithm>

#include "audio/sound_manager.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/trace.hpp"
#include "runners/tags.hpp"
#include "track/fragment_flight.hpp"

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
    int index = 0;
    for (engine::Rigidbody* piece : listPieceWall) {
        if (!piece) continue;
        if (flight) {
            flight->Launch(*piece, BurstVelocity(*piece, from), TumbleSpin(*piece, from, index++));
            continue;
        }
        piece->isKinematic = false;
        piece->WakeUp();
        if (breakImpulse <= 0) continue;
        piece->AddForce(BurstVelocity(*piece, from) * piece->mass.get(), engine::ForceMode::Impulse);
    }
}

engine::Vector3 PieceWall::BurstVelocity(const engine::Rigidbody& piece, const engine::Vector3& from) const {
    if (breakImpulse <= 0) return {0, 0, 0};
    engine::Vector3 away = piece.transform().position() - from;
    away.y = std::max(away.y, 0.0f) + 0.5f;  // a little lift so the burst clears the ground
    return engine::math::Normalized(away) * breakImpulse;
}

engine::Vector3 PieceWall::TumbleSpin(const engine::Rigidbody& piece, const engine::Vector3& from, int index) {
    // Tipping over forwards, away from the blow, some faster than others and a little askew: no two
    // neighbours turn alike, and no random number is drawn (the game's draws stay as they were).
    engine::Vector3 away = piece.transform().position() - from;
    away.y = 0;
    if (glm::length(away) < 1e-3f) away = {0, 0, 1};
    const engine::Vector3 forward = engine::math::Normalized(away);
    const engine::Vector3 tip{forward.z, 0, -forward.x};  // about the horizontal axis across the flight
    const float rate = 2.0f + 1.5f * static_cast<float>(index % 3);
    const float askew = 0.8f * static_cast<float>(index % 2 == 0 ? 1 : -1);
    return tip * rate + engine::Vector3{0, askew, 0} + forward * (0.5f * askew);
}

}  // namespace vexaroo
