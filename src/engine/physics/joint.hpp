#pragma once
// Joints tie the Rigidbody on their object to a connected Rigidbody (or to the world when none is set),
// for ragdolls mostly. The joint takes its frames from the poses the two bodies have when it is first
// built (at the first step both bodies are in the world), so set the bones up in their rest pose.
// Changing connectedBody rebuilds the joint at the next step. Linked bodies do not collide with each
// other unless enableCollision is set.
#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

class btTypedConstraint;
class btRigidBody;
class btTransform;

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Joint : public Component {
public:
    Joint();
    ~Joint() override;

    Handle<Rigidbody> connectedBody;  // empty: anchored to the world
    Vector3 anchor{0.0f};             // in this object's local space
    Vector3 axis{1.0f, 0.0f, 0.0f};   // local; the hinge axis, or the cone's twist axis
    bool enableCollision = false;

    bool built() const { return constraint_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // frameA/frameB: the joint frame (x along axis, origin at the anchor) in each body's space.
    virtual std::unique_ptr<btTypedConstraint> Build(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                     const btTransform& frameB) const = 0;

private:
    friend class PhysicsWorld;
    PhysicsWorld* physics_ = nullptr;
    std::unique_ptr<btTypedConstraint> constraint_;
    Rigidbody* builtA_ = nullptr;
    Rigidbody* builtB_ = nullptr;  // null when anchored to the world
    bool inWorld_ = false;         // left out while both ends are kinematic: it could move neither
};

// Holds the two bodies in their relative pose.
class FixedJoint : public Joint {
protected:
    std::unique_ptr<btTypedConstraint> Build(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                             const btTransform& frameB) const override;
};

// Turns about `axis` only (knees, elbows), optionally within [minAngle, maxAngle] degrees.
class HingeJoint : public Joint {
public:
    bool useLimits = false;
    float minAngle = -90.0f;
    float maxAngle = 90.0f;

protected:
    std::unique_ptr<btTypedConstraint> Build(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                             const btTransform& frameB) const override;
};

// Swings within a cone around `axis` and twists about it (shoulders, hips, neck). Degrees.
class ConeTwistJoint : public Joint {
public:
    float swingSpan1 = 45.0f;
    float swingSpan2 = 45.0f;
    float twistSpan = 20.0f;

protected:
    std::unique_ptr<btTypedConstraint> Build(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                             const btTransform& frameB) const override;
};

}  // namespace engine
