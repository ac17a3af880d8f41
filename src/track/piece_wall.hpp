#pragma once
// A breakable wall: its fragments stand still until the first punch (the player's or the bot's hand) or
// the knocked-out boss reaches the wall; then they burst away and scatter (on the wall's fragment
// flight, track/fragment_flight.hpp, or in the physics world for a wall without one). The broken flag is
// shared by every PieceWall of one wall, so one punch breaks it all and a broken wall never reacts again.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace vexaroo {

class FragmentFlight;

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
    // Where the fragments fly when the wall breaks (the walls the game builds have one): off the
    // physics, meeting only the floor. Without one they are handed to the physics world.
    FragmentFlight* flight = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;
    // Throws every fragment (also used by the finish wall).
    void ReleasePieces(const engine::Collider* breaker);

protected:
    void Awake() override;

private:
    engine::Vector3 BurstVelocity(const engine::Rigidbody& piece, const engine::Vector3& from) const;
    static engine::Vector3 TumbleSpin(const engine::Rigidbody& piece, const engine::Vector3& from, int index);
    bool Broken() const { return pieceWallControll && pieceWallControll->isBrooked; }
    void Break(const engine::Collider* breaker);
};

}  // namespace vexaroo
