// Ray and overlap queries against the colliders as the last step (or SyncTransforms) placed them.
#include <algorithm>

#include "engine/core/object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_internal.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine {
namespace {

constexpr float kFarthestRay = 1e6f;  // beyond this float precision makes hits meaningless

// A layer outside the valid range counts as layer 0 (so does -1), which matches how bodies build
// their layer masks and keeps the shift in Accepts within bounds.
int LayerOf(const Collider& c) {
    const int l = c.gameObject().layer;
    return (l >= 0 && l < PhysicsWorld::kLayerCount) ? l : 0;
}

}  // namespace

// Binds colliders still waiting for it, so one registered since the last step can already be
// found. Colliders that were merely moved are not placed anew here; that takes a step or
// SyncTransforms.
void PhysicsWorld::PrepareQueries() {
    FlushBindings();
    if (aabbsStale_) {
        // Bounds must be current before the broadphase is asked, or a reshaped body could be
        // missed. Clearing the flag lets further queries skip this work.
        bt_->world.refreshAll = true;
        bt_->world.updateAabbs();
        aabbsStale_ = false;
    }
}

// Shared by both queries: which objects and colliders a query may report.
struct PhysicsWorld::QueryFilter {
    bool includeTriggers;
    std::uint32_t layerMask;

    // Coarse test, before any shape is examined. A body passes if one of its children's layers is
    // wanted: children on layers 0 and 2 give mask 5, which passes layerMask 4. Accepts then
    // refuses the layer 0 child and keeps the other.
    bool Object(const btBroadphaseProxy* proxy) const {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->getUserIndex() == kOwnerCollider) return Accepts(static_cast<const Collider*>(o->getUserPointer()));
        if (o->getUserIndex() == kOwnerBody)
            return (static_cast<const Rigidbody*>(o->getUserPointer())->layerMask_ & layerMask) != 0;
        return false;
    }
    // Takes null, since ResolveCollider returns it when no single child can be named. The trigger
    // state is the one last bound, while the enabled state and layer are read live.
    bool Accepts(const Collider* c) const {
        return c && c->isActiveAndEnabled() && (includeTriggers || !c->builtTrigger_) &&
               ((layerMask >> LayerOf(*c)) & 1u);
    }
};

// The direction need not be normalized. On false, hit is left untouched.
bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                           bool includeTriggers, std::uint32_t layerMask) {
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN is refused too.
    if (!(length > 1e-8f) || !(maxDistance > 0.0f)) return false;
    PrepareQueries();
    const float reach = std::min(maxDistance, kFarthestRay);
    const Vector3 dir = direction / length;

    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        Callback(const btVector3& from, const btVector3& to, const PhysicsWorld& w, QueryFilter f)
            : ClosestRayResultCallback(from, to), owner(w), filter(f) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Object(proxy); }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            // For a compound, Bullet passes the child index as the "triangle" index.
            const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            Collider* c = owner.ResolveCollider(r.m_collisionObject, child);
            // Returning the unchanged fraction keeps the ray at its current length, so a refused
            // child does not hide what lies behind it.
            if (!filter.Accepts(c)) return m_closestHitFraction;  // look further
            collider = c;
            return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
        }
        const PhysicsWorld& owner;
        QueryFilter filter;
        Collider* collider = nullptr;
    };
    Callback cb(ToBt(origin), ToBt(origin + dir * reach), *this, QueryFilter{includeTriggers, layerMask});
    bt_->world.rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
    if (!cb.collider) return false;
    hit.collider = cb.collider;
    // Null for a collider with no body above it.
    hit.rigidbody = cb.collider->body_;
    hit.point = ToGlm(cb.m_hitPointWorld);
    hit.normal = math::Normalized(ToGlm(cb.m_hitNormalWorld));
    // The fraction is of the clamped reach: 0.25 of a reach of 10 is a distance of 2.5.
    hit.distance = cb.m_closestHitFraction * reach;
    return true;
}

// Appends to out without clearing it and returns how many colliders this call added.
int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out,
                                bool includeTriggers, std::uint32_t layerMask) {
    PrepareQueries();
    // A zero or negative radius becomes a tiny sphere, in effect a point test.
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));

    struct Callback : btCollisionWorld::ContactResultCallback {
        Callback(const PhysicsWorld& w, const btCollisionObject& p, QueryFilter f, std::vector<Collider*>& o)
            : owner(w), probe(p), filter(f), out(o), first(o.size()) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Object(proxy); }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            // Bullet also reports points that are close but still apart; a positive distance is a
            // gap, not an overlap.
            if (cp.getDistance() > 0) return 0;
            // The probe can arrive on either side, so the other side and its child index are
            // picked together.
            const bool probeFirst = w0->getCollisionObject() == &probe;
            Collider* c = owner.ResolveCollider(probeFirst ? w1->getCollisionObject() : w0->getCollisionObject(),
                                                probeFirst ? index1 : index0);
            // One collider can yield several points, so duplicates are dropped, but only among
            // this call's entries. An index is kept because push_back may invalidate iterators.
            const auto mine = out.begin() + static_cast<std::ptrdiff_t>(first);
            if (filter.Accepts(c) && std::find(mine, out.end(), c) == out.end()) out.push_back(c);
            return 0;
        }
        const PhysicsWorld& owner;
        const btCollisionObject& probe;
        QueryFilter filter;
        std::vector<Collider*>& out;
        std::size_t first;
    };
    const std::size_t before = out.size();
    Callback cb(*this, probe, QueryFilter{includeTriggers, layerMask}, out);
    bt_->world.contactTest(&probe, cb);
    return static_cast<int>(out.size() - before);
}

}  // namespace engine
