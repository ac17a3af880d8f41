/*
 * Registers joints with the physics world while they are enabled, and builds each kind's Bullet
 * constraint from two bodies and a joint frame in each one's space. The constraint refers to both
 * bodies, so they must outlive it.
 */
#include "engine/physics/joint.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_internal.hpp"

namespace engine {

Joint::Joint() = default;

Joint::~Joint() {
    if (physics_) physics_->UnregisterJoint(*this);
}

void Joint::OnEnable() { world().physics().RegisterJoint(*this); }
void Joint::OnDisable() {
    if (physics_) physics_->UnregisterJoint(*this);
}
void Joint::OnDestroy() {
    if (physics_) physics_->UnregisterJoint(*this);
}

std::unique_ptr<btTypedConstraint> FixedJoint::Build(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                     const btTransform& frameB) const {
    return std::make_unique<btFixedConstraint>(a, b, frameA, frameB);
}

std::unique_ptr<btTypedConstraint> HingeJoint::Build(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                     const btTransform& frameB) const {
    // Bullet hinges turn about the frame's z; ours is x.
    const btTransform zToX(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI));
    // The quarter turn about y carries z onto x; multiplied on the right, it turns each frame
    // about its own origin, so the anchor stays put.
    auto hinge = std::make_unique<btHingeConstraint>(a, b, frameA * zToX, frameB * zToX);
    if (useLimits) hinge->setLimit(minAngle * math::kDeg2Rad, maxAngle * math::kDeg2Rad);
    return hinge;
}

std::unique_ptr<btTypedConstraint> ConeTwistJoint::Build(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                         const btTransform& frameB) const {
    auto cone = std::make_unique<btConeTwistConstraint>(a, b, frameA, frameB);
    // Bullet's cone twists about the frame's x, so the frames go in unturned, unlike the hinge's;
    // limits are in radians, 45 degrees becoming about 0.785.
    cone->setLimit(swingSpan1 * math::kDeg2Rad, swingSpan2 * math::kDeg2Rad, twistSpan * math::kDeg2Rad);
    return cone;
}

}  // namespace engine
