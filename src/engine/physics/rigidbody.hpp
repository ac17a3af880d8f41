#pragma once
// A body the physics world moves. Its colliders (on its object and on children without a nearer body)
// form one compound shape; the centre of mass is the object's origin. A body whose only collider is a
// convex one at its origin collides as that shape itself (the compound still gives its mass properties).
//
// Dynamic bodies: the world integrates them and writes their world pose back to the transform after
// every step. Moving the transform of a dynamic body teleports it (its velocity is kept).
// Kinematic bodies: game code moves them, either by transform (a teleport: nothing is pushed) or by
// MovePosition/MoveRotation (reached during the next step, pushing dynamic bodies on the way).
// Switching isKinematic off at run time (a ragdoll taking over from animation) makes the body fall
// from where it stands, at rest.
//
// The setting fields (Watched values: a write is noticed) take effect at the next step and at the next
// force call. A disabled Rigidbody
// leaves the world; its colliders then belong to the next body up, or become static.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/watched.hpp"

class btRigidBody;
class btCompoundShape;

namespace engine {

class PhysicsWorld;

enum class ForceMode {
    Force,           // newtons, over the next step
    Impulse,         // newton-seconds, at once
    VelocityChange,  // metres per second, at once, whatever the mass
    Acceleration,    // metres per second squared, over the next step, whatever the mass
};

// World-axis freezes, combined with |.
struct RigidbodyConstraints {
    static constexpr std::uint32_t None = 0;
    static constexpr std::uint32_t FreezePositionX = 1u << 1;
    static constexpr std::uint32_t FreezePositionY = 1u << 2;
    static constexpr std::uint32_t FreezePositionZ = 1u << 3;
    static constexpr std::uint32_t FreezeRotationX = 1u << 4;
    static constexpr std::uint32_t FreezeRotationY = 1u << 5;
    static constexpr std::uint32_t FreezeRotationZ = 1u << 6;
    static constexpr std::uint32_t FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
    static constexpr std::uint32_t FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
    static constexpr std::uint32_t FreezeAll = FreezePosition | FreezeRotation;
};

class Rigidbody : public Component {
public:
    using KindOwner = Rigidbody;
    static constexpr std::uint8_t kKind = kKindBody;
    Rigidbody();
    ~Rigidbody() override;

    Watched<float> mass = 1.0f;
    Watched<bool> isKinematic = false;
    Watched<bool> useGravity = true;
    Watched<float> drag = 0.0f;          // linear damping per second
    Watched<float> angularDrag = 0.05f;  // angular damping per second
    Watched<std::uint32_t> constraints = RigidbodyConstraints::None;

    Vector3 velocity() const;
    void setVelocity(const Vector3& v);
    Vector3 angularVelocity() const;  // radians per second, world axes
    void setAngularVelocity(const Vector3& w);
    Vector3 position() const;  // the body's pose as of the last step
    Quaternion rotation() const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPosition, ForceMode mode = ForceMode::Force);
    // Pushes away from `position`, fading linearly to nothing at `radius`. A positive upwardsModifier
    // lowers the blast point, which throws bodies upwards as well.
    void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    // For kinematic bodies: the pose to reach by the end of the next step.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class Joint;

    // Brings the Bullet body in line with the setting fields (type, mass, damping, gravity, freezes).
    void ApplySettings();
    void UpdateMassProperties();
    void Wake();  // activates the Bullet body and tells the physics world
    bool dynamic() const { return !builtKinematic_; }

    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btRigidBody> body_;
    std::vector<Collider*> children_;  // index = child index in compound_
    std::vector<Collider*> riders_;    // every collider bound to it (its children and its triggers)
    std::array<float, 12> detectedPose_{};  // basis rows and origin the last narrow phase saw
    bool stillSinceStep_ = false;            // asleep (or kinematic) and unmoved since that narrow phase
    bool shapeMoved_ = true;                 // a compound child was placed anew since that narrow phase
    // The transform's pose version when the body was last put in Bullet's world, and when its stillness
    // was last noted: a kinematic body nothing moved since is skipped by both walks.
    std::uint32_t placedVersion_ = ~0u;
    std::uint32_t notedVersion_ = ~0u;
    std::uint32_t visitStamp_ = 0;  // the physics step that last looked at it
    std::uint32_t order_ = 0;       // registration order in the physics world
    int depth_ = -1;                // transform depth when last looked at
    PhysicsWorld* physics_ = nullptr;  // set while registered
    bool inWorld_ = false;
    bool builtKinematic_ = false;
    bool massDirty_ = true;
    float builtMass_ = -1.0f;
    bool builtGravity_ = true;
    float builtDrag_ = -1.0f;
    float builtAngularDrag_ = -1.0f;
    std::uint32_t builtConstraints_ = ~0u;
    std::uint32_t layerMask_ = 0;  // layers of the compound's colliders
    Vector3 writtenPosition_{0.0f};
    Quaternion writtenRotation_{1, 0, 0, 0};
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    Vector3 movePosition_{0.0f};
    Quaternion moveRotation_{1, 0, 0, 0};
    Vector3 preStepVelocity_{0.0f};
};

}  // namespace engine
