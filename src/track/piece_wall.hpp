#pragma once
// A breakable wall: its fragments stand still until the first punch (the player's or the bot's hand) or
// the knocked-out boss reaches the wall; then they are handed to physics and scatter. The broken flag is
// shared by every PieceWall of one wall, so one punch breaks it all and a broken wall never reacts again.
#include <vector>

#include "engine/core/component.hpp"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace vexaroo {

class PieceWallControll : public engine::Component {
public:
    bool isBrooked = false;
};

class PieceWall : public engine::Component {
public:
    std::vector<engine::Rigidbody*> listPieceWall;  // held kinematic until the wall breaks
    PieceWallControll* pieceWallControll = nullptr;
    engine::Collider* collider = nullptr;  // its own collider, taken when created
    // A small push away from what broke the wall, so the fragments burst rather than slump.
    // 0 leaves them to gravity and the contact alone.
    float breakImpulse = 2.5f;

    void OnTriggerEnter(engine::Collider& other) override;
    // Hands every fragment to physics (also used by the finish wall).
    void ReleasePieces(const engine::Collider* breaker);

protected:
    void Awake() override;

private:
    bool Broken() const { return pieceWallControll && pieceWallControll->isBrooked; }
    void Break(const engine::Collider* breaker);
};

}  // namespace vexaroo
