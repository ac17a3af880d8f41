#pragma once
// Pairs where one side is a trigger: a trigger only needs to know whether the two overlap, so instead
// of Bullet's contact generation (box clipping, or GJK with a penetration-depth search for capsules
// and spheres sunk into the ground, kept in a persistent manifold) the pair is answered by a direct
// overlap test and one point when they overlap. Boxes, spheres and capsules (the engine's collider
// shapes) are covered; any other shape goes to Bullet as before. Private to the physics module.
#include <btBulletCollisionCommon.h>

namespace engine::bullet_triggers {

// Whether two oriented boxes overlap (touching faces count), by the fifteen separating axes.
bool BoxesOverlap(const btVector3& halfA, const btTransform& a, const btVector3& halfB, const btTransform& b);

// Whether two shapes overlap (touching counts), each a box, sphere or capsule at its world pose.
// False for any other kind of shape. A pair with a rounded shape also counts while it is less than
// `slack` apart: Bullet's GJK reports such pairs up to its contact-breaking distance, and the game's
// punches and pickups are tuned to what it reported. Two boxes overlap exactly (their own test).
bool ShapesOverlap(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                   const btTransform& poseB, btScalar slack = 0);
bool HandlesShape(const btCollisionShape& shape);

class TriggerOverlapAlgorithm final : public btCollisionAlgorithm {
public:
    TriggerOverlapAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                            const btCollisionObjectWrapper* body1);
    ~TriggerOverlapAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (manifold_) manifolds.push_back(manifold_);
    }

private:
    btPersistentManifold* manifold_ = nullptr;
};

// Bullet's dispatcher, with the trigger pairs of the shapes above sent to the algorithm above.
class Dispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    // The manifolds of the pairs the near callback sent to the narrow phase this step (the pairs with
    // a side that moved): the only ones whose contacts can differ from the last step's.
    btManifoldArray tested;
    btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                        btPersistentManifold* shared, ebtDispatcherQueryType type) override;
};

}  // namespace engine::bullet_triggers
