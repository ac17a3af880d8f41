// The step overrides of Bullet's dynamics world (see bullet_stepped_world.hpp for the version they
// follow).
#include "engine/physics/bullet_stepped_world.hpp"

#include <algorithm>
#include <cassert>

#include "engine/physics/collider.hpp"
#include "engine/physics/physics_internal.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine {

// Skips the narrow phase for a pair that already has an algorithm and whose two objects both
// stayed put, so its contacts from the last test are kept. A pair without an algorithm goes on to
// Bullet even if nothing moved, since it may be new. A skipped pair adds nothing to the tested
// list that MovingTouchesSleeper reads later.
void PhysicsWorld::SteppedWorld::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                              const btDispatcherInfo& info) {
    if (pair.m_algorithm && PairUnchanged(*static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject),
                                          *static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject)))
        return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    // Bullet calls this for every pair it holds, so these are all the manifolds that may have changed.
    if (pair.m_algorithm)
        pair.m_algorithm->getAllContactManifolds(static_cast<bullet_triggers::Dispatcher&>(dispatcher).tested);
}

void PhysicsWorld::SteppedWorld::performDiscreteCollisionDetection() {
    // Bullet's own order: bounds, broadphase (which also keeps its trees and pair list tidy), pairs.
    updateAabbs();
    computeOverlappingPairs();
    btOverlappingPairCache* pairs = m_broadphasePairCache->getOverlappingPairCache();
    // A quiet step still updates bounds and broadphase but dispatches no pair. The debug loop
    // proves this harmless: a pair with an algorithm must be unchanged, and one without must not
    // need a collision test.
    if (owner && owner->quietStep_) {
#ifndef NDEBUG
        btBroadphasePairArray& all = pairs->getOverlappingPairArray();
        for (int i = 0; i < all.size(); ++i) {
            const auto& a = *static_cast<const btCollisionObject*>(all[i].m_pProxy0->m_clientObject);
            const auto& b = *static_cast<const btCollisionObject*>(all[i].m_pProxy1->m_clientObject);
            assert((all[i].m_algorithm ? PairUnchanged(a, b) : !m_dispatcher1->needsCollision(&a, &b)) &&
                   "a quiet step left out a pair that needed testing");
        }
#endif
        return;
    }
    m_dispatcher1->dispatchAllCollisionPairs(pairs, getDispatchInfo(), m_dispatcher1);
}

void PhysicsWorld::SteppedWorld::updateAabbs() {
    // refreshAll buys one pass over every object and is cleared here. Methods that run earlier in
    // the step still see it set and fall back to their own full pass.
    if (refreshAll || !owner) {
        for (int i = 0; i < m_collisionObjects.size(); ++i) updateSingleAabb(m_collisionObjects[i]);
        refreshAll = false;
        return;
    }
    // Colliders and bodies are tracked apart: this list holds the colliders that moved, some of
    // which may have no collision object.
    for (const Collider* c : owner->movedColliders_)
        if (c->object_) updateSingleAabb(c->object_.get());
    for (const Rigidbody* rb : owner->stepBodies_) {
        if (!rb->inWorld_) continue;
        // A kinematic body needs new bounds only if it was moved, which stillSinceStep_ tells. Any
        // other body can be moved by the simulation itself, so being active is enough.
        if (rb->builtKinematic_ ? !rb->stillSinceStep_ : rb->body_->isActive()) updateSingleAabb(rb->body_.get());
    }
}

// Decides whether internalSingleStepSimulation needs Bullet's full step. The short way scans only
// stepBodies_, so an awake body missing from that list would go unsimulated; the debug loop
// catches that case.
bool PhysicsWorld::SteppedWorld::AnyDynamicAwake() const {
    auto awake = [](const btRigidBody& b) { return !b.isStaticOrKinematicObject() && b.isActive(); };
    if (!owner || refreshAll) {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
            if (awake(*m_nonStaticRigidBodies[i])) return true;
        return false;
    }
    const bool any = std::any_of(owner->stepBodies_.begin(), owner->stepBodies_.end(),
                                 [&](const Rigidbody* rb) { return rb->inWorld_ && awake(*rb->body_); });
#ifndef NDEBUG
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
        assert((any || !awake(*m_nonStaticRigidBodies[i])) && "an awake body the step did not look at");
#endif
    return any;
}

void PhysicsWorld::SteppedWorld::applyGravity() {
    // With refreshAll set the step's body list is not relied on, and Bullet walks every body.
    if (!owner || refreshAll) {
        btDiscreteDynamicsWorld::applyGravity();
        return;
    }
    for (Rigidbody* rb : owner->stepBodies_)
        if (rb->inWorld_ && rb->body_->isActive()) rb->body_->applyGravity();  // kinematic ones take none
#ifndef NDEBUG
    // A stamp equal to the owner's shows that the step visited the body. The cast requires the
    // user pointer of these bodies to be their Rigidbody.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        const btRigidBody& b = *m_nonStaticRigidBodies[i];
        assert((b.isStaticOrKinematicObject() || !b.isActive() ||
                static_cast<const Rigidbody*>(b.getUserPointer())->visitStamp_ == owner->visitStamp_) &&
               "an awake body the step did not look at");
    }
#endif
}

void PhysicsWorld::SteppedWorld::clearForces() {
    // refreshAll is not asked here: Bullet clears forces after the substeps, and updateAabbs has
    // reset the flag during them.
    if (!owner) {
        btDiscreteDynamicsWorld::clearForces();
        return;
    }
    // Sleeping bodies are cleared as well, so a force put on one does not linger into the next
    // step.
    for (Rigidbody* rb : owner->stepBodies_)
        if (rb->inWorld_) rb->body_->clearForces();
#ifndef NDEBUG
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        const btRigidBody& b = *m_nonStaticRigidBodies[i];
        assert(b.getTotalForce().isZero() && b.getTotalTorque().isZero() && "forces left on a body the step did not look at");
    }
#endif
}

// Tells the short step whether a moving kinematic body has to wake a sleeper. It reads contact
// manifolds, so collision detection must have run first.
bool PhysicsWorld::SteppedWorld::MovingTouchesSleeper() {
    // The rule Bullet applies while it builds the islands: an awake kinematic body that responds to
    // contacts wakes whatever sleeps in a manifold with it.
    auto wakes = [](const btCollisionObject& mover, const btCollisionObject& other) {
        return mover.isKinematicObject() && mover.getActivationState() != ISLAND_SLEEPING && mover.hasContactResponse() &&
               !other.isStaticOrKinematicObject() && other.getActivationState() == ISLAND_SLEEPING;
    };
    // With this option on, a manifold without contact points wakes nothing; with it off, even an
    // empty manifold counts.
    const bool pointsOnly = getDispatchInfo().m_deterministicOverlappingPairs;
    auto wakesAny = [&](const btPersistentManifold& m) {
        if (pointsOnly && m.getNumContacts() == 0) return false;
        return wakes(*m.getBody0(), *m.getBody1()) || wakes(*m.getBody1(), *m.getBody0());
    };
    btDispatcher& dispatcher = *getDispatcher();
    // An awake kinematic body is one the step moved (one put where it was is set asleep), so its pairs
    // were tested: unless the pairs were filtered anew, the step's tested manifolds hold every candidate.
    // One that ended where the last narrow phase saw it (moved and put back between steps) was not.
    auto movedBack = [](const Rigidbody* rb) {
        return rb->inWorld_ && rb->builtKinematic_ && rb->stillSinceStep_ && rb->body_->getActivationState() != ISLAND_SLEEPING;
    };
    if (owner && !owner->contactsStale_ && std::none_of(owner->stepBodies_.begin(), owner->stepBodies_.end(), movedBack)) {
        const btManifoldArray& tested = static_cast<bullet_triggers::Dispatcher&>(dispatcher).tested;
        bool found = false;
        for (int i = 0; i < tested.size() && !found; ++i) found = wakesAny(*tested[i]);
#ifndef NDEBUG
        bool any = false;
        for (int i = 0; i < dispatcher.getNumManifolds() && !any; ++i) any = wakesAny(*dispatcher.getManifoldByIndexInternal(i));
        assert(found == any && "a mover touching a sleeper in an untested manifold");
#endif
        return found;
    }
    // Without an owner, with stale contacts or with a body moved back, the tested list may lack a
    // candidate, so all manifolds are searched.
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
        if (wakesAny(*dispatcher.getManifoldByIndexInternal(i))) return true;
    return false;
}

// Bullet derives a kinematic body's velocity from its move since the last saved pose here. An
// awake one left out would push others with an outdated velocity, hence the stamp check below.
void PhysicsWorld::SteppedWorld::saveKinematicState(btScalar dt) {
    if (!owner || refreshAll) {
        btDiscreteDynamicsWorld::saveKinematicState(dt);
        return;
    }
    for (Rigidbody* rb : owner->stepBodies_) {
        btRigidBody& b = *rb->body_;
        if (rb->inWorld_ && b.isKinematicObject() && b.getActivationState() != ISLAND_SLEEPING) b.saveKinematicState(dt);
    }
#ifndef NDEBUG
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        const btRigidBody& b = *m_nonStaticRigidBodies[i];
        if (!b.isKinematicObject() || b.getActivationState() == ISLAND_SLEEPING) continue;
        const auto* rb = static_cast<const Rigidbody*>(b.getUserPointer());
        assert(rb->visitStamp_ == owner->visitStamp_ && "an awake kinematic body the step did not look at");
    }
#endif
}

// Goes over all non-static bodies but passes by sleepers. Damping comes first because the
// predicted pose is computed from the damped velocity.
void PhysicsWorld::SteppedWorld::predictUnconstraintMotion(btScalar dt) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        if (body.isStaticOrKinematicObject() || !body.isActive()) continue;
        body.applyDamping(dt);
        body.predictIntegratedTransform(dt, body.getInterpolationWorldTransform());
    }
}

// Picks one of three depths: Bullet's full step, collision detection alone, or detection followed
// by islands, solver and integration when a mover touches a sleeper.
void PhysicsWorld::SteppedWorld::internalSingleStepSimulation(btScalar dt) {
    // Actions and tick callbacks force the full step, as they expect to run even while every body
    // sleeps. This test precedes detection, which clears refreshAll.
    if (AnyDynamicAwake() || m_actions.size() > 0 || m_internalPreTickCallback || m_internalTickCallback) {
        btDiscreteDynamicsWorld::internalSingleStepSimulation(dt);
        return;
    }
    // Nothing to predict: sleepers have no velocity, and no body asks for continuous contacts.
    btDispatcherInfo& info = getDispatchInfo();
    // Bullet's own step, bypassed here, would fill these in before the narrow phase reads them.
    info.m_timeStep = dt;
    info.m_stepCount = 0;
    info.m_debugDraw = getDebugDrawer();
    // Bullet releases these when it makes new predictive contacts, a stage left out here, so
    // leftovers of an earlier full step would stay among the dispatcher's manifolds.
    if (m_predictiveManifolds.size() > 0) releasePredictiveContacts();
    performDiscreteCollisionDetection();
    if (!MovingTouchesSleeper()) {
        ++quietSteps;
        return;
    }
    // The rest of a full step, as Bullet orders it.
    calculateSimulationIslands();
    getSolverInfo().m_timeStep = dt;
    // Bullet builds its island lists within this call, and that wakes the touched sleepers, so
    // they can move in the integration after it.
    solveConstraints(getSolverInfo());
    integrateTransforms(dt);
    updateActions(dt);
    updateActivationState(dt);
}

// Both objects must be known and unmoved. One with any other user index counts as changed, so its
// pairs are tested each time. The two flags have opposite senses: movedSinceStep_ set means
// changed, stillSinceStep_ set means unchanged. A still wall collider against a moved door body
// gives false.
bool PhysicsWorld::PairUnchanged(const btCollisionObject& a, const btCollisionObject& b) {
    auto unchanged = [](const btCollisionObject& o) {
        if (o.getUserIndex() == kOwnerCollider) return !static_cast<const Collider*>(o.getUserPointer())->movedSinceStep_;
        if (o.getUserIndex() == kOwnerBody) return static_cast<const Rigidbody*>(o.getUserPointer())->stillSinceStep_;
        return false;
    };
    return unchanged(a) && unchanged(b);
}

}  // namespace engine
