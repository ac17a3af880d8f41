/*
 * Keeps a Bullet rigid body and its compound shape in step with a component's setting fields, and
 * turns force, torque, velocity and pose requests into Bullet calls. ApplySettings compares the
 * fields with built copies of what Bullet last received. The force, torque and velocity setters
 * run it first, so they act on the current type and mass. When they push a dynamic body they end
 * in Wake, which activates it and queues it for the physics world. That world's pointer is null
 * while the body is unregistered, so its uses are guarded by a null check or by inWorld_.
 */
#include "engine/physics/rigidbody.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_internal.hpp"

namespace engine {
namespace {

// Bullet reads a mass of 0 as immovable, so a dynamic body's mass is raised to at least this. The
// inverse mass the force modes divide by then stays above zero.
constexpr float kMinMass = 1e-7f;
// Below these speeds (m/s, rad/s) for the physics world's rest time a body counts as at rest and
// sleeps. Bullet's own defaults (0.8, 1.0) are loose enough to freeze a wall fragment that is still
// slowly toppling over; these let it finish, and a short rest time then puts it to sleep soon after.
constexpr float kSleepLinearSpeed = 0.3f;
constexpr float kSleepAngularSpeed = 0.5f;
const btVector3 kZero(0, 0, 0);

// A body-less inertia: a solid ball of radius 0.5.
btVector3 DefaultInertia(float mass) { return btVector3(1, 1, 1) * (0.1f * mass); }

// Per-second drag as Bullet's per-second fraction of velocity lost.
float DampingFromDrag(float drag) { return std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 1.0f); }

}  // namespace

Rigidbody::Rigidbody()
    : Component(kKind), compound_(std::make_unique<btCompoundShape>(/*enableDynamicAabbTree=*/true, 0)) {
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, compound_.get(), DefaultInertia(1.0f));
    // The body keeps a raw pointer to the compound. Members are destroyed in reverse order of
    // declaration, so compound_ must stay declared before body_ to outlive it.
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserIndex(kOwnerBody);
    body_->setUserPointer(this);
    // Gravity is set per body here, so a sleeping body sees a gravity change too.
    body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body_->setSleepingThresholds(kSleepLinearSpeed, kSleepAngularSpeed);
}

Rigidbody::~Rigidbody() {
    // Done in the destructor body, while body_ and compound_ still exist for the world to let go
    // of.
    if (physics_) physics_->UnregisterBody(*this, /*teardown=*/true);
}

void Rigidbody::OnEnable() { world().physics().RegisterBody(*this); }
void Rigidbody::OnDisable() {
    if (physics_) physics_->UnregisterBody(*this, false);
}
void Rigidbody::OnDestroy() {
    if (physics_) physics_->UnregisterBody(*this, false);
}

// The type is settled first because a switch forces the mass and gravity blocks below to run
// again. The built copies of mass, damping and constraints start at values the defaults do not
// match, so the first call writes all three.
void Rigidbody::ApplySettings() {
    btRigidBody& b = *body_;
    if (isKinematic != builtKinematic_) {
        const bool wasInWorld = inWorld_;
        // Bullet sorts a body by its flags when it is added, so the type changes while the body is
        // out of the world.
        if (wasInWorld) physics_->RemoveBodyFromWorld(*this);
        builtKinematic_ = isKinematic;
        b.setLinearVelocity(kZero);
        b.setAngularVelocity(kZero);
        b.clearForces();
        if (builtKinematic_) {
            b.setCollisionFlags(b.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            b.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            b.setCollisionFlags(b.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            // Forced, because setActivationState ignores a change while the state is
            // DISABLE_DEACTIVATION, which the kinematic branch sets.
            b.forceActivationState(ACTIVE_TAG);
            b.setDeactivationTime(0);
        }
        // Bullet derives a kinematic body's velocity from the gap between this pose and the world
        // pose; making them equal keeps the switch from producing a false speed.
        b.setInterpolationWorldTransform(b.getWorldTransform());
        massDirty_ = true;
        builtGravity_ = !useGravity;  // re-applied below for the new type
        if (wasInWorld) physics_->AddBodyToWorld(*this);
    }
    // The dirty flag covers a type switch, where the mass value is the same but Bullet's mass
    // properties must change.
    if (massDirty_ || mass != builtMass_) UpdateMassProperties();
    if (useGravity != builtGravity_) {
        builtGravity_ = useGravity;
        const Vector3 g = physics_ ? physics_->gravity() : Vector3{0.0f, -9.81f, 0.0f};
        b.setGravity(useGravity && !builtKinematic_ ? ToBt(g) : kZero);
        // A sleeping body is not integrated, so without this it would hang in place after gravity
        // is switched on.
        if (useGravity) Wake();
    }
    if (drag != builtDrag_ || angularDrag != builtAngularDrag_) {
        builtDrag_ = drag;
        builtAngularDrag_ = angularDrag;
        // A drag of 0.05 becomes 1 - exp(-0.05), about 0.049, so a body loses some 4.9% of its
        // speed per second whatever the step length. Negative drag counts as 0.
        b.setDamping(DampingFromDrag(drag), DampingFromDrag(angularDrag));
    }
    if (constraints != builtConstraints_) {
        builtConstraints_ = constraints;
        using RC = RigidbodyConstraints;
        // A factor of 0 cancels motion on that world axis: FreezePositionY alone gives a linear
        // factor of (1, 0, 1).
        auto free = [this](std::uint32_t flag) { return (constraints & flag) ? 0.0f : 1.0f; };
        b.setLinearFactor(btVector3(free(RC::FreezePositionX), free(RC::FreezePositionY), free(RC::FreezePositionZ)));
        b.setAngularFactor(btVector3(free(RC::FreezeRotationX), free(RC::FreezeRotationY), free(RC::FreezeRotationZ)));
    }
}

void Rigidbody::UpdateMassProperties() {
    massDirty_ = false;
    builtMass_ = mass;
    btRigidBody& b = *body_;
    if (builtKinematic_) {
        // Zero mass means no inverse mass, so contacts with dynamic bodies cannot push it.
        b.setMassProps(0, kZero);
        // Bullet marks mass-0 bodies static; a kinematic body must stay in the moving set.
        b.setCollisionFlags(b.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
    } else {
        const float m = std::max(mass.get(), kMinMass);
        btVector3 inertia = DefaultInertia(m);
        // An empty compound has no extent to measure, so the ball's inertia stays: mass 2 gives
        // 0.2 on each axis.
        if (compound_->getNumChildShapes() > 0) compound_->calculateLocalInertia(m, inertia);
        b.setMassProps(m, inertia);
    }
    // setMassProps changes the inertia in body axes; this refreshes the world-axis tensor, so a
    // torque impulse applied before the next step uses the new values.
    b.updateInertiaTensor();
}

Vector3 Rigidbody::velocity() const { return ToGlm(body_->getLinearVelocity()); }
Vector3 Rigidbody::angularVelocity() const { return ToGlm(body_->getAngularVelocity()); }
Vector3 Rigidbody::position() const { return ToGlm(body_->getWorldTransform().getOrigin()); }
Quaternion Rigidbody::rotation() const { return ToGlm(body_->getWorldTransform().getRotation()); }

void Rigidbody::setVelocity(const Vector3& v) {
    // Applied before the velocity is set: a pending switch to dynamic zeroes velocities, and would
    // otherwise wipe this one out at the next step.
    ApplySettings();
    if (builtKinematic_) return;  // kinematic bodies move by pose
    body_->setLinearVelocity(ToBt(v));
    Wake();
}

void Rigidbody::setAngularVelocity(const Vector3& w) {
    ApplySettings();
    if (builtKinematic_) return;
    body_->setAngularVelocity(ToBt(w));
    Wake();
}

// With mass 2 and a force of (10, 0, 0), Force accelerates the body at 5 m/s² over the next step,
// Impulse adds 5 m/s at once, Acceleration applies 20 N to get 10 m/s², and VelocityChange adds 10
// m/s.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    ApplySettings();
    if (builtKinematic_) return;
    btRigidBody& b = *body_;
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: b.applyCentralForce(f); break;
        case ForceMode::Acceleration: b.applyCentralForce(f / b.getInvMass()); break;
        case ForceMode::Impulse: b.applyCentralImpulse(f); break;
        // setLinearVelocity does not apply the axis freezes, so the factor is multiplied in here.
        case ForceMode::VelocityChange: b.setLinearVelocity(b.getLinearVelocity() + f * b.getLinearFactor()); break;
    }
    Wake();
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPosition, ForceMode mode) {
    ApplySettings();
    if (builtKinematic_) return;
    btRigidBody& b = *body_;
    const btVector3 f = ToBt(force);
    // The arm is in world axes from the centre of mass. An arm of (1, 0, 0) with a force of (0,
    // 10, 0) adds a torque of (0, 0, 10) to the central push.
    const btVector3 arm = ToBt(worldPosition) - b.getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force: b.applyForce(f, arm); break;
        case ForceMode::Acceleration: b.applyForce(f / b.getInvMass(), arm); break;
        case ForceMode::Impulse: b.applyImpulse(f, arm); break;
        case ForceMode::VelocityChange: b.applyImpulse(f / b.getInvMass(), arm); break;
    }
    Wake();
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    ApplySettings();
    if (builtKinematic_) return;
    // Distance, fade and direction are all measured from this shifted point, so the modifier also
    // affects whether the body is in range.
    const btVector3 blast = ToBt(position) - btVector3(0, upwardsModifier, 0);
    const btVector3 away = body_->getCenterOfMassPosition() - blast;
    const float distance = away.length();
    if (radius > 0.0f && distance > radius) return;
    // With radius 5, a body 2 away gets 1 - 2/5 = 0.6 of the force. A radius of zero or less means
    // no limit and no fade.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // At the blast point there is no direction to normalise, so the push goes straight up.
    const btVector3 dir = distance > 1e-6f ? away / distance : btVector3(0, 1, 0);
    AddForce(ToGlm(dir * (force * falloff)), mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    ApplySettings();
    if (builtKinematic_) return;
    btRigidBody& b = *body_;
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force: b.applyTorque(t); break;
        case ForceMode::Impulse: b.applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange: b.setAngularVelocity(b.getAngularVelocity() + t * b.getAngularFactor()); break;
        case ForceMode::Acceleration: {
            // torque = I * alpha, with I taken in the body's principal frame
            const btMatrix3x3& r = b.getWorldTransform().getBasis();
            btVector3 local = r.transpose() * t;
            const btVector3 invI = b.getInvInertiaDiagLocal();
            // An inverse inertia of 0 marks an axis that cannot turn and gets no torque. Elsewhere
            // an inverse of 5 and a wanted 3 rad/s² give 3 / 5 = 0.6.
            for (int i = 0; i < 3; ++i) local[i] = invI[i] > 0 ? local[i] / invI[i] : 0;
            b.applyTorque(r * local);
            break;
        }
    }
    Wake();
}

void Rigidbody::Sleep() {
    if (builtKinematic_) return;
    body_->setLinearVelocity(kZero);
    body_->setAngularVelocity(kZero);
    body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() { Wake(); }

void Rigidbody::Wake() {
    body_->activate(true);
    // Nothing here checks for duplicates, so several calls before a step queue the body several
    // times.
    if (physics_) physics_->carry_.push_back(this);  // the next step looks at it
}

bool Rigidbody::IsSleeping() const {
    const int state = body_->getActivationState();
    return !builtKinematic_ && (state == ISLAND_SLEEPING || state == DISABLE_SIMULATION);  // fallen ones too
}

void Rigidbody::MovePosition(const Vector3& p) {
    // Tests the setting, not the built copy, so a type written since the last step already counts.
    if (!isKinematic) {  // a dynamic body simply teleports
        transform().setPosition(p);
        return;
    }
    hasMovePosition_ = true;
    movePosition_ = p;
    if (physics_) {
        physics_->parkedBelow_.clear();  // a parked body moved on request: the walks above it must see it
        physics_->carry_.push_back(this);
    }
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    if (!isKinematic) {
        transform().setRotation(q);
        return;
    }
    // Position and rotation have separate flags, so either can be requested without the other.
    hasMoveRotation_ = true;
    moveRotation_ = glm::normalize(q);
    if (physics_) {
        physics_->parkedBelow_.clear();  // a parked body moved on request: the walks above it must see it
        physics_->carry_.push_back(this);
    }
}

}  // namespace engine
