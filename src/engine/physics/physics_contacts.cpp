// Contacts: which collider pairs touch after a step, what changed since the last one, and delivery.
#include <algorithm>
#include <cassert>
#include <limits>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_internal.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine {
namespace {

// Solids count as touching up to this gap, so a resting body does not flicker in and out of contact.
constexpr float kTouchSlop = 0.01f;

// Stands for a collider that is gone by the time the other side hears it left. Never in the world.
class DepartedCollider final : public SphereCollider {
public:
    void OnEnable() override {}
    void OnDisable() override {}
    void OnDestroy() override {}
};

// A side to send a stay to: one of its object's enabled components may want it. An object also counts
// as hearing stays while a component that never heard one is switched off (it cannot learn then), and
// a stay sent only there would reach no one.
bool WantsStays(const Collider* c) {
    if (!c || !c->gameObject().hearsTriggerStays()) return false;
    for (const auto& comp : c->gameObject().components())
        if (comp->usesHook(Component::kHookTriggerStay) && comp->isActiveAndEnabled()) return true;
    return false;
}

}  // namespace

PhysicsWorld::ContactPair PhysicsWorld::OrderedPair(Collider& c0, Collider& c1) {
    ContactPair pair;
    const bool swap = c0.id_ > c1.id_;
    pair.a = swap ? &c1 : &c0;
    pair.b = swap ? &c0 : &c1;
    pair.key = (static_cast<std::uint64_t>(pair.a->id_) << 32) | pair.b->id_;
    return pair;
}

void PhysicsWorld::CollectContacts() {
    found_.clear();
    points_.clear();
    pointOrder_.clear();
    events_.clear();
    if (quietStep_) {
        // Nothing moved or changed: the narrow phase tested nothing, and every pair touches as it did.
        contactsStale_ = false;
        restingStep_ = true;
#ifndef NDEBUG
        for (const ContactPair& p : touching_)
            assert(!p.swept && p.a && p.b && p.a->isActiveAndEnabled() && p.b->isActiveAndEnabled() &&
                   (p.a->object_ ? !p.a->movedSinceStep_ : p.a->body_->stillSinceStep_) &&
                   (p.b->object_ ? !p.b->movedSinceStep_ : p.b->body_->stillSinceStep_) && "a quiet step changed a pair");
#endif
        return;
    }
    Vector3 (*velocity)(const Collider&) = [](const Collider& c) {
        if (!c.body_) return Vector3{0.0f};
        return c.body_->builtKinematic_ ? c.body_->velocity() : c.body_->preStepVelocity_;
    };
    // A pair whose two sides did not move was not re-tested (see NearCallback): it touches exactly as
    // it did, so its contact is carried over from the last step instead of being read again. Structural
    // changes (layers re-filtered, objects re-added) read everything.
    const bool carry = !contactsStale_;
    contactsStale_ = false;
    auto unchangedObject = [](const btCollisionObject* o) {
        if (o->getUserIndex() == kOwnerCollider) return !static_cast<const Collider*>(o->getUserPointer())->movedSinceStep_;
        if (o->getUserIndex() == kOwnerBody) return static_cast<const Rigidbody*>(o->getUserPointer())->stillSinceStep_;
        return false;
    };
    // Which manifolds to read: after a structural change all of them; otherwise those of the pairs the
    // narrow phase tested this step, in the dispatcher's order (the order a walk of all of them reads),
    // so a race step reads the few around the runners instead of every marker resting on the ground.
    bullet_triggers::Dispatcher& dispatcher = bt_->dispatcher;
    btManifoldArray& tested = dispatcher.tested;
    readManifolds_.clear();
    if (carry) {
        for (int i = 0; i < tested.size(); ++i)
            if (tested[i]->getNumContacts() > 0) readManifolds_.push_back(tested[i]);
        std::sort(readManifolds_.begin(), readManifolds_.end(),
                  [](const btPersistentManifold* x, const btPersistentManifold* y) { return x->m_index1a < y->m_index1a; });
    } else {
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) readManifolds_.push_back(dispatcher.getManifoldByIndexInternal(i));
    }
#ifndef NDEBUG
    // Every manifold a walk of all of them would read here is among those read.
    if (carry)
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            if (m->getNumContacts() == 0 || (unchangedObject(m->getBody0()) && unchangedObject(m->getBody1()))) continue;
            assert(std::binary_search(readManifolds_.begin(), readManifolds_.end(), m,
                                      [](const btPersistentManifold* x, const btPersistentManifold* y) {
                                          return x->m_index1a < y->m_index1a;
                                      }) &&
                   "a changed manifold was missed");
        }
#endif
    // Room for every point up front: found_ and touching_ trade places each step, so both grow to fit.
    std::size_t points = 0;
    for (const btPersistentManifold* m : readManifolds_) points += static_cast<std::size_t>(m->getNumContacts());
    // found_ also takes the carried pairs.
    if (points + touching_.size() > found_.capacity())
        found_.reserve(std::max<std::size_t>(64, 2 * (points + touching_.size())));
    if (points > points_.capacity()) points_.reserve(std::max<std::size_t>(64, 2 * points));
    if (points > pointOrder_.capacity()) pointOrder_.reserve(std::max<std::size_t>(64, 2 * points));
    for (const btPersistentManifold* m : readManifolds_) {
        const int points = m->getNumContacts();
        if (points == 0 || (carry && unchangedObject(m->getBody0()) && unchangedObject(m->getBody1()))) continue;
        const std::size_t manifoldStart = points_.size();
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            Collider* c0 = ResolveCollider(m->getBody0(), p.m_index0);
            Collider* c1 = ResolveCollider(m->getBody1(), p.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const bool trigger = c0->builtTrigger_ || c1->builtTrigger_;
            const float separation = p.getDistance();
            if (!trigger && separation > kTouchSlop) continue;
            if (!c0->isActiveAndEnabled() || !c1->isActiveAndEnabled()) continue;  // destroyed this frame
            if (!LayersCollide(c0->gameObject().layer, c1->gameObject().layer)) continue;
            if (!trigger && !(c0->body_ && c0->body_->dynamic()) && !(c1->body_ && c1->body_->dynamic())) continue;
            const bool swap = c0->id_ > c1->id_;
            ContactPair pair = OrderedPair(*c0, *c1);
            pair.trigger = trigger;
            pair.separation = separation;
            pair.point = ToGlm(p.getPositionWorldOnB());
            const Vector3 towards0 = ToGlm(p.m_normalWorldOnB);  // Bullet's normal points from body 1 to body 0
            pair.normal = swap ? -towards0 : towards0;
            pair.relativeVelocity = velocity(*pair.a) - velocity(*pair.b);
            // A manifold's points mostly share one couple: keep its deepest here, so the sort sees fewer.
            if (points_.size() > manifoldStart && points_.back().key == pair.key) {
                if (separation < points_.back().separation) {
                    points_.back() = pair;
                    pointOrder_.back().separation = separation;
                }
                continue;
            }
            pointOrder_.push_back({pair.key, separation, static_cast<std::uint32_t>(points_.size())});
            points_.push_back(pair);
        }
    }
    AddSweptContacts(velocity);
    // One pair per collider couple (compounds and multi-point manifolds repeat them), the deepest point;
    // among equally deep ones the first found, as a stable order gives.
    std::sort(pointOrder_.begin(), pointOrder_.end(), [](const PointOrder& x, const PointOrder& y) {
        if (x.key != y.key) return x.key < y.key;
        if (x.separation != y.separation) return x.separation < y.separation;
        return x.index < y.index;
    });
    auto sideUnchanged = [](const Collider& c) {
        return c.object_ ? !c.movedSinceStep_ : (c.body_ && c.body_->stillSinceStep_);
    };
    auto active = [](const Collider& c) { return c.enabled_ && !c.destroyPending_ && c.gameObject().activeInHierarchy(); };
    auto keeps = [&](const ContactPair& old) {
        return carry && !old.swept && old.a && old.b && sideUnchanged(*old.a) && sideUnchanged(*old.b) && active(*old.a) &&
               active(*old.b);
    };
    // At rest nothing new was found and every pair is carried as it is: the list stands as it is, and
    // the diff has only stays to find (a lobby holds hundreds of resting pairs and nothing else).
    restingStep_ = false;
    if (carry && pointOrder_.empty() && std::all_of(touching_.begin(), touching_.end(), keeps)) {
        restingStep_ = true;
        return;
    }
    // One pass over the last step's pairs and this step's fresh ones, both sorted by key, gives the
    // new list and its begins, stays and ends in key order. Ids only grow, so a collider re-enabled
    // within a step sorts its new pairs after its old ones: the end comes first. Fresh pairs and
    // carried ones never share a couple (a couple is tested as a whole).
    const std::size_t most = touching_.size() + pointOrder_.size();
    if (most > events_.capacity()) events_.reserve(std::max<std::size_t>(64, 2 * most));
    stayPairs_.clear();
    const bool relist = stayListenersAdded_;  // a listener joined: every pair is listed anew below
    stayListenersAdded_ = false;
    sweptTouching_ = false;
    auto add = [&](const ContactPair& p, Event::Kind kind, bool fresh) {
        ContactPair& q = found_.emplace_back(p);
        // Stays come every step for every touching trigger pair that has a listener; most have none.
        if (fresh || relist) q.listened = q.trigger && (WantsStays(q.a) || WantsStays(q.b));
        const bool hears = q.listened && (q.a->gameObject().hearsTriggerStays() || q.b->gameObject().hearsTriggerStays());
        if (kind == Event::kBegin) events_.push_back({q, kind});
        else if (hears) events_.push_back({q, Event::kStay});
        sweptTouching_ = sweptTouching_ || q.swept;
        if (hears) stayPairs_.push_back(static_cast<std::uint32_t>(found_.size() - 1));
    };
    std::size_t carried = 0;
    for (std::size_t i = 0; i < pointOrder_.size() || carried < touching_.size();) {
        if (carried < touching_.size() && (i == pointOrder_.size() || touching_[carried].key < pointOrder_[i].key)) {
            const ContactPair& old = touching_[carried++];
            if (keeps(old)) add(old, Event::kStay, false);
            else if (old.a || old.b) events_.push_back({old, Event::kEnd});
            continue;
        }
        // The couple's deepest point (the sort put it first), met where the way first met any of them.
        ContactPair fresh = points_[pointOrder_[i].index];
        for (++i; i < pointOrder_.size() && pointOrder_[i].key == fresh.key; ++i)
            fresh.along = std::min(fresh.along, points_[pointOrder_[i].index].along);
        const bool touched = carried < touching_.size() && touching_[carried].key == fresh.key;
        if (touched) ++carried;
        add(fresh, touched ? Event::kStay : Event::kBegin, true);
    }
    touching_.swap(found_);
}

void PhysicsWorld::AddSweptContacts(Vector3 (*velocity)(const Collider&)) {
    // Every object the trigger's shape passed through between where the last step saw it and where
    // it is now. What it still touches the narrow phase found too; the sort below keeps one of each.
    struct AllHits final : btCollisionWorld::ConvexResultCallback {
        const PhysicsWorld* physics = nullptr;
        const btCollisionObject* self = nullptr;
        std::vector<SweepHit>* hits = nullptr;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return other != self && physics->ShouldPair(*self, *other);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
            hits->push_back({r.m_hitCollisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1,
                             static_cast<float>(r.m_hitFraction)});
            return m_closestHitFraction;  // stays 1: every hit along the way, not only the first
        }
    };
    for (Collider* c : sweeps_) {
        c->sweepPending_ = false;
        const bool jumped = c->skipSweep_;
        c->skipSweep_ = false;
        if (jumped || !c->object_ || !c->isActiveAndEnabled() || !c->shape_ || !c->shape_->isConvex()) continue;
        const btTransform from = ToBt(c->sweepFromPosition_, c->sweepFromRotation_);
        const btTransform& to = c->object_->getWorldTransform();
        const float distance = (to.getOrigin() - from.getOrigin()).length();
        btVector3 low, high;
        c->shape_->getAabb(btTransform::getIdentity(), low, high);
        const btVector3 extent = high - low;
        const float thinnest = std::min({extent.x(), extent.y(), extent.z()});
        // A move no longer than the shape leaves no gap between the two poses, so the step misses
        // nothing; a long one is a teleport.
        if (distance <= thinnest || distance > c->continuousUpTo) continue;
        sweepHits_.clear();
        AllHits callback;
        callback.physics = this;
        callback.self = c->object_.get();
        callback.hits = &sweepHits_;
        bt_->world.convexSweepTest(static_cast<const btConvexShape*>(c->shape_.get()), from, to, callback);
        for (const auto& [object, child, along] : sweepHits_) {
            Collider* other = ResolveCollider(object, child);
            if (!other || other == c || !other->isActiveAndEnabled()) continue;
            if (!LayersCollide(c->gameObject().layer, other->gameObject().layer)) continue;
            ContactPair pair = OrderedPair(*c, *other);
            pair.trigger = true;
            pair.swept = true;
            pair.separation = std::numeric_limits<float>::max();  // a contact the narrow phase found wins
            pair.along = std::clamp(along, 0.0f, 1.0f);
            sweptBegins_ = true;
            pair.point = ToGlm(to.getOrigin());
            pair.relativeVelocity = velocity(*pair.a) - velocity(*pair.b);
            pointOrder_.push_back({pair.key, pair.separation, static_cast<std::uint32_t>(points_.size())});
            points_.push_back(pair);
        }
    }
    sweeps_.clear();
}

void PhysicsWorld::DiffContacts() {
    // A step that found anything new made its events while it merged (CollectContacts).
    if (!restingStep_) return;
    const std::size_t most = touching_.size();
    if (most > events_.capacity()) events_.reserve(std::max<std::size_t>(64, 2 * most));
    // Stays go to trigger pairs with a listener; a resting world may hold hundreds of others. A pair
    // whose sides have stopped hearing leaves the list (they start again only by a listener joining,
    // which lists the pairs anew).
    if (stayListenersAdded_) ListStayPairs();
    std::size_t kept = 0;
    for (const std::uint32_t k : stayPairs_) {
        const ContactPair& p = touching_[k];
        if (!p.a->gameObject().hearsTriggerStays() && !p.b->gameObject().hearsTriggerStays()) continue;
        stayPairs_[kept++] = k;
        events_.push_back({p, Event::kStay});
    }
    stayPairs_.resize(kept);
}

void PhysicsWorld::ListStayPairs() {
    // A side stops hearing stays only for good (its listeners turn out to leave them empty, or go), and
    // starts only when a component joins: the list is a superset of the pairs that hear them until then.
    stayListenersAdded_ = false;
    stayPairs_.clear();
    sweptTouching_ = false;
    for (std::size_t k = 0; k < touching_.size(); ++k) {
        ContactPair& p = touching_[k];
        sweptTouching_ = sweptTouching_ || p.swept;
        p.listened = p.trigger && (WantsStays(p.a) || WantsStays(p.b));
        if (p.listened) stayPairs_.push_back(static_cast<std::uint32_t>(k));
    }
}

void PhysicsWorld::OrderSweptEvents() {
    // Key order is a fine order for contacts seen where the colliders stand. A fast trigger swept past
    // several markers in one step must hear them in the order it ran through them (a trap's zone, its
    // entry, its exit), after whatever it left. Insertion sort: stable, in place, and a step holds few.
    if (!sweptBegins_) return;
    sweptBegins_ = false;
    auto rank = [](const Event& e) {
        if (e.kind == Event::kEnd) return -1.0f;
        return e.kind == Event::kBegin ? e.pair.along : 1.0f;
    };
    for (std::size_t i = 1; i < events_.size(); ++i) {
        const float r = rank(events_[i]);
        std::size_t j = i;
        while (j > 0 && rank(events_[j - 1]) > r) --j;
        if (j == i) continue;
        Event moving = events_[i];
        for (std::size_t k = i; k > j; --k) events_[k] = events_[k - 1];
        events_[j] = moving;
    }
}

void PhysicsWorld::DispatchContacts() {
    // Callbacks can (un)register colliders, which edits touching_ and departedNext_, never events_.
    for (std::size_t e = 0; e < events_.size(); ++e) {
        Deliver(events_[e].pair, true, events_[e].kind);
        Deliver(events_[e].pair, false, events_[e].kind);
    }
}

void PhysicsWorld::Deliver(const ContactPair& pair, bool toA, int kind) {
    Collider* self = toA ? pair.a : pair.b;
    if (self && kind == Event::kStay && !self->gameObject().hearsTriggerStays()) return;
    const std::uint32_t selfId = toA ? pair.idA() : pair.idB();
    auto present = [&] { return self->id_ == selfId && self->isActiveAndEnabled(); };
    if (!self || !present()) return;
    Collider& other = OtherFor(pair, toA);
    Collision collision;
    if (!pair.trigger) {
        collision.collider = &other;
        collision.rigidbody = other.body_;
        collision.gameObject = &other.gameObject();
        collision.point = pair.point;
        collision.normal = toA ? pair.normal : -pair.normal;
        collision.relativeVelocity = toA ? pair.relativeVelocity : -pair.relativeVelocity;
    }
    GameObject& object = self->gameObject();
    // Components added by a callback wait for the next event.
    const std::size_t count = object.components().size();
    bool called = false;
    for (std::size_t k = 0; k < count && k < object.components().size(); ++k) {
        if (called && !present()) return;  // an earlier callback switched this side off
        Component& c = *object.components()[k];
        if (kind == Event::kStay && !c.usesHook(Component::kHookTriggerStay)) continue;
        if (!c.isActiveAndEnabled()) continue;
        called = true;
        if (pair.trigger) {
            if (kind == Event::kBegin) c.OnTriggerEnter(other);
            else if (kind == Event::kStay) c.OnTriggerStay(other);
            else c.OnTriggerExit(other);
        } else {
            if (kind == Event::kBegin) c.OnCollisionEnter(collision);
            else if (kind == Event::kEnd) c.OnCollisionExit(collision);
        }
    }
}

Collider& PhysicsWorld::OtherFor(const ContactPair& pair, bool toA) {
    if (Collider* other = toA ? pair.b : pair.a) return *other;
    const Departed& d = departedNow_[static_cast<std::size_t>(toA ? pair.departedB : pair.departedA)];
    if (Collider* alive = d.collider.Get()) return *alive;
    return StandIn(d);
}

void PhysicsWorld::MarkDeparted(Collider& c, bool teardown) {
    std::int32_t index = -1;
    for (ContactPair& p : touching_) {
        const bool isA = p.a == &c && p.idA() == c.id_;
        const bool isB = p.b == &c && p.idB() == c.id_;
        if (!isA && !isB) continue;
        if (index < 0) {
            index = static_cast<std::int32_t>(departedNext_.size());
            Departed& d = departedNext_.emplace_back();
            if (!teardown) {
                d.collider = c.handleAs<Collider>();
                d.name = c.gameObject().name();
                d.tag = c.gameObject().tag();
                d.layer = c.gameObject().layer;
                d.position = c.transform().position();
                d.isTrigger = c.builtTrigger_;
            }
        }
        // What rested on it has lost its support: a sleeper would stay put in mid-air.
        Collider* other = isA ? p.b : p.a;
        if (!teardown && !p.trigger && other && other->body_ && other->body_->dynamic()) other->body_->Wake();
        if (isA) {
            p.a = nullptr;
            p.departedA = index;
        } else {
            p.b = nullptr;
            p.departedB = index;
        }
    }
}

Collider& PhysicsWorld::StandIn(const Departed& d) {
    GameObject* current = standIns_.empty() ? nullptr : standIns_.back().get();
    // Game code may destroy what it is handed; then the next departure gets a fresh stand-in.
    if (!current || current->destroyPending() || !current->handle() || !current->GetComponent<Collider>()) {
        auto object = std::make_unique<GameObject>(world_, d.name);
        object->SetActive(false);  // never woken, never found by active searches
        object->AddComponent<DepartedCollider>();
        standIns_.push_back(std::move(object));
        current = standIns_.back().get();
    }
    current->setName(d.name);
    current->setTag(d.tag);
    current->layer = d.layer;
    current->transform().setPosition(d.position);
    Collider& c = *current->GetComponent<Collider>();
    c.isTrigger = d.isTrigger;
    return c;
}

void PhysicsWorld::RetireStandIns() {
    // A stand-in the game destroyed may be freed once the world has finished with it.
    for (std::size_t i = 0; i + 1 < standIns_.size();) {
        GameObject& o = *standIns_[i];
        const bool released = !o.handle() || (!o.destroyPending() && o.components().empty());
        if (released) standIns_.erase(standIns_.begin() + static_cast<std::ptrdiff_t>(i));
        else ++i;
    }
}

}  // namespace engine
