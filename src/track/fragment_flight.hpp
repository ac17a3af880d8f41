#pragma once
// The fragments of a broken wall (and the bodies of a knocked enemy group) on their way down: each flies
// off with the velocity the burst gave it, tumbles, falls under gravity, bounces on the floor the wall stood on, slides to a stop and comes
// to rest lying flat on a face. Past the floor's sides there is nothing to land on: such a fragment
// falls out of sight and is put away.
//
// Worked out here rather than by the physics world: a wall is a dozen boxes or more, the finish wall
// several dozen, and the physics spent more on their floor contacts and pairs each frame than a whole
// race frame costs. Nothing in the game reacts to a fragment (what blocks a runner is the wall's broken
// flag; what stops the knocked-out boss is a finish piece's own collider), so fragments meet only the
// floor, never each other.
//
// Clock: the scaled game clock (Update with Time::deltaTime): fragments hang still while the game is
// paused. With nothing left in the air the component switches itself off and costs nothing.
#include <cstddef>
#include <limits>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace vexaroo {

class FragmentFlight : public engine::Component {
public:
    ~FragmentFlight() override;  // a world torn down with fragments in the air takes them out of the count
    // The floor: its height above this object's own (0: the floor the wall stands on), and how far it
    // reaches either side of this object's own x. The floor is taken as long as the track.
    float floorHeight = 0.0f;
    float floorHalfWidth = std::numeric_limits<float>::infinity();
    // Below the floor by this much a fragment that missed it is out of sight: it is hidden.
    float fallDepth = 20.0f;
    float gravity = 9.81f;

    // Room for this many fragments, taken when the wall is built, so a break allocates nothing.
    void Reserve(std::size_t count) { pieces_.reserve(count); }
    // Takes a fragment out of the physics world (its collider and body off) and throws it from where
    // it stands with this velocity (m/s) and spin (rad/s, world axes). Switches the flight on. It lands
    // as its box collider, or as the box round its capsule collider.
    void Launch(engine::Rigidbody& piece, const engine::Vector3& velocity, const engine::Vector3& spin);

    std::size_t launchedCount() const { return pieces_.size(); }
    std::size_t movingCount() const { return moving_; }
    // Fragments still moving in every running flight of the process (one game runs in it): what tells
    // the frame-cost report that a race frame carries debris.
    static std::size_t MovingEverywhere() { return movingEverywhere_; }
    // A launched fragment lying still on the floor (false while it moves, and for one put away).
    bool IsResting(std::size_t index) const { return index < pieces_.size() && pieces_[index].state == State::Resting; }

protected:
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class State { Flying, Resting, Gone };
    struct Piece {
        engine::Transform* transform = nullptr;
        // Its world pose, worked on here and written to the transform in its parent's space, taken
        // once at the launch (the wall a fragment hangs under stands still while it flies).
        engine::Vector3 position{0.0f};
        engine::Quaternion rotation{1, 0, 0, 0};
        engine::Vector3 parentPosition{0.0f};
        engine::Quaternion parentRotationInverse{1, 0, 0, 0};
        engine::Vector3 parentScale{1.0f};
        engine::Vector3 velocity{0.0f};
        engine::Vector3 spin{0.0f};
        engine::Vector3 half{0.5f};  // half extents of its box, in its own axes
        bool onFloor = false;        // touched down: sliding, settling onto a face
        State state = State::Flying;
    };
    void Advance(Piece& piece, float floorY, float floorX, float dt);
    // How far the box reaches below its centre, turned as it is.
    static float ReachDown(const Piece& piece, const engine::Quaternion& rotation);

    void Settled();  // a moving fragment came to rest or was put away

    std::vector<Piece> pieces_;
    std::size_t moving_ = 0;
    bool counted_ = false;  // moving_ is in movingEverywhere_ (while the flight runs)
    static inline std::size_t movingEverywhere_ = 0;
};

}  // namespace vexaroo
