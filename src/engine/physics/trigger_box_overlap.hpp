#pragma once
// Box against box where one side is a trigger: a trigger only needs to know whether the two overlap,
// so instead of Bullet's box-box contact generation (clipping, up to four points a step, kept in a
// persistent manifold) this answers with a separating-axis test and one point when they overlap.
// Private to the physics module.
#include <btBulletCollisionCommon.h>

namespace engine::bullet_triggers {

// Whether two oriented boxes overlap (touching faces count), by the fifteen separating axes.
bool BoxesOverlap(const btVector3& halfA, const btTransform& a, const btVector3& halfB, const btTransform& b);

class TriggerBoxBoxAlgorithm final : public btCollisionAlgorithm {
public:
    TriggerBoxBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                           const btCollisionObjectWrapper* body1);
    ~TriggerBoxBoxAlgorithm() override;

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

// Bullet's dispatcher, with the trigger box pairs sent to the algorithm above.
class Dispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                        btPersistentManifold* shared, ebtDispatcherQueryType type) override;
};

}  // namespace engine::bullet_triggers
