#pragma once
// A runner's ragdoll limbs: held by the animation (kinematic) while the runner lives, thrown to the
// physics when it dies. While held they have nothing to touch (no marker, hazard or pickup reacts to a
// limb), so their colliders are switched off: a running runner then costs the physics its detector,
// hands and capsule, not every limb as well.
#include <vector>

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

}  // namespace vexaroo::ragdoll_limbs
