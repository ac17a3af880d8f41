/*
 * Ties colliders to the physics world's registration and turns their size fields into Bullet
 * shapes. Enabling registers a collider; disabling, destroying or destruction unregisters it,
 * provided physics_ is still set. Each BuildShape works from absolute sizes and scales, so a
 * mirrored object still gets positive ones, and keeps half extents and radii at or above a small
 * minimum.
 */
#include "engine/physics/collider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_internal.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine {
namespace {

constexpr float kMinExtent = 1e-4f;  // Bullet misbehaves on degenerate shapes
// A box whose thinnest half extent is below 0.08 gets half of that extent instead: 0.02 gives a
// margin of 0.01.
constexpr float kBoxMargin = 0.04f;

float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

}  // namespace

Collider::Collider() : Component(kKind) {}

Collider::~Collider() {
    // Only a world tearing down reaches here registered: OnDisable precedes destruction otherwise.
    if (physics_) physics_->UnregisterCollider(*this, /*teardown=*/true);
}

void Collider::OnEnable() { world().physics().RegisterCollider(*this); }
void Collider::OnDisable() {
    if (physics_) physics_->UnregisterCollider(*this, false);
}
void Collider::OnDestroy() {
    if (physics_) physics_->UnregisterCollider(*this, false);
}

Rigidbody* Collider::attachedRigidbody() const {
    // Once bound, body_ is the answer even when null, which means static; before that the
    // hierarchy is searched.
    if (physics_ && !needsBind_) return body_;
    return gameObject().GetComponentInParent<Rigidbody>();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vector3& worldScale) const {
    const btVector3 half(std::max(std::fabs(size.get().x * worldScale.x) * 0.5f, kMinExtent),
                         std::max(std::fabs(size.get().y * worldScale.y) * 0.5f, kMinExtent),
                         std::max(std::fabs(size.get().z * worldScale.z) * 0.5f, kMinExtent));
    auto box = std::make_unique<btBoxShape>(half);
    // The margin sits inside the extents; thin boxes need a thinner one.
    box->setMargin(std::min(kBoxMargin, 0.5f * half[half.minAxis()]));
    return box;
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vector3& worldScale) const {
    const float s = std::max(MaxAbs(worldScale.x, worldScale.y), std::fabs(worldScale.z));
    return std::make_unique<btSphereShape>(std::max(std::fabs(radius) * s, kMinExtent));
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vector3& worldScale) const {
    // An out-of-range direction goes to the nearest axis, 5 to z, which also keeps the worldScale
    // index valid.
    const int axis = std::clamp(direction.get(), 0, 2);
    const float along = std::fabs(worldScale[axis]);
    const float across = MaxAbs(worldScale[(axis + 1) % 3], worldScale[(axis + 2) % 3]);
    // With radius 0.5, height 2 and unit scale the cylinder is 1 long; at height 0.8 it would be
    // negative, so it becomes 0 and the capsule a sphere.
    const float r = std::max(std::fabs(radius) * across, kMinExtent);
    // Bullet's height is the distance between the cap centres.
    const float cylinder = std::max(std::fabs(height) * along - 2.0f * r, 0.0f);
    switch (axis) {
        case 0: return std::make_unique<btCapsuleShapeX>(r, cylinder);
        case 2: return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        default: return std::make_unique<btCapsuleShape>(r, cylinder);
    }
}

}  // namespace engine
