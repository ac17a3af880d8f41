// Registration, binding of colliders to bodies, and the step: its four phases and the placement and
// write-back they run. Bullet's own step, as we override it, is in bullet_stepped_world.cpp.
#include "engine/physics/physics_world.hpp"

#include <algorithm>
#include <array>
#include <bit>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/physics_internal.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine {
namespace {

const btVector3 kZero(0, 0, 0);

// Component::physicsRole_ while registered here.
constexpr std::uint8_t kRoleCollider = 1;
constexpr std::uint8_t kRoleBody = 2;

int ClampLayer(int layer) { return (layer >= 0 && layer < PhysicsWorld::kLayerCount) ? layer : 0; }

btTransform ColliderPose(const Collider& c) {
    const Transform& t = c.transform();
    return ToBt(t.TransformPoint(c.center), t.rotation());
}

btTransform BodyPose(const Rigidbody& rb) {
    const Transform& t = rb.transform();
    return ToBt(t.position(), t.rotation());
}

// Recomputed child poses wobble in the last bits; only real moves are worth a compound update.
bool NearlySame(const btTransform& a, const btTransform& b) {
    if ((a.getOrigin() - b.getOrigin()).length2() > 1e-10f) return false;
    for (int r = 0; r < 3; ++r)
        if ((a.getBasis()[r] - b.getBasis()[r]).length2() > 1e-10f) return false;
    return true;
}

int Depth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : world_(world), bt_(std::make_unique<Bullet>()) {
    bt_->filter.owner = this;
    bt_->world.owner = this;
    bt_->dispatcher.setNearCallback(&SteppedWorld::NearCallback);
    // A body that has stayed at rest for half a second sleeps (Bullet waits two by default): scattered
    // wall fragments settle and stop costing steps sooner. What counts as at rest is stricter than
    // Bullet's default (see Rigidbody), so nothing is frozen while it is still slowly tipping over.
    gDeactivationTime = 0.5f;
    // Half Bullet's default solver passes: tumbling fragments, knocked enemies and ragdolls look no
    // different, and the solver is most of a step while they move.
    bt_->world.getSolverInfo().m_numIterations = 5;
    bt_->broadphase.m_deferedcollide = true;  // new overlaps found in one pass per step, not per moved proxy
    points_.reserve(256);
    readManifolds_.reserve(256);
    bt_->dispatcher.tested.reserve(256);
    pointOrder_.reserve(256);
    // The per-step lists hold what moves, a few dozen at most; room up front keeps steps off the heap.
    for (auto* list : {&carry_, &stepBodies_, &dynamic_, &awake_}) list->reserve(64);
    parkedBelow_.reserve(16);
    stepColliders_.reserve(128);
    movedColliders_.reserve(128);
    moved_.reserve(128);
    writeOrder_.reserve(64);
    bt_->world.getPairCache()->setOverlapFilterCallback(&bt_->filter);
    bt_->world.setGravity(ToBt(gravity_));
}

PhysicsWorld::~PhysicsWorld() {
    // The world destroys its objects first, so this only runs into leftovers; let them go quietly.
    for (Joint* j : joints_) {
        ReleaseJoint(*j);
        j->physics_ = nullptr;
    }
    for (Collider* c : colliders_) {
        Unbind(*c);
        c->physics_ = nullptr;
    }
    for (Rigidbody* rb : bodies_) {
        RemoveBodyFromWorld(*rb);
        rb->physics_ = nullptr;
    }
    joints_.clear();
    colliders_.clear();
    bodies_.clear();
    standIns_.clear();
}

std::size_t PhysicsWorld::touchingPairCount() const { return touching_.size(); }
int PhysicsWorld::quietStepCount() const { return bt_->world.quietSteps; }

// ---- registration ---------------------------------------------------------------------------------

void PhysicsWorld::RegisterCollider(Collider& c) {
    if (c.physics_) return;
    c.physics_ = this;
    c.id_ = nextId_++;
    c.needsBind_ = true;
    c.physicsRole_ = kRoleCollider;
    c.transform().WatchMoves();
    bindPending_ = true;
    walkAll_ = true;
    colliders_.push_back(&c);
}

void PhysicsWorld::UnregisterCollider(Collider& c, bool teardown) {
    if (c.physics_ != this) return;
    MarkDeparted(c, teardown);
    Unbind(c);
    colliders_.erase(std::find(colliders_.begin(), colliders_.end(), &c));
    if (c.sweepPending_) std::erase(sweeps_, &c);
    if (c.movedSinceStep_) std::erase(movedColliders_, &c);
    c.sweepPending_ = false;
    c.physicsRole_ = 0;
    walkAll_ = true;
    c.physics_ = nullptr;
    c.id_ = 0;
    c.needsBind_ = false;
}

void PhysicsWorld::RegisterBody(Rigidbody& rb) {
    if (rb.physics_) return;
    rb.physics_ = this;
    rb.physicsRole_ = kRoleBody;
    rb.order_ = nextBodyOrder_++;
    rb.transform().WatchMoves();
    walkAll_ = true;
    bodies_.push_back(&rb);
    btRigidBody& b = *rb.body_;
    const btTransform pose = BodyPose(rb);
    b.setWorldTransform(pose);
    b.setInterpolationWorldTransform(pose);
    rb.writtenPosition_ = rb.transform().position();
    rb.writtenRotation_ = rb.transform().rotation();
    rb.builtGravity_ = !rb.useGravity;  // take this world's gravity
    rb.ApplySettings();
    AddBodyToWorld(rb);
    // Colliders below may belong to it now.
    for (Collider* c : colliders_)
        if (c->transform().IsChildOf(rb.transform())) {
            c->needsBind_ = true;
            bindPending_ = true;
        }
}

void PhysicsWorld::UnregisterBody(Rigidbody& rb, bool teardown) {
    if (rb.physics_ != this) return;
    (void)teardown;  // no transform is read here, so a world tearing down is served the same way
    ReleaseJointsOf(rb);
    // Out of Bullet's world first: each collider taken off below would otherwise re-add the body to
    // refresh its shape and layers (a level unload did that for every child of every body).
    RemoveBodyFromWorld(rb);
    // Only the body's own colliders (not every collider of the world, once per body: a level unload
    // was quadratic), in the order they registered, as a walk of the world's list met them.
    riders_.assign(rb.riders_.begin(), rb.riders_.end());
    std::sort(riders_.begin(), riders_.end(), [](const Collider* x, const Collider* y) { return x->id_ < y->id_; });
    for (Collider* c : riders_) {
        Unbind(*c);
        c->needsBind_ = true;  // to a body further up, or static, at the next flush
        bindPending_ = true;
    }
    riders_.clear();
    bodies_.erase(std::find(bodies_.begin(), bodies_.end(), &rb));
    std::erase(dynamic_, &rb);
    std::erase(awake_, &rb);
    std::erase(carry_, &rb);
    rb.physicsRole_ = 0;
    walkAll_ = true;
    rb.physics_ = nullptr;
}

void PhysicsWorld::RegisterJoint(Joint& j) {
    if (j.physics_) return;
    j.physics_ = this;
    walkAll_ = true;
    joints_.push_back(&j);
}

void PhysicsWorld::UnregisterJoint(Joint& j) {
    if (j.physics_ != this) return;
    ReleaseJoint(j);
    walkAll_ = true;
    joints_.erase(std::find(joints_.begin(), joints_.end(), &j));
    j.physics_ = nullptr;
}

// ---- structure ------------------------------------------------------------------------------------

void PhysicsWorld::FlushBindings() {
    if (!bindPending_) return;
    bindPending_ = false;
    for (Collider* c : colliders_)
        if (c->needsBind_) Rebind(*c);
}

Rigidbody* PhysicsWorld::NearestBody(const Collider& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        for (const auto& comp : t->gameObject().components())
            if (auto* rb = ComponentCast<Rigidbody>(comp.get()); rb && rb->physics_ == this) return rb;
    return nullptr;
}

bool PhysicsWorld::BuildShapeIfChanged(Collider& c) {
    const Vector3 scale = c.transform().lossyScale();
    const Collider::ShapeParams params = c.shapeParams();
    if (c.shape_ && params == c.builtParams_ && scale == c.builtScale_) return false;
    c.shape_ = c.BuildShape(scale);
    c.builtParams_ = params;
    c.builtScale_ = scale;
    return true;
}

void PhysicsWorld::Bind(Collider& c) {
    c.needsBind_ = false;
    BuildShapeIfChanged(c);
    c.builtTrigger_ = c.isTrigger;
    c.builtLayer_ = c.gameObject().layer;
    Rigidbody* rb = NearestBody(c);
    c.body_ = rb;
    if (rb) {
        c.riderIndex_ = static_cast<int>(rb->riders_.size());
        rb->riders_.push_back(&c);
    }
    if (rb && !c.builtTrigger_) {
        AddChild(*rb, c);
        return;
    }
    // Triggers get their own object even on a body: Bullet's no-response flag is per object.
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(c.shape_.get());
    obj->setCollisionFlags(c.builtTrigger_
                               ? (btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE)
                               : btCollisionObject::CF_STATIC_OBJECT);
    // Always awake, so two unmoving objects (a parked runner and a marker) are still tested.
    obj->forceActivationState(DISABLE_DEACTIVATION);
    obj->setWorldTransform(ColliderPose(c));
    if (!c.movedSinceStep_) movedColliders_.push_back(&c);
    c.movedSinceStep_ = true;
    c.placedVersion_ = c.transform().poseVersion();
    c.placedCenter_ = c.center;
    obj->setUserIndex(kOwnerCollider);
    obj->setUserPointer(&c);
    c.object_ = std::move(obj);
    bt_->world.addCollisionObject(c.object_.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

void PhysicsWorld::Unbind(Collider& c) {
    if (c.object_) {
        bt_->world.removeCollisionObject(c.object_.get());
        c.object_.reset();
    }
    if (c.body_ && c.childIndex_ >= 0) RemoveChild(*c.body_, c);
    if (c.body_ && c.riderIndex_ >= 0) {
        std::vector<Collider*>& riders = c.body_->riders_;
        const auto slot = static_cast<std::size_t>(c.riderIndex_);
        riders[slot] = riders.back();
        riders[slot]->riderIndex_ = c.riderIndex_;
        riders.pop_back();
    }
    c.riderIndex_ = -1;
    c.body_ = nullptr;
}

void PhysicsWorld::Rebind(Collider& c) {
    walkAll_ = true;
    Unbind(c);
    Bind(c);
}

void PhysicsWorld::AddChild(Rigidbody& rb, Collider& c) {
    const btTransform local = BodyPose(rb).inverse() * ColliderPose(c);
    c.childIndex_ = static_cast<int>(rb.children_.size());
    rb.children_.push_back(&c);
    rb.compound_->addChildShape(local, c.shape_.get());
    walkAll_ = true;
    c.placedVersion_ = c.transform().poseVersion();
    c.placedCenter_ = c.center;
    rb.shapeMoved_ = true;
    rb.massDirty_ = true;
    RefreshLayerMask(rb);
    ChooseBodyShape(rb);
    rb.body_->activate(true);
    aabbsStale_ = true;
}

void PhysicsWorld::RemoveChild(Rigidbody& rb, Collider& c) {
    const int i = c.childIndex_;
    rb.compound_->removeChildShapeByIndex(i);
    walkAll_ = true;
    // Bullet moved its last child into the hole; follow it.
    const auto slot = static_cast<std::size_t>(i);
    rb.children_[slot] = rb.children_.back();
    rb.children_[slot]->childIndex_ = i;
    rb.children_.pop_back();
    c.childIndex_ = -1;
    rb.compound_->recalculateLocalAabb();
    rb.shapeMoved_ = true;
    rb.massDirty_ = true;
    // A body being destroyed with its children (a level unloading) keeps its shape and layers to the
    // end: each refresh re-added it to Bullet's world only for it to leave right after.
    if (rb.destroyPending_) return;
    RefreshLayerMask(rb);
    ChooseBodyShape(rb);
    rb.body_->activate(true);
    aabbsStale_ = true;
}

void PhysicsWorld::ChooseBodyShape(Rigidbody& rb) {
    // A body of one convex collider at its own origin (a brick, a fragment, an enemy) is that shape:
    // Bullet then pairs it shape to shape, without the compound's child walk and per-child manifolds.
    // The compound stays the body's list of colliders and its mass properties either way.
    btCollisionShape* shape = rb.compound_.get();
    if (rb.compound_->getNumChildShapes() == 1) {
        btCollisionShape* only = rb.compound_->getChildShape(0);
        if (only->isConvex() && NearlySame(rb.compound_->getChildTransform(0), btTransform::getIdentity())) shape = only;
    }
    if (rb.body_->getCollisionShape() == shape) return;
    rb.body_->setCollisionShape(shape);
    // Pairs already found hold algorithms made for the old shape.
    if (rb.inWorld_) ReaddObject(*rb.body_);
}

void PhysicsWorld::RefreshLayerMask(Rigidbody& rb) {
    std::uint32_t mask = 0;
    for (const Collider* c : rb.children_) mask |= 1u << ClampLayer(c->builtLayer_);
    if (mask == rb.layerMask_) return;
    rb.layerMask_ = mask;
    if (rb.inWorld_) ReaddObject(*rb.body_);  // existing pairs were filtered with the old layers
}

void PhysicsWorld::AddBodyToWorld(Rigidbody& rb) {
    if (rb.inWorld_) return;
    bt_->world.addRigidBody(rb.body_.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    rb.inWorld_ = true;
    walkAll_ = true;
    rb.shapeMoved_ = true;  // new pairs: test them once even if it rests
    contactsStale_ = true;
    rb.body_->setGravity(rb.useGravity && !rb.builtKinematic_ ? ToBt(gravity_) : kZero);
    aabbsStale_ = true;
}

void PhysicsWorld::RemoveBodyFromWorld(Rigidbody& rb) {
    if (!rb.inWorld_) return;
    bt_->world.removeRigidBody(rb.body_.get());
    rb.inWorld_ = false;
    walkAll_ = true;
    contactsStale_ = true;
}

void PhysicsWorld::ReaddObject(btCollisionObject& o) {
    contactsStale_ = true;
    walkAll_ = true;
    if (o.getUserIndex() == kOwnerBody) {
        auto& rb = *static_cast<Rigidbody*>(o.getUserPointer());
        RemoveBodyFromWorld(rb);
        AddBodyToWorld(rb);
        return;
    }
    bt_->world.removeCollisionObject(&o);
    bt_->world.addCollisionObject(&o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

void PhysicsWorld::ReleaseJoint(Joint& j) {
    if (!j.constraint_) return;
    walkAll_ = true;
    if (j.inWorld_) bt_->world.removeConstraint(j.constraint_.get());
    j.inWorld_ = false;
    // What the joint held may have fallen asleep in its grip: let go, it moves again.
    for (Rigidbody* end : {j.builtA_, j.builtB_})
        if (end && !end->builtKinematic_) end->body_->activate(true);
    j.constraint_.reset();
    j.builtA_ = nullptr;
    j.builtB_ = nullptr;
}

void PhysicsWorld::ReleaseJointsOf(const Rigidbody& rb) {
    for (Joint* j : joints_)
        if (j->builtA_ == &rb || j->builtB_ == &rb) ReleaseJoint(*j);
}

void PhysicsWorld::TryBuildJoint(Joint& j) {
    Rigidbody* a = j.gameObject().GetComponent<Rigidbody>();
    if (!a || a->physics_ != this) return;
    Rigidbody* b = j.connectedBody.Get();
    if (b && (b->physics_ != this || b == a)) return;
    const Transform& t = j.transform();
    btVector3 axis = ToBt(j.axis);
    axis = axis.length2() > 1e-12f ? axis.normalized() : btVector3(1, 0, 0);
    const btTransform jointWorld(ToBt(t.rotation()) * shortestArcQuat(btVector3(1, 0, 0), axis),
                                 ToBt(t.TransformPoint(j.anchor)));
    btRigidBody& bodyB = b ? *b->body_ : btTypedConstraint::getFixedBody();
    const btTransform poseB = b ? BodyPose(*b) : btTransform::getIdentity();
    j.constraint_ = j.Build(*a->body_, bodyB, BodyPose(*a).inverse() * jointWorld, poseB.inverse() * jointWorld);
    j.builtA_ = a;
    j.builtB_ = b;
    walkAll_ = true;
    PlaceJoint(j);
    a->body_->activate(true);
    if (b) b->body_->activate(true);
}

// ---- settings -------------------------------------------------------------------------------------

void PhysicsWorld::setGravity(const Vector3& g) {
    gravity_ = g;
    walkAll_ = true;
    bt_->world.setGravity(ToBt(g));
    for (Rigidbody* rb : bodies_)
        if (rb->useGravity && !rb->builtKinematic_) {
            rb->body_->setGravity(ToBt(g));
            rb->body_->activate(true);
        }
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    return ((ignoreMask_[ClampLayer(a)] >> ClampLayer(b)) & 1u) == 0;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const { return !LayersCollide(a, b); }

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
    if (GetIgnoreLayerCollision(a, b) == ignore) return;
    const auto ua = static_cast<unsigned>(a), ub = static_cast<unsigned>(b);
    if (ignore) {
        ignoreMask_[a] |= 1u << ub;
        ignoreMask_[b] |= 1u << ua;
    } else {
        ignoreMask_[a] &= ~(1u << ub);
        ignoreMask_[b] &= ~(1u << ua);
    }
    // Pairs already found were filtered under the old matrix.
    for (Collider* c : colliders_)
        if (c->object_) ReaddObject(*c->object_);
    for (Rigidbody* rb : bodies_)
        if (rb->inWorld_) ReaddObject(*rb->body_);
}

bool PhysicsWorld::ShouldPair(const btCollisionObject& oa, const btCollisionObject& ob) const {
    // Asked again for every overlap the broadphase re-reports at every step: the common case, two
    // colliders with their own objects, is read directly.
    if (oa.getUserIndex() == kOwnerCollider && ob.getUserIndex() == kOwnerCollider) {
        const auto* ca = static_cast<const Collider*>(oa.getUserPointer());
        const auto* cb = static_cast<const Collider*>(ob.getUserPointer());
        if (&ca->gameObject() == &cb->gameObject()) return false;
        if (ca->body_ && ca->body_ == cb->body_) return false;  // parts of one body
        if (!ca->builtTrigger_ && !cb->builtTrigger_ && !(ca->body_ && ca->body_->dynamic()) &&
            !(cb->body_ && cb->body_->dynamic()))
            return false;
        return (ignoreMask_[ClampLayer(ca->builtLayer_)] & (1u << ClampLayer(cb->builtLayer_))) == 0;
    }
    struct Side {
        bool trigger = false;
        bool dynamic = false;
        const Rigidbody* body = nullptr;
        const GameObject* object = nullptr;
        std::uint32_t layers = 0;
    };
    auto describe = [](const btCollisionObject& o) {
        Side s;
        if (o.getUserIndex() == kOwnerCollider) {
            const auto* c = static_cast<const Collider*>(o.getUserPointer());
            s = {c->builtTrigger_, c->body_ && c->body_->dynamic(), c->body_, &c->gameObject(),
                 1u << ClampLayer(c->builtLayer_)};
        } else if (o.getUserIndex() == kOwnerBody) {
            const auto* rb = static_cast<const Rigidbody*>(o.getUserPointer());
            s = {false, rb->dynamic(), rb, &rb->gameObject(), rb->layerMask_};
        }
        return s;
    };
    const Side a = describe(oa);
    const Side b = describe(ob);
    if (!a.object || !b.object || a.object == b.object) return false;
    if (a.body && a.body == b.body) return false;                           // parts of one body
    if (!a.trigger && !b.trigger && !a.dynamic && !b.dynamic) return false;  // nothing to report or solve
    for (std::uint32_t rest = a.layers; rest; rest &= rest - 1)
        if (b.layers & ~ignoreMask_[std::countr_zero(rest)]) return true;
    return false;
}

Collider* PhysicsWorld::ResolveCollider(const btCollisionObject* o, int childIndex) const {
    if (!o) return nullptr;
    if (o->getUserIndex() == kOwnerCollider) return static_cast<Collider*>(o->getUserPointer());
    if (o->getUserIndex() != kOwnerBody) return nullptr;
    const auto* rb = static_cast<const Rigidbody*>(o->getUserPointer());
    if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < rb->children_.size())
        return rb->children_[static_cast<std::size_t>(childIndex)];
    return rb->children_.size() == 1 ? rb->children_.front() : nullptr;
}

// ---- per step -------------------------------------------------------------------------------------

void PhysicsWorld::GatherStepWork() {
    world_.TakeWatchedMoves(moved_);
    const std::uint32_t epoch = SettingsEpoch();
    const bool all = walkAll_ || epoch != settingsEpoch_;
    settingsChanged_ = all;
    walkAll_ = false;
    settingsEpoch_ = epoch;
    ++visitStamp_;
    stepColliders_.clear();
    stepBodies_.clear();
    if (all) {
        parkedBelow_.clear();
        stepColliders_.assign(colliders_.begin(), colliders_.end());
        dynamic_.clear();
        for (Rigidbody* rb : bodies_) {
            VisitBody(*rb);
            if (!rb->isKinematic) dynamic_.push_back(rb);
        }
    }
    for (Transform* t : moved_) {
        if (all) {
            (void)t->position();  // re-arms the chain above (see below)
            continue;
        }
        bool placed = false;
        bool parked = false;
        for (const auto& comp : t->gameObject().components()) {
            if (comp->physicsRole_ == kRoleCollider) {
                stepColliders_.push_back(static_cast<Collider*>(comp.get()));
                placed = true;
            } else if (comp->physicsRole_ == kRoleBody) {
                auto& rb = *static_cast<Rigidbody*>(comp.get());
                if (Parked(rb)) {
                    parked = true;
                    continue;
                }
                VisitBody(rb);
                placed = true;
            }
        }
        // Reading the pose re-arms the chain above: the next move of a parent reaches it again. A
        // parked body with nothing placed below it (a running runner's held limbs) is left stale, so
        // the moves of the runner stop at it instead of queueing every limb at every step; whatever
        // takes it out of the park (a collider enabled, a setting written) walks everything anew.
        // The answer of the walk below a parked body is kept until then: the hip carries the runner's
        // whole look, thousands of instructions a step to walk.
        if (placed) {
            (void)t->position();
        } else if (!parked || std::find(parkedBelow_.begin(), parkedBelow_.end(), t) == parkedBelow_.end()) {
            if (!OnlyParkedBelow(*t)) (void)t->position();
            else if (parked) parkedBelow_.push_back(t);
        }
    }
    moved_.clear();
    if (!all) {
        for (Rigidbody* rb : awake_) VisitBody(*rb);
        for (Rigidbody* rb : carry_)
            if (!Parked(*rb)) VisitBody(*rb);
    }
    carry_.clear();
}

bool PhysicsWorld::Parked(const Rigidbody& rb) {
    // What PlaceBody keeps out of Bullet's world, with no move asked of it: its pose matters to no one
    // (triggers riding on it place their own objects).
    return rb.builtKinematic_ && !rb.inWorld_ && rb.children_.empty() && !rb.hasMovePosition_ && !rb.hasMoveRotation_;
}

bool PhysicsWorld::OnlyParkedBelow(const Transform& t) {
    for (const Transform* child : t.children()) {
        for (const auto& comp : child->gameObject().components()) {
            if (comp->physicsRole_ == kRoleCollider) return false;
            if (comp->physicsRole_ == kRoleBody && !Parked(*static_cast<const Rigidbody*>(comp.get()))) return false;
        }
        if (!OnlyParkedBelow(*child)) return false;
    }
    return true;
}

void PhysicsWorld::VisitBody(Rigidbody& rb) {
    if (rb.visitStamp_ == visitStamp_) return;
    rb.visitStamp_ = visitStamp_;
    stepBodies_.push_back(&rb);
}

void PhysicsWorld::SyncColliders(const std::vector<Collider*>& which, bool settingsMayDiffer) {
    // Rebinding keeps the list as it is, so a plain walk is safe.
    for (Collider* c : which) {
        if (!settingsMayDiffer) {
            // No setting was written since the last step, which brought every collider's in line: only
            // the pose (and with it the scale) may have moved.
            const Transform& t = c->transform();
            if (t.poseVersion() == c->placedVersion_) continue;
            if (t.lossyScale() != c->builtScale_) {
                Rebind(*c);
                continue;
            }
            PlaceCollider(*c);
            continue;
        }
        if (c->isTrigger != c->builtTrigger_) {
            // A new kind of contact: the old ones end, the new ones begin.
            MarkDeparted(*c, false);
            c->id_ = nextId_++;
            Rebind(*c);
            continue;
        }
        const Transform& t = c->transform();
        const std::uint32_t version = t.poseVersion();
        const bool placed = version == c->placedVersion_ && c->center.get() == c->placedCenter_;
        if (placed && c->gameObject().layer == c->builtLayer_ && c->shapeParams() == c->builtParams_) continue;
        if (c->shapeParams() != c->builtParams_ || t.lossyScale() != c->builtScale_) {
            Rebind(*c);
            continue;
        }
        if (c->gameObject().layer != c->builtLayer_) {
            c->builtLayer_ = c->gameObject().layer;
            contactsStale_ = true;  // its pairs filter differently now
            if (c->object_) ReaddObject(*c->object_);
            else if (c->body_) RefreshLayerMask(*c->body_);
        }
        if (placed) continue;
        PlaceCollider(*c);
    }
}

void PhysicsWorld::PlaceCollider(Collider& c) {
    c.placedVersion_ = c.transform().poseVersion();
    c.placedCenter_ = c.center;
    const btTransform pose = ColliderPose(c);
    if (c.object_) {
        if (pose == c.object_->getWorldTransform()) return;
        if (c.builtTrigger_ && c.continuousUpTo > 0 && !c.sweepPending_) {
            // Where the last step saw it (a query in between may place it again: keep the first).
            const btTransform& from = c.object_->getWorldTransform();
            c.sweepFromPosition_ = ToGlm(from.getOrigin());
            c.sweepFromRotation_ = ToGlm(from.getRotation());
            c.sweepPending_ = true;
            sweeps_.push_back(&c);
        }
        c.object_->setWorldTransform(pose);
        if (!c.movedSinceStep_) movedColliders_.push_back(&c);
        c.movedSinceStep_ = true;
    } else if (c.body_ && c.childIndex_ >= 0) {
        Rigidbody& rb = *c.body_;
        const btTransform local = BodyPose(rb).inverse() * pose;
        if (NearlySame(local, rb.compound_->getChildTransform(c.childIndex_))) return;
        rb.compound_->updateChildTransform(c.childIndex_, local, true);
        ChooseBodyShape(rb);
        rb.body_->activate(true);
        rb.shapeMoved_ = true;
        VisitBody(rb);
        carry_.push_back(&rb);  // a query placed it between steps: the next step must see it
    }
}

void PhysicsWorld::PlaceBody(Rigidbody& rb) {
    // A kinematic body with no shape of its own touches nothing and pushes nothing: it stays out of
    // Bullet's world (a running runner's held limbs), so the broadphase does not track it step by step.
    // A joint in use keeps it in.
    const bool parked = rb.builtKinematic_ && rb.children_.empty();
    if (parked == !rb.inWorld_) return;
    if (!parked) {
        AddBodyToWorld(rb);
        return;
    }
    for (const Joint* j : joints_)
        if (j->inWorld_ && (j->builtA_ == &rb || j->builtB_ == &rb)) return;
    RemoveBodyFromWorld(rb);
}

void PhysicsWorld::SyncBodiesBeforeStep() {
    for (Rigidbody* rb : stepBodies_) {
        rb->ApplySettings();
        PlaceBody(*rb);
        btRigidBody& b = *rb->body_;
        const Transform& t = rb->transform();
        if (rb->builtKinematic_) {
            const bool moving = rb->hasMovePosition_ || rb->hasMoveRotation_;
            if (!moving && !rb->shapeMoved_ && t.poseVersion() == rb->placedVersion_ &&
                b.getActivationState() == ISLAND_SLEEPING) {
                rb->preStepVelocity_ = Vector3{0.0f};  // at rest where it was put, as last step found
                continue;
            }
            rb->placedVersion_ = t.poseVersion();
            const btTransform target = ToBt(rb->hasMovePosition_ ? rb->movePosition_ : t.position(),
                                            rb->hasMoveRotation_ ? rb->moveRotation_ : t.rotation());
            if (target == b.getWorldTransform() && !rb->shapeMoved_) {
                // Put where it already is: at rest, so Bullet neither derives its motion nor wakes
                // what lies on it. It is still tested against what moves.
                if (b.getActivationState() != ISLAND_SLEEPING) {
                    b.forceActivationState(ISLAND_SLEEPING);
                    b.setLinearVelocity(kZero);
                    b.setAngularVelocity(kZero);
                    b.setInterpolationWorldTransform(target);
                }
            } else {
                if (b.getActivationState() != DISABLE_DEACTIVATION) b.forceActivationState(DISABLE_DEACTIVATION);
                b.setWorldTransform(target);
                // Moved by transform: a teleport. Moved by MovePosition: Bullet derives the velocity.
                if (!moving) b.setInterpolationWorldTransform(target);
            }
        } else {
            const Vector3 p = t.position();
            const Quaternion q = t.rotation();
            if (p != rb->writtenPosition_ || q != rb->writtenRotation_) {
                const btTransform pose = ToBt(p, q);
                b.setWorldTransform(pose);
                b.setInterpolationWorldTransform(pose);
                if (b.getActivationState() == DISABLE_SIMULATION && p.y >= fallLimit_) b.forceActivationState(ACTIVE_TAG);
                b.activate(true);
                rb->writtenPosition_ = p;
                rb->writtenRotation_ = q;
            }
        }
        rb->preStepVelocity_ = ToGlm(b.getLinearVelocity());
    }
}

void PhysicsWorld::WriteBackBodies() {
    // Parents first: writing a parent moves its children's world poses. Only awake dynamic bodies and
    // kinematic ones with a move to finish write anything; there are few, so they are ordered afresh.
    writeOrder_.clear();
    for (Rigidbody* rb : stepBodies_) {
        const bool writes = rb->builtKinematic_ ? (rb->hasMovePosition_ || rb->hasMoveRotation_) : rb->body_->isActive();
        if (writes) writeOrder_.push_back({(static_cast<std::uint64_t>(Depth(rb->transform())) << 32) | rb->order_, rb});
    }
    std::sort(writeOrder_.begin(), writeOrder_.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& [order, rb] : writeOrder_) {
        (void)order;
        Transform& t = rb->transform();
        if (rb->builtKinematic_) {
            if (rb->hasMovePosition_) t.setPosition(rb->movePosition_);
            if (rb->hasMoveRotation_) t.setRotation(rb->moveRotation_);
            rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
            continue;
        }
        btRigidBody& b = *rb->body_;
        const btTransform& pose = b.getWorldTransform();
        t.setPosition(ToGlm(pose.getOrigin()));
        t.setRotation(ToGlm(pose.getRotation()));
        if (pose.getOrigin().y() < fallLimit_) {
            b.forceActivationState(DISABLE_SIMULATION);
            b.setLinearVelocity(kZero);
            b.setAngularVelocity(kZero);
        }
    }
    // Every body a write may have carried along is one this step looked at (all dynamic ones are).
    for (Rigidbody* rb : stepBodies_) {
        rb->writtenPosition_ = rb->transform().position();
        rb->writtenRotation_ = rb->transform().rotation();
    }
}

void PhysicsWorld::NoteStillBodies() {
    // Only a sleeping body counts: an awake one feeds the solver, which wants fresh points. Compound
    // edits wake the body, so a still one also kept its shape. A body the step does not look at is
    // kinematic, at rest and unmoved: still as it was.
    for (Rigidbody* rb : stepBodies_) {
        const std::uint32_t version = rb->transform().poseVersion();
        if (rb->builtKinematic_ && !rb->shapeMoved_ && !rb->hasMovePosition_ && !rb->hasMoveRotation_ &&
            version == rb->notedVersion_ && rb->stillSinceStep_)
            continue;  // nothing moved it: still as it was
        rb->notedVersion_ = version;
        const btTransform& t = rb->body_->getWorldTransform();
        const btMatrix3x3& r = t.getBasis();
        const btVector3& o = t.getOrigin();
        const std::array<float, 12> pose = {r[0].x(), r[0].y(), r[0].z(), r[1].x(), r[1].y(), r[1].z(),
                                            r[2].x(), r[2].y(), r[2].z(), o.x(),    o.y(),    o.z()};
        // A kinematic body goes where it is put: unmoved, it touches what it touched.
        const bool resting = rb->builtKinematic_ ? !rb->shapeMoved_ : !rb->body_->isActive();
        rb->stillSinceStep_ = resting && pose == rb->detectedPose_;
        rb->detectedPose_ = pose;
    }
}

void PhysicsWorld::PlaceJoint(Joint& j) {
    // A ragdoll's joints hold kinematic limbs most of the time; the solver would only spin on them.
    const bool idle = j.builtA_->builtKinematic_ && (!j.builtB_ || j.builtB_->builtKinematic_);
    if (idle == !j.inWorld_) return;
    walkAll_ = true;
    if (idle) {
        bt_->world.removeConstraint(j.constraint_.get());
    } else {
        bt_->world.addConstraint(j.constraint_.get(), /*disableCollisionsBetweenLinkedBodies=*/!j.enableCollision);
        contactsStale_ = true;  // linking filters the pair of bodies anew
    }
    j.inWorld_ = !idle;
}

void PhysicsWorld::SyncJoints() {
    for (Joint* j : joints_) {
        if (j->constraint_ && j->builtB_ != j->connectedBody.Get()) ReleaseJoint(*j);
        if (!j->constraint_) TryBuildJoint(*j);
        else PlaceJoint(*j);
    }
}

void PhysicsWorld::SyncTransforms() {
    FlushBindings();
    SyncColliders(colliders_, true);
    for (Rigidbody* rb : bodies_) {
        if (rb->hasMovePosition_ || rb->hasMoveRotation_) continue;  // the step will get there
        const Transform& t = rb->transform();
        const Vector3 p = t.position();
        const Quaternion q = t.rotation();
        if (!rb->builtKinematic_ && p == rb->writtenPosition_ && q == rb->writtenRotation_) continue;
        const btTransform pose = ToBt(p, q);
        rb->body_->setWorldTransform(pose);
        rb->body_->setInterpolationWorldTransform(pose);
        if (!rb->builtKinematic_) {
            rb->writtenPosition_ = p;
            rb->writtenRotation_ = q;
            if (rb->body_->getActivationState() == DISABLE_SIMULATION && p.y >= fallLimit_)
                rb->body_->forceActivationState(ACTIVE_TAG);
            rb->body_->activate(true);
        }
    }
    bt_->world.refreshAll = true;
    bt_->world.updateAabbs();
    aabbsStale_ = false;
}

void PhysicsWorld::Step(float dt) {
    PlaceMoved();
    Advance(dt);
    WriteBack();
    ReportContacts();
}

void PhysicsWorld::PlaceMoved() {
    RetireStandIns();
    FlushBindings();
    GatherStepWork();
    SyncColliders(stepColliders_, settingsChanged_);
    SyncBodiesBeforeStep();
    SyncJoints();
    NoteStillBodies();
    quietStep_ = QuietStep();
    restingSteps_ += quietStep_ ? 1 : 0;
    destroyRequested_ = false;
}

bool PhysicsWorld::QuietStep() const {
    // Whatever changes a pair shows up here: a collider placed anew or bound, a body the step looked
    // at that did not keep still (awake, moved, reshaped), a structural change (walkAll_, set again by
    // anything this step's placement added, removed or re-linked), pairs to read anew, a sweep, a side
    // that left or is to be destroyed, or a swept pair that ends now. Bodies the step did not look at
    // are kinematic and at rest, or asleep: still.
    if (settingsChanged_ || walkAll_ || contactsStale_ || aabbsStale_ || destroyRequested_ || sweptTouching_) return false;
    if (!movedColliders_.empty() || !sweeps_.empty() || !departedNext_.empty()) return false;
    return std::all_of(stepBodies_.begin(), stepBodies_.end(),
                       [](const Rigidbody* rb) { return !rb->inWorld_ || rb->stillSinceStep_; });
}

void PhysicsWorld::Advance(float dt) {
    if (aabbsStale_) bt_->world.refreshAll = true;
    const int quietBefore = bt_->world.quietSteps;
    bt_->dispatcher.tested.resize(0);  // the near callback lists what this step tests
    bt_->world.stepSimulation(dt, 0);  // exactly one step of dt
    aabbsStale_ = false;
    if (bt_->world.quietSteps == quietBefore) {
        // A full step may have woken sleepers that a mover touched: they moved in it, so they are
        // written back with the rest. Asleep before it, they had no velocity.
        for (Rigidbody* rb : dynamic_)
            if (rb->visitStamp_ != visitStamp_ && rb->body_->isActive()) {
                rb->preStepVelocity_ = Vector3{0.0f};
                VisitBody(*rb);
            }
    }
}

void PhysicsWorld::WriteBack() {
    WriteBackBodies();
}

void PhysicsWorld::ReportContacts() {
    departedNow_.swap(departedNext_);
    departedNext_.clear();
    CollectContacts();  // reads which sides the narrow phase saw move
    for (Collider* c : movedColliders_) c->movedSinceStep_ = false;
    movedColliders_.clear();
    awake_.clear();
    // Who the next step looks at again besides what moves by then.
    for (Rigidbody* rb : stepBodies_) {
        rb->shapeMoved_ = false;
        if (rb->builtKinematic_) {
            // One that moved comes to rest in a later step (a move asked meanwhile queues it itself).
            if (!rb->stillSinceStep_ || rb->body_->getActivationState() != ISLAND_SLEEPING) carry_.push_back(rb);
            continue;
        }
        if (rb->body_->isActive()) {
            awake_.push_back(rb);
            continue;
        }
        // Fell asleep (Bullet stopped it): the next step notes it still, then it is left alone.
        rb->preStepVelocity_ = ToGlm(rb->body_->getLinearVelocity());
        if (!rb->stillSinceStep_) carry_.push_back(rb);
    }
    stepColliders_.clear();
    DiffContacts();
    OrderSweptEvents();
    DispatchContacts();
}

}  // namespace engine
