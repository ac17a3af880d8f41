#pragma once
// Private to the physics module: the Bullet objects, conversions, and the contact bookkeeping types.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <string>

#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/bullet_stepped_world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/trigger_overlap.hpp"

namespace engine {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion ToGlm(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

// What a Bullet object's user index says its user pointer is.
enum BulletOwner : int { kOwnerNone = -1, kOwnerCollider = 1, kOwnerBody = 2 };

struct PhysicsWorld::Bullet {
    struct PairFilter : btOverlapFilterCallback {
        const PhysicsWorld* owner = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            return owner->ShouldPair(*static_cast<const btCollisionObject*>(p0->m_clientObject),
                                     *static_cast<const btCollisionObject*>(p1->m_clientObject));
        }
    };

    // Bullet's default pools hold 4096 manifolds and 4096 pair algorithms, written through at start: 4 MB
    // resident for a level that keeps about a hundred of each. Past the pools it takes the heap.
    static btDefaultCollisionConstructionInfo PoolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 512;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
        return info;
    }
    btDefaultCollisionConfiguration config{PoolSizes()};
    bullet_triggers::Dispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    SteppedWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
};

// Two colliders that touch. a has the lower id; the key orders pairs by (a id, b id).
struct PhysicsWorld::ContactPair {
    std::uint64_t key = 0;
    Collider* a = nullptr;  // null once that side left (see departedA)
    Collider* b = nullptr;
    std::int32_t departedA = -1;  // index into departedNext_ (departedNow_ during the diff that ends it)
    std::int32_t departedB = -1;
    bool trigger = false;
    bool swept = false;  // only passed through in the step: not carried over to the next one
    // A trigger pair one of whose sides had an enabled component that may want stays when it was
    // listed (again whenever such a component is enabled or joins): the ones stays are sent to.
    bool listened = false;
    float separation = 0.0f;
    // How far along its step's sweep the moving side first met the other (0 where it came from, 1 where
    // it stands): swept contacts begin in the order the way met them.
    float along = 1.0f;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};            // from b towards a
    Vector3 relativeVelocity{0.0f};  // a's minus b's

    std::uint32_t idA() const { return static_cast<std::uint32_t>(key >> 32); }
    std::uint32_t idB() const { return static_cast<std::uint32_t>(key & 0xffffffffu); }
};

// Who a departed side was, for the other side's end event.
struct PhysicsWorld::Departed {
    Handle<Collider> collider;
    std::string name;
    std::string tag;
    int layer = 0;
    Vector3 position{0.0f};
    bool isTrigger = false;
};

struct PhysicsWorld::Event {
    enum Kind : int { kBegin, kStay, kEnd };
    ContactPair pair;
    Kind kind = kBegin;
};

}  // namespace engine
