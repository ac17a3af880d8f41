#pragma once
// Bullet's dynamics world with the engine's step overrides. Private to the physics module.
//
// Written against Bullet 3.24 (Debian's libbullet-dev 3.24+dfsg-2). The overrides replace parts of
// btDiscreteDynamicsWorld's internal step and follow the order in which that version runs them
// (predict, collide, islands, solve, integrate, actions, activation); they also lean on that version's
// members (m_nonStaticRigidBodies, m_collisionObjects, m_actions, m_predictiveManifolds, the tick
// callbacks). On another version, read its btDiscreteDynamicsWorld::internalSingleStepSimulation,
// updateAabbs and predictUnconstraintMotion against these before changing the number below.
#include <btBulletDynamicsCommon.h>

#include "engine/physics/physics_world.hpp"

static_assert(BT_BULLET_VERSION == 324, "the step overrides follow Bullet 3.24's step: check them against this version");

namespace engine {

class PhysicsWorld::SteppedWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    bool refreshAll = true;  // after structural changes, and for queries
    const PhysicsWorld* owner = nullptr;
    int quietSteps = 0;  // steps that needed only the collision detection, for tests

    // Bounds are refreshed only for what the step placed anew or simulates; everything else lies where
    // its bounds say (a level is mostly markers and ground that never move).
    void updateAabbs() override;
    // Most steps of a race have nothing awake to simulate: the runner and everything it meets are
    // kinematic or asleep, and only the contacts matter. Such a step runs the collision detection
    // alone; the islands, the solver, the integration and the sleep bookkeeping (which would find
    // nothing to do) run as soon as a dynamic body is awake or something moving touches a sleeper.
    void internalSingleStepSimulation(btScalar dt) override;
    // Bullet damps and predicts every dynamic body, asleep or not; a sleeper has no velocity, so its
    // prediction is where it lies (which its interpolation pose already says).
    void predictUnconstraintMotion(btScalar dt) override;

    // Bullet walks every object of the world for the kinematic bodies that are awake (moving); those
    // are all among the bodies the step looks at, so only those are walked.
    void saveKinematicState(btScalar dt) override;
    // Gravity goes to awake dynamic bodies and forces are cleared after the step: Bullet walks every
    // moving body for both; the awake ones (the only ones with forces) are among those the step looks at.
    void applyGravity() override;
    void clearForces() override;
    // No body here carries a motion state (poses go back to transforms in WriteBack), so there is
    // nothing to synchronise; Bullet would walk every moving body for it after every step.
    void synchronizeMotionStates() override {}

    // In a step where nothing moved or changed (PhysicsWorld::QuietStep) every pair is one the near
    // callback would skip: the walk of Bullet's pairs is left out, so a world at rest costs the same
    // whatever it holds.
    void performDiscreteCollisionDetection() override;

    // The dispatcher's near callback. Two objects that stayed put touch exactly as they did when last
    // tested, so the narrow phase (most of a step, with dozens of markers resting on the ground) is
    // spent on what moved.
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

private:
    bool AnyDynamicAwake() const;
    bool MovingTouchesSleeper();
};

}  // namespace engine
