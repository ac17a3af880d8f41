#pragma once
// The rigid-body world of one engine::World, backed by Bullet. The World calls Step once per fixed step
// (after every FixedUpdate). A step:
//   1. places what game code moves: static colliders, triggers and kinematic bodies take their
//      transform's pose; setting fields (sizes, isTrigger, mass, layers, scale...) are applied;
//   2. advances Bullet by exactly one step of dt (no sub-steps, so runs are repeatable);
//   3. writes the world pose of dynamic bodies back to their transforms;
//   4. collects the collider pairs that touch now, diffs them against the previous step's pairs, and
//      only then calls game code: OnTriggerEnter/Stay/Exit, OnCollisionEnter/Exit.
//
// Contacts. A pair touches when Bullet's narrow phase finds a contact point (for solids: separated by
// no more than a centimetre, so resting bodies do not flicker; for triggers any point counts), never
// on bounding boxes alone.
//   Trigger pairs: at least one collider is a trigger, whatever bodies the two have (a runner moved by
//   transform into a static marker counts).
//   Solid pairs: neither is a trigger and at least one has a non-kinematic Rigidbody.
// Each event goes to every enabled component of both colliders' own objects (not their parents), each
// side receiving the other collider, once per pair and step. Events are delivered pair by pair (not
// all begins first), in a fixed order (the order the colliders were enabled in), so runs repeat. A
// side whose collider was disabled, deactivated or destroyed meanwhile (also by an earlier callback
// of the same step) gets nothing; the rest still get theirs.
//
// Leaving while touching. A collider that is disabled, deactivated or destroyed while in contact ends
// its contacts silently on its own side; the other side, if still active, receives the end
// (OnTriggerExit / OnCollisionExit) in the next physics step, so "inside" flags cleared on exit do not
// stick. If the departed collider is gone by then, the other side receives a stand-in collider that
// carries the departed object's name, tag, layer and last position (it is inactive, belongs to no
// scene and has no rigidbody). A collider enabled (or re-enabled) while overlapping something
// receives a begin in the next step. So when a collider is disabled and enabled again within one
// frame, the other side gets the end of the old contact before the begin of the new one.
//
// Layers: GameObject::layer (0..31). Ignored layer pairs neither collide nor report, triggers included.
// Queries see colliders where the last step left them (SyncTransforms places them now); colliders
// enabled since then are included at their transform's pose.
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/math.hpp"

class btCollisionObject;
class btPersistentManifold;

namespace engine {

class World;
class GameObject;
class Transform;
class Collider;
class Rigidbody;
class Joint;

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the hit collider's body, null for static ones
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
};

class PhysicsWorld {
public:
    static constexpr int kLayerCount = 32;
    static constexpr std::uint32_t kAllLayers = ~0u;

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One fixed step: place, integrate, write back, then dispatch the step's contacts.
    void Step(float dt);

    const Vector3& gravity() const { return gravity_; }
    void setGravity(const Vector3& g);

    // A dynamic body that falls below this height has left the playing field for good (a fragment
    // knocked off the edge): it stops where it is and is no longer simulated, instead of falling and
    // being tested for ever. Moving it back above by its transform brings it back. Off by default.
    float fallLimit() const { return fallLimit_; }
    void setFallLimit(float y) { fallLimit_ = y; }

    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // The nearest collider along the ray within maxDistance. direction need not be unit length.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                 bool includeTriggers = false, std::uint32_t layerMask = kAllLayers);
    // Appends the colliders overlapping the sphere (each once) and returns how many it appended.
    int OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out, bool includeTriggers = false,
                      std::uint32_t layerMask = kAllLayers);
    // Places static colliders, triggers and kinematic bodies at their transforms now (queries use it).
    void SyncTransforms();

    std::size_t colliderCount() const { return colliders_.size(); }
    std::size_t touchingPairCount() const;
    // Dynamic bodies the last step left awake (tumbling fragments, knocked enemies, a thrown ragdoll).
    std::size_t awakeBodyCount() const { return awake_.size(); }
    // Bodies the last step looked at (moved, awake, coming to rest, or everything after a change of
    // structure or settings): what a step costs beyond Bullet's own grows with this.
    std::size_t bodiesLookedAt() const { return stepBodies_.size(); }
    // Steps in which nothing moved, woke, changed or left: they walk neither Bullet's pairs nor the
    // touching ones (only the trigger pairs whose sides hear stays), whatever the world holds.
    int restingStepCount() const { return restingSteps_; }
    // Steps that had nothing awake to simulate and ran the contact tests alone.
    int quietStepCount() const;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class Joint;
    friend class World;
    struct Bullet;
    class SteppedWorld;  // Bullet's world with our step overrides (bullet_stepped_world.hpp)
    struct ContactPair;
    struct Departed;
    struct QueryFilter;

    // ---- registration (component lifecycle) ----
    void RegisterCollider(Collider& c);
    void UnregisterCollider(Collider& c, bool teardown);
    void RegisterBody(Rigidbody& rb);
    void UnregisterBody(Rigidbody& rb, bool teardown);
    void RegisterJoint(Joint& j);
    void UnregisterJoint(Joint& j);

    // ---- structure ----
    void FlushBindings();
    void Bind(Collider& c);
    void Unbind(Collider& c);
    void Rebind(Collider& c);
    bool BuildShapeIfChanged(Collider& c);
    Rigidbody* NearestBody(const Collider& c) const;
    void AddChild(Rigidbody& rb, Collider& c);
    void RemoveChild(Rigidbody& rb, Collider& c);
    void RefreshLayerMask(Rigidbody& rb);
    void ChooseBodyShape(Rigidbody& rb);
    void AddBodyToWorld(Rigidbody& rb);
    void RemoveBodyFromWorld(Rigidbody& rb);
    void ReaddObject(btCollisionObject& o);
    void ReleaseJointsOf(const Rigidbody& rb);
    void ReleaseJoint(Joint& j);
    void TryBuildJoint(Joint& j);
    void PlaceJoint(Joint& j);

    // ---- per step: the four phases of Step, in order ----
    void PlaceMoved();             // 1. what game code moved or set takes effect in Bullet
    void Advance(float dt);        // 2. Bullet steps once
    void WriteBack();              // 3. dynamic bodies' poses to their transforms
    void ReportContacts();         // 4. the pairs that touch now, diffed, and their callbacks
    // What the step looks at: everything after a structural or settings change, otherwise only what
    // moved (the watched transforms' moves), the dynamic bodies, and kinematic bodies still coming to rest.
    void GatherStepWork();
    void VisitBody(Rigidbody& rb);
    static bool Parked(const Rigidbody& rb);
    static bool OnlyParkedBelow(const Transform& t);
    // settingsMayDiffer: a setting may have been written since every collider was last brought in line.
    void SyncColliders(const std::vector<Collider*>& which, bool settingsMayDiffer);
    void PlaceCollider(Collider& c);
    void SyncBodiesBeforeStep();
    void PlaceBody(Rigidbody& rb);
    void WriteBackBodies();
    void SyncJoints();
    void NoteStillBodies();
    void PrepareQueries();
    // A step in which nothing moved, woke, changed or left: every pair touches as it did (see Step).
    bool QuietStep() const;
    // World::Destroy: what is marked for destruction stops counting as touching at the next step.
    void NoteDestroyRequested() { destroyRequested_ = true; }
    // World: a component that may hear OnTriggerStay joined an object or was enabled (its object may
    // be touching something already).
    void NoteStayListenerAdded() { stayListenersAdded_ = true; }
    void ListStayPairs();

    // ---- contacts (physics_contacts.cpp) ----
    void CollectContacts();
    void AddSweptContacts(Vector3 (*velocity)(const Collider&));
    static ContactPair OrderedPair(Collider& c0, Collider& c1);  // a: the lower id
    void DiffContacts();
    void DispatchContacts();
    // Contacts that began along a sweep in the order they were met, after the step's ends.
    void OrderSweptEvents();
    void Deliver(const ContactPair& pair, bool toA, int kind);
    void MarkDeparted(Collider& c, bool teardown);
    Collider& OtherFor(const ContactPair& pair, bool toA);
    Collider& StandIn(const Departed& d);
    void RetireStandIns();

    // ---- filtering ----
    bool ShouldPair(const btCollisionObject& a, const btCollisionObject& b) const;
    bool LayersCollide(int a, int b) const;
    Collider* ResolveCollider(const btCollisionObject* o, int childIndex) const;
    // Neither side moved nor changed shape since the narrow phase last tested the pair.
    static bool PairUnchanged(const btCollisionObject& a, const btCollisionObject& b);

    World& world_;
    std::unique_ptr<Bullet> bt_;
    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    float fallLimit_ = -std::numeric_limits<float>::infinity();
    std::uint32_t ignoreMask_[kLayerCount] = {};  // bit b of ignoreMask_[a]: layers a and b ignore each other
    std::uint32_t nextId_ = 1;
    bool bindPending_ = false;
    bool aabbsStale_ = false;
    bool contactsStale_ = true;  // pairs were re-filtered or objects re-added: read every contact anew
    bool walkAll_ = true;        // structure changed: the next step looks at every collider and body
    bool settingsChanged_ = true;  // this step looks at everything (structure or settings changed)
    std::uint32_t settingsEpoch_ = 0;  // SettingsEpoch() the last step saw
    std::uint32_t visitStamp_ = 0;     // goes up every step; a body visited in it carries the stamp
    std::uint32_t nextBodyOrder_ = 1;  // registration order of bodies (parents-first ties)

    std::vector<Collider*> colliders_;  // registration order
    std::vector<Collider*> riders_;     // scratch: the colliders of a body leaving, kept to reuse its storage
    std::vector<Rigidbody*> bodies_;
    std::vector<Joint*> joints_;
    std::vector<std::pair<std::uint64_t, Rigidbody*>> writeOrder_;  // scratch: (depth, order) of this step's writes
    std::vector<Rigidbody*> dynamic_;       // non-kinematic bodies (scanned after a step that woke sleepers)
    std::vector<Rigidbody*> awake_;         // dynamic bodies awake after the last step: looked at in the next
    std::vector<Rigidbody*> carry_;         // kinematic bodies to look at next step (moving, or a move asked)
    std::vector<Transform*> moved_;         // scratch: the watched transforms that moved since the last step
    std::vector<Collider*> stepColliders_;  // scratch: the colliders this step looks at
    std::vector<Rigidbody*> stepBodies_;    // scratch: the bodies this step looks at
    std::vector<Collider*> movedColliders_;  // colliders with movedSinceStep_ set
    // Transforms with a parked body on them found to have only parked bodies below (a running runner's
    // hip, which carries the whole look): asked again only after a step that walks everything (any
    // collider or body added, removed, enabled, reshaped, any setting written) or a move asked of a body.
    std::vector<const Transform*> parkedBelow_;

    std::vector<ContactPair> touching_;  // sorted by key
    std::vector<ContactPair> found_;
    std::vector<Collider*> sweeps_;  // triggers to sweep at the next step (continuousUpTo)
    struct SweepHit {
        const btCollisionObject* object;
        int child;
        float along;
    };
    std::vector<SweepHit> sweepHits_;  // scratch of one sweep
    bool sweptBegins_ = false;         // this step's contacts hold swept ones (see OrderSweptEvents)
    bool restingStep_ = false;         // this step found nothing new and kept every pair (touching_ stands)
    bool quietStep_ = false;           // see QuietStep: the narrow phase and the contact walk are skipped
    int restingSteps_ = 0;
    bool destroyRequested_ = false;    // something was marked for destruction since the last step began
    bool sweptTouching_ = false;       // touching_ holds swept pairs (they end at the next step)
    // Indices of touching_'s trigger pairs with a side that heard stays when listed: a resting step
    // sends its stays to these alone. Listed anew whenever touching_ changes or a listener joins.
    std::vector<std::uint32_t> stayPairs_;
    bool stayListenersAdded_ = false;
    std::vector<const btPersistentManifold*> readManifolds_;  // scratch: the manifolds this step reads
    std::vector<ContactPair> points_;  // scratch: every contact point of the step, in manifold order
    struct PointOrder {
        std::uint64_t key;
        float separation;
        std::uint32_t index;  // into points_
    };
    std::vector<PointOrder> pointOrder_;  // scratch: points_ sorted light, the pairs are big
    struct Event;
    std::vector<Event> events_;
    std::vector<Departed> departedNext_;  // sides that left since the last diff
    std::vector<Departed> departedNow_;   // the ones the current diff ends
    std::vector<std::unique_ptr<GameObject>> standIns_;  // the last in use; older ones wait for the world to let go
};

}  // namespace engine
