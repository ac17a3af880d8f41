/*
 * Answers whether two oriented boxes overlap and plugs that answer into Bullet for pairs where a
 * side has no contact response. The dispatcher picks the algorithm when Bullet asks for one for a
 * pair; Bullet then runs its processCollision, which empties the manifold and adds a single point
 * if BoxesOverlap says yes. An empty manifold therefore means the boxes are apart. Pairs that do
 * not qualify go to Bullet's own choice.
 */
#include "engine/physics/trigger_box_overlap.hpp"

#include <cmath>
#include <new>

namespace engine::bullet_triggers {

// Two convex boxes are apart exactly when some face axis or edge-pair axis separates them, so the
// first gap found ends the test and only a full pass means overlap.
bool BoxesOverlap(const btVector3& halfA, const btTransform& a, const btVector3& halfB, const btTransform& b) {
    // B's axes and centre in A's frame.
    const btMatrix3x3 r = a.getBasis().transposeTimes(b.getBasis());
    const btVector3 t = a.getBasis().transpose() * (b.getOrigin() - a.getOrigin());
    btMatrix3x3 absR;
    constexpr btScalar kParallel = 1e-6f;  // keeps nearly parallel edges from making a false axis
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) absR[i][j] = std::fabs(r[i][j]) + kParallel;
    // A's face axes, then B's.
    for (int i = 0; i < 3; ++i) {
        const btScalar rb = halfB[0] * absR[i][0] + halfB[1] * absR[i][1] + halfB[2] * absR[i][2];
        // For unrotated boxes with half size 1, centres 1.5 apart on x pass, since 1.5 is under
        // about 2; at 2.5 they are separate.
        if (std::fabs(t[i]) > halfA[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        // B's axes are the columns of r, so the index order is swapped from the loop above.
        const btScalar ra = halfA[0] * absR[0][j] + halfA[1] * absR[1][j] + halfA[2] * absR[2][j];
        const btScalar d = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(d) > ra + halfB[j]) return false;
    }
    // The nine edge-edge axes.
    for (int i = 0; i < 3; ++i) {
        // The cross product of A's axis i with B's axis j has no part along either, so just the
        // other two extents of each box count. It is not normalised: both sides of the comparison
        // scale alike.
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const btScalar ra = halfA[i1] * absR[i2][j] + halfA[i2] * absR[i1][j];
            const btScalar rb = halfB[j1] * absR[i][j2] + halfB[j2] * absR[i][j1];
            const btScalar d = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::fabs(d) > ra + rb) return false;
        }
    }
    return true;
}

TriggerBoxBoxAlgorithm::TriggerBoxBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                               const btCollisionObjectWrapper* body0,
                                               const btCollisionObjectWrapper* body1)
    : btCollisionAlgorithm(info) {
    manifold_ = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
}

TriggerBoxBoxAlgorithm::~TriggerBoxBoxAlgorithm() {
    if (manifold_) m_dispatcher->releaseManifold(manifold_);
}

void TriggerBoxBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                              const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                                              btManifoldResult* result) {
    result->setPersistentManifold(manifold_);
    // Drops the previous step's point, so boxes that have parted report no contact.
    manifold_->clearManifold();
    const auto* box0 = static_cast<const btBoxShape*>(body0->getCollisionShape());
    const auto* box1 = static_cast<const btBoxShape*>(body1->getCollisionShape());
    if (!BoxesOverlap(box0->getHalfExtentsWithMargin(), body0->getWorldTransform(), box1->getHalfExtentsWithMargin(),
                      body1->getWorldTransform()))
        return;
    // One point says they touch; where exactly does not matter to a trigger.
    const btVector3 centre1 = body1->getWorldTransform().getOrigin();
    const btVector3 towards0 = body0->getWorldTransform().getOrigin() - centre1;
    // Bullet's normal points from body 1 towards body 0. Coincident centres have no direction, so
    // up is used instead of dividing by zero.
    const btVector3 normal = towards0.fuzzyZero() ? btVector3(0, 1, 0) : towards0.normalized();
    result->addContactPoint(normal, centre1, btScalar(-0.001));
}

btCollisionAlgorithm* Dispatcher::findAlgorithm(const btCollisionObjectWrapper* body0,
                                                const btCollisionObjectWrapper* body1, btPersistentManifold* shared,
                                                ebtDispatcherQueryType type) {
    // The flags are combined, so one trigger side is enough.
    const int flags = body0->getCollisionObject()->getCollisionFlags() | body1->getCollisionObject()->getCollisionFlags();
    if (type == BT_CONTACT_POINT_ALGORITHMS && (flags & btCollisionObject::CF_NO_CONTACT_RESPONSE) &&
        body0->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE &&
        body1->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        btCollisionAlgorithmConstructionInfo info;
        info.m_dispatcher1 = this;
        info.m_manifold = shared;
        // Bullet destroys the algorithm and returns its memory to the dispatcher's pool, so it
        // must be built in memory from there and not with plain new.
        void* memory = allocateCollisionAlgorithm(sizeof(TriggerBoxBoxAlgorithm));
        return new (memory) TriggerBoxBoxAlgorithm(info, body0, body1);
    }
    return btCollisionDispatcher::findAlgorithm(body0, body1, shared, type);
}

}  // namespace engine::bullet_triggers
