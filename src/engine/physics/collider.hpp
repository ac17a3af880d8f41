#pragma once
// Colliders: the shapes of a scene object that the physics world tests. A collider belongs to the
// nearest enabled Rigidbody on its object or a parent (attachedRigidbody); without one it is static and
// follows its transform. The object's world scale (lossyScale) sizes the shape: a box scales per axis, a
// sphere by the largest axis, a capsule's length by its own axis and its radius by the larger other one.
//
// The shape fields are set like plain values, as designers set them (they are Watched: a write tells the
// physics world to read the settings again), so a change (size, radius, isTrigger, the object's layer or
// scale) takes effect at the next step;
// queries in between see the shape as it was. Toggling isTrigger on a collider that touches something
// ends its contacts (the other side gets the end) and begins them again as the new kind. Which body a
// collider belongs to is settled when it or a body above it is enabled; re-parenting an enabled
// collider under another body takes effect when it is next enabled.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/watched.hpp"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class PhysicsWorld;
class Rigidbody;

// What a solid contact tells each side. Exits repeat the last contact seen.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the other collider's rigidbody, null when it is static
    GameObject* gameObject = nullptr;  // the other collider's object
    Vector3 point{0.0f};               // world contact point
    Vector3 normal{0.0f};              // unit, pointing from the other collider towards the receiver
    Vector3 relativeVelocity{0.0f};    // receiver's velocity minus the other's, as they met
};

class Collider : public Component {
public:
    using KindOwner = Collider;
    static constexpr std::uint8_t kKind = kKindCollider;
    Collider();
    ~Collider() override;

    Watched<Vector3> center{Vector3{0.0f}};  // in the object's local space (scaled with it)
    Watched<bool> isTrigger = false;
    // A trigger moved by its transform is tested where it stands at each step, so one that covers more
    // than its own thickness in a step could jump over a thin trigger without touching it. Above zero,
    // such a step is swept: whatever the trigger passed through on its way counts as touched in that
    // step, in the order the way met them. A jump longer than this is a teleport and is not swept.
    float continuousUpTo = 0.0f;
    // The next move of this collider is a jump (a revival put back at a checkpoint), not a run: the step
    // that sees it does not sweep the way between, however short or long it is.
    void SkipNextSweep() { skipSweep_ = true; }

    // The body this collider moves with: the bound one once the physics world placed the collider,
    // otherwise the nearest Rigidbody on the object or its parents.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    using ShapeParams = std::array<float, 4>;
    // The numbers the shape is built from; a change rebuilds the shape.
    virtual ShapeParams shapeParams() const = 0;
    // The shape around the collider's center, sized for the given world scale.
    virtual std::unique_ptr<btCollisionShape> BuildShape(const Vector3& worldScale) const = 0;

private:
    friend class PhysicsWorld;

    PhysicsWorld* physics_ = nullptr;  // set while registered
    std::uint32_t id_ = 0;             // fresh for every registration, so contacts of a re-enabled collider are new
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // own object when static, a trigger, or body-less
    Rigidbody* body_ = nullptr;                  // bound body (compound child, or the body a trigger follows)
    int childIndex_ = -1;                        // index in body_'s compound, -1 when it has its own object
    int riderIndex_ = -1;                        // index in body_'s riders_
    bool needsBind_ = false;
    bool movedSinceStep_ = false;  // own object placed anew since the last narrow phase (then in movedColliders_)
    bool sweepPending_ = false;   // moved since the last step with continuousUpTo set: sweepFrom_ holds
    bool skipSweep_ = false;      // SkipNextSweep: the pending move is a jump
    Vector3 sweepFromPosition_{0.0f};
    Quaternion sweepFromRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    std::uint32_t placedVersion_ = 0;  // the transform's pose version when last placed
    Vector3 placedCenter_{0.0f};
    bool builtTrigger_ = false;
    int builtLayer_ = 0;
    ShapeParams builtParams_{};
    Vector3 builtScale_{0.0f};
};

class BoxCollider : public Collider {
public:
    Watched<Vector3> size{Vector3{1.0f, 1.0f, 1.0f}};

protected:
    ShapeParams shapeParams() const override { return {size.get().x, size.get().y, size.get().z, 0.0f}; }
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& worldScale) const override;
};

class SphereCollider : public Collider {
public:
    Watched<float> radius = 0.5f;

protected:
    ShapeParams shapeParams() const override { return {radius, 0.0f, 0.0f, 0.0f}; }
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& worldScale) const override;
};

class CapsuleCollider : public Collider {
public:
    Watched<float> radius = 0.5f;
    Watched<float> height = 2.0f;  // end to end, caps included
    Watched<int> direction = 1;    // the long axis: 0 x, 1 y, 2 z

protected:
    ShapeParams shapeParams() const override { return {radius, height, static_cast<float>(direction), 0.0f}; }
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& worldScale) const override;
};

}  // namespace engine
