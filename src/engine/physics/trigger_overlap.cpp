/*
 * Tests boxes, spheres and capsules for overlap and gives Bullet a one-point contact for pairs
 * where a side has no contact response. Each shape is reduced to a core, which is a point, segment
 * or box, plus a radius; two shapes overlap when their cores are no further apart than the radii
 * and a slack. Box pairs use separating axes instead of a distance. The dispatcher selects the
 * algorithm by shape type, and its processCollision refills the manifold from scratch on each run.
 */
#include "engine/physics/trigger_overlap.hpp"

#include <algorithm>
#include <cmath>
#include <new>

namespace engine::bullet_triggers {

bool BoxesOverlap(const btVector3& halfA, const btTransform& a, const btVector3& halfB, const btTransform& b) {
    // B's axes and centre in A's frame.
    const btMatrix3x3 r = a.getBasis().transposeTimes(b.getBasis());
    // The transpose undoes A's rotation, which holds as long as the basis is a pure rotation
    // without scale.
    const btVector3 t = a.getBasis().transpose() * (b.getOrigin() - a.getOrigin());
    btMatrix3x3 absR;
    constexpr btScalar kParallel = 1e-6f;  // keeps nearly parallel edges from making a false axis
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) absR[i][j] = std::fabs(r[i][j]) + kParallel;
    // A's face axes, then B's.
    for (int i = 0; i < 3; ++i) {
        const btScalar rb = halfB[0] * absR[i][0] + halfB[1] * absR[i][1] + halfB[2] * absR[i][2];
        if (std::fabs(t[i]) > halfA[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const btScalar ra = halfA[0] * absR[0][j] + halfA[1] * absR[1][j] + halfA[2] * absR[2][j];
        // The centre offset projected on B's axis j, whose components in A's frame are column j of
        // r.
        const btScalar d = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(d) > ra + halfB[j]) return false;
    }
    // The nine edge-edge axes.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const btScalar ra = halfA[i1] * absR[i2][j] + halfA[i2] * absR[i1][j];
            const btScalar rb = halfB[j1] * absR[i][j2] + halfB[j2] * absR[i][j1];
            // The offset along the cross product of the two edges. For parallel edges that product
            // vanishes and d is near zero; the small term in absR keeps the right side above
            // rounding noise.
            const btScalar d = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::fabs(d) > ra + rb) return false;
        }
    }
    return true;
}

namespace {

// A shape as a core (a point, a segment or a box) grown by a radius.
struct Core {
    // The kind decides which fields count: a for a point, a and b for a segment, frame and half
    // for a box.
    enum Kind { kPoint, kSegment, kBox } kind = kPoint;
    btVector3 a{0, 0, 0}, b{0, 0, 0};  // the point, or the segment's ends
    btTransform frame;                 // the box
    btVector3 half{0, 0, 0};
    btScalar radius = 0;
};

bool CoreOf(const btCollisionShape& shape, const btTransform& pose, Core& core) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            core.kind = Core::kBox;
            core.frame = pose;
            // The margin is already in these extents, so a box keeps radius 0.
            core.half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            return true;
        case SPHERE_SHAPE_PROXYTYPE:
            core.kind = Core::kPoint;
            core.a = pose.getOrigin();
            core.radius = static_cast<const btSphereShape&>(shape).getRadius();
            return true;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            // Half the height excludes the round caps. A half height of 1 and radius 0.5 give a
            // segment of length 2 inside a capsule of length 3.
            const btVector3 along = pose.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
            core.kind = Core::kSegment;
            core.a = pose.getOrigin() - along;
            core.b = pose.getOrigin() + along;
            core.radius = capsule.getRadius();
            return true;
        }
        // The types accepted here must match HandlesShape. One accepted there but not here would
        // go to this algorithm and report no overlap at every step.
        default:
            return false;
    }
}

btScalar PointBoxDistance2(const btVector3& p, const Core& box) {
    const btVector3 local = box.frame.invXform(p);
    btVector3 out(0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        // How far the point lies beyond the faces on this axis; the sign is dropped because the
        // result is squared. With half size 1, a local point (3, 0.5, -2) gives 2, 0 and 1, so 5.
        // A point inside gives 0.
        const btScalar excess = std::fabs(local[i]) - box.half[i];
        if (excess > 0) out[i] = excess;
    }
    return out.length2();
}

btScalar PointSegmentDistance2(const btVector3& p, const btVector3& a, const btVector3& b) {
    const btVector3 ab = b - a;
    const btScalar length2 = ab.length2();
    // Clamping keeps the closest point on the segment: from (0, 0, 0) to (4, 0, 0), the point (6,
    // 0, 3) gives t = 1.5, cut to 1, and a squared distance of 13. A segment of no length is
    // treated as its start.
    const btScalar t = length2 > SIMD_EPSILON ? std::clamp((p - a).dot(ab) / length2, btScalar(0), btScalar(1)) : 0;
    return (a + ab * t - p).length2();
}

// The closest points of two segments (Ericson, Real-Time Collision Detection, 5.1.9).
btScalar SegmentSegmentDistance2(const btVector3& p1, const btVector3& q1, const btVector3& p2, const btVector3& q2) {
    const btVector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const btScalar a = d1.length2(), e = d2.length2(), f = d2.dot(r);
    btScalar s = 0, t = 0;
    // Segments of almost no length are handled as points first, because the divisions below need a
    // and e above zero.
    if (a <= SIMD_EPSILON && e <= SIMD_EPSILON) return r.length2();
    if (a <= SIMD_EPSILON) {
        t = std::clamp(f / e, btScalar(0), btScalar(1));
    } else {
        const btScalar c = d1.dot(r);
        if (e <= SIMD_EPSILON) {
            s = std::clamp(-c / a, btScalar(0), btScalar(1));
        } else {
            const btScalar b = d1.dot(d2), denom = a * e - b * b;
            // Parallel segments make denom vanish; any s will do as a start, and t is then fitted
            // to it.
            s = denom > SIMD_EPSILON ? std::clamp((b * f - c * e) / denom, btScalar(0), btScalar(1)) : 0;
            t = (b * s + f) / e;
            // When t leaves the second segment it is pinned to that end and s is solved again for
            // it; keeping the old s could overstate the distance.
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, btScalar(0), btScalar(1));
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, btScalar(0), btScalar(1));
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).length2();
}

// Whether a segment comes within `reach` of a box. The distance from a box along a line is convex, so
// a golden-section search finds its least value; it stops as soon as a point is close enough.
bool SegmentNearBox(const btVector3& a, const btVector3& b, const Core& box, btScalar reach) {
    const btScalar reach2 = reach * reach;
    auto at = [&](btScalar t) { return PointBoxDistance2(a + (b - a) * t, box); };
    // The search closes in on an end without landing on it, so both ends are tested directly.
    if (at(0) <= reach2 || at(1) <= reach2) return true;
    // This ratio squared equals one minus itself, so after each cut one old probe sits where a new
    // one is needed and just one distance is computed per round.
    constexpr btScalar kGolden = btScalar(0.6180339887);
    btScalar lo = 0, hi = 1;
    btScalar x1 = hi - kGolden * (hi - lo), x2 = lo + kGolden * (hi - lo);
    btScalar f1 = at(x1), f2 = at(x2);
    // Forty rounds shrink the interval to about 4e-9 of the segment, finer than single precision
    // resolves near t = 1.
    for (int i = 0; i < 40; ++i) {
        if (f1 <= reach2 || f2 <= reach2) return true;
        // The distance is convex, so a lower left probe rules out everything right of x2. On a tie
        // the least value lies between the probes, and the other branch keeps that stretch.
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kGolden * (hi - lo);
            f1 = at(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kGolden * (hi - lo);
            f2 = at(x2);
        }
    }
    // The last round's new probe has not been compared yet.
    return std::min(f1, f2) <= reach2;
}

bool CoresOverlap(const Core& x, const Core& y, btScalar slack) {
    // Radii 0.5 and 0.3 with slack 0.02 give a reach of 0.82. It must not be negative, since
    // squares are compared and the sign would be lost.
    const btScalar reach = x.radius + y.radius + slack;
    const btScalar reach2 = reach * reach;
    // Slack has no effect on two boxes: they must touch or overlap.
    if (x.kind == Core::kBox && y.kind == Core::kBox) return BoxesOverlap(x.half, x.frame, y.half, y.frame);
    // Swaps the box to the front. The pair of boxes is already dealt with, so this recurses once
    // at most.
    if (y.kind == Core::kBox) return CoresOverlap(y, x, slack);
    if (x.kind == Core::kBox) {
        if (y.kind == Core::kPoint) return PointBoxDistance2(y.a, x) <= reach2;
        return SegmentNearBox(y.a, y.b, x, reach);
    }
    if (x.kind == Core::kPoint && y.kind == Core::kPoint) return (x.a - y.a).length2() <= reach2;
    if (x.kind == Core::kPoint) return PointSegmentDistance2(x.a, y.a, y.b) <= reach2;
    if (y.kind == Core::kPoint) return PointSegmentDistance2(y.a, x.a, x.b) <= reach2;
    return SegmentSegmentDistance2(x.a, x.b, y.a, y.b) <= reach2;
}

}  // namespace

bool HandlesShape(const btCollisionShape& shape) {
    const int type = shape.getShapeType();
    return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
}

bool ShapesOverlap(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                   const btTransform& poseB, btScalar slack) {
    Core x, y;
    // False can also mean an unsupported shape, so callers check HandlesShape first if they need
    // to tell the two apart.
    if (!CoreOf(a, poseA, x) || !CoreOf(b, poseB, y)) return false;
    return CoresOverlap(x, y, slack);
}

TriggerOverlapAlgorithm::TriggerOverlapAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                                 const btCollisionObjectWrapper* body0,
                                                 const btCollisionObjectWrapper* body1)
    : btCollisionAlgorithm(info) {
    // Owned by this algorithm for its whole life and handed back to the dispatcher in the
    // destructor.
    manifold_ = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
}

TriggerOverlapAlgorithm::~TriggerOverlapAlgorithm() {
    if (manifold_) m_dispatcher->releaseManifold(manifold_);
}

void TriggerOverlapAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                               const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                                               btManifoldResult* result) {
    result->setPersistentManifold(manifold_);
    manifold_->clearManifold();
    // Shape and pose come from the wrappers, not the collision objects, because a wrapper may
    // stand for one child of a compound. The manifold's breaking threshold serves as slack, so
    // round shapes count as touching slightly before they meet.
    if (!ShapesOverlap(*body0->getCollisionShape(), body0->getWorldTransform(), *body1->getCollisionShape(),
                       body1->getWorldTransform(), manifold_->getContactBreakingThreshold()))
        return;
    // One point says they touch; where exactly does not matter to a trigger.
    const btVector3 centre1 = body1->getWorldTransform().getOrigin();
    const btVector3 towards0 = body0->getWorldTransform().getOrigin() - centre1;
    const btVector3 normal = towards0.fuzzyZero() ? btVector3(0, 1, 0) : towards0.normalized();
    // The negative distance marks the point as penetrating, even when the shapes are merely within
    // the slack.
    result->addContactPoint(normal, centre1, btScalar(-0.001));
}

btCollisionAlgorithm* Dispatcher::findAlgorithm(const btCollisionObjectWrapper* body0,
                                                const btCollisionObjectWrapper* body1, btPersistentManifold* shared,
                                                ebtDispatcherQueryType type) {
    const int flags = body0->getCollisionObject()->getCollisionFlags() | body1->getCollisionObject()->getCollisionFlags();
    // Other query types, such as closest points, need real distances and so stay with Bullet.
    if (type == BT_CONTACT_POINT_ALGORITHMS && (flags & btCollisionObject::CF_NO_CONTACT_RESPONSE) &&
        HandlesShape(*body0->getCollisionShape()) && HandlesShape(*body1->getCollisionShape())) {
        btCollisionAlgorithmConstructionInfo info;
        info.m_dispatcher1 = this;
        info.m_manifold = shared;
        void* memory = allocateCollisionAlgorithm(sizeof(TriggerOverlapAlgorithm));
        return new (memory) TriggerOverlapAlgorithm(info, body0, body1);
    }
    return btCollisionDispatcher::findAlgorithm(body0, body1, shared, type);
}

}  // namespace engine::bullet_triggers
