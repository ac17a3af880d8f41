#pragma once
// A runner's ragdoll (the player's and the bot's alike): limbs held by the animation (kinematic) while the
// runner lives, thrown to the physics when it dies. While held they have nothing to touch (no marker,
// hazard or pickup reacts to a limb), so their colliders are switched off: a running runner then costs
// the physics its detector, hands and capsule, not every limb as well.
#include <cstddef>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"

namespace vexaroo::ragdoll_limbs {

inline void SetCollidersOn(const std::vector<engine::Rigidbody*>& limbs, bool on) {
    for (engine::Rigidbody* limb : limbs)
        if (limb)
            if (engine::Collider* c = limb->gameObject().GetComponent<engine::Collider>()) c->setEnabled(on);
}

// Thrown to the physics (true) or held by the animation again (false).
inline void SetThrown(const std::vector<engine::Rigidbody*>& limbs, bool thrown) {
    for (engine::Rigidbody* limb : limbs)
        if (limb) limb->isKinematic = !thrown;
    SetCollidersOn(limbs, thrown);
}

// Where the animation holds each limb, taken at start and put back on revival.
struct HeldPose {
    std::vector<engine::Vector3> positions;
    std::vector<engine::Quaternion> rotations;

    void Record(const std::vector<engine::Rigidbody*>& limbs) {
        positions.clear();
        rotations.clear();
        for (engine::Rigidbody* limb : limbs) {
            positions.push_back(limb ? limb->transform().localPosition() : engine::Vector3{0, 0, 0});
            rotations.push_back(limb ? limb->transform().localRotation() : engine::Quaternion{1, 0, 0, 0});
        }
    }
    void Restore(const std::vector<engine::Rigidbody*>& limbs) const {
        for (std::size_t i = 0; i < limbs.size() && i < positions.size(); ++i)
            if (engine::Rigidbody* limb = limbs[i]) {
                limb->transform().setLocalPosition(positions[i]);
                limb->transform().setLocalRotation(rotations[i]);
            }
    }
};

// The runner's whole body: thrown (its main body dynamic, its main collider solid, the limbs to the
// physics), or whole again (all held, at rest, the limbs and the hip where the animation holds them).
inline void SetRagdoll(engine::Rigidbody* body, engine::Collider* mainCollider, const std::vector<engine::Rigidbody*>& limbs,
                       const HeldPose& held, engine::GameObject* hip, const engine::Vector3& hipLocal, bool ragdoll) {
    if (body) {
        if (!ragdoll) {
            body->setVelocity({0, 0, 0});
            body->setAngularVelocity({0, 0, 0});
        }
        body->isKinematic = !ragdoll;
    }
    if (mainCollider) mainCollider->isTrigger = !ragdoll;
    SetThrown(limbs, ragdoll);
    if (ragdoll) return;
    held.Restore(limbs);
    if (hip) hip->transform().setLocalPosition(hipLocal);
}

}  // namespace vexaroo::ragdoll_limbs
