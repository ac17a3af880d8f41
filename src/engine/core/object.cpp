/*
 * Implements the transform hierarchy and the parts of objects and components that need the world.
 * Setters write local values and call MarkMoved, which marks the subtree stale and queues watched
 * transforms with the world; Refresh rebuilds the cached world values, parents first. Reparenting
 * and SetActive leave it to the world to settle which objects are active. Components likewise hand
 * enabling and coroutines to the world.
 */
#include "engine/core/object.hpp"

#include <algorithm>
#include <cassert>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/world.hpp"

namespace engine {

// ---- Transform ------------------------------------------------------------------------------------

void Transform::MarkMoved() {
    // Counted even when already stale, so two moves with no refresh between them still give two
    // versions.
    ++poseVersion_;
    // Before the stale check: a stale transform may already have been taken from the list.
    if (watched_ && !moveQueued_) QueueMove();
    // Below a stale transform everything is stale already, so the walk can end. Refresh keeps this
    // true by refreshing a stale parent before it clears the child's flag.
    if (stale_) return;
    stale_ = true;
    for (Transform* child : children_) {
        if (child->stale_) {  // the walk stops there: only its version and its queueing, in place
            ++child->poseVersion_;
            if (child->watched_ && !child->moveQueued_) child->QueueMove();
            continue;
        }
        child->MarkMoved();
    }
}

void Transform::QueueMove() {
    moveQueued_ = true;
    object_->world().watchedMoves_.push_back(this);
}

Transform::~Transform() {
    // The world's list holds raw pointers, so a queued transform must take itself out before it
    // goes.
    if (moveQueued_) std::erase(object_->world().watchedMoves_, this);
}

namespace {
glm::mat3 RotationScale(const Quaternion& q, const Vector3& s) {
    // Scaling the columns applies scale before rotation: local x becomes the rotated x axis times
    // s.x.
    glm::mat3 m = glm::mat3_cast(q);
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    return m;
}
}  // namespace

void Transform::Refresh() const {
    if (!parent_) {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        worldLinear_ = RotationScale(localRotation_, localScale_);
    } else {
        const Transform& p = *parent_;
        // Climbs only as far as the nearest ancestor that is up to date.
        if (p.stale_) p.Refresh();
        // The linear part holds the ancestors' rotation and scale: under an unrotated parent at x
        // = 10 with scale 2, a local x of 3 lands at 16.
        worldPosition_ = p.worldLinear_ * localPosition_ + p.worldPosition_;
        worldRotation_ = glm::normalize(p.worldRotation_ * localRotation_);
        worldScale_ = p.worldScale_ * localScale_;
        // Most children are only offset from their parent (a hand, a collider's holder): the parent's
        // map is theirs, with no product of matrices to make.
        if (localRotation_ == Quaternion{1, 0, 0, 0} && localScale_ == Vector3{1, 1, 1})
            worldLinear_ = p.worldLinear_;
        else
            worldLinear_ = p.worldLinear_ * RotationScale(localRotation_, localScale_);
    }
    stale_ = false;
}

void Transform::setPosition(const Vector3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    MarkMoved();
}

void Transform::setRotation(const Quaternion& q) {
    // Solves parent * local = q for the local rotation; normalizing stops drift from building up
    // over repeated sets.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : glm::normalize(q);
    MarkMoved();
}

// Undoes the hierarchy from the root down, at each level removing offset, then rotation, then
// scale, the reverse of the forward map. It reads only local values, so stale caches don't matter.
// An axis with zero scale yields 0 instead of a division by zero.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    const Vector3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
            safeDiv(unrotated.z, localScale_.z)};
}

void Transform::LookAt(const Vector3& worldTarget) {
    const Vector3 dir = worldTarget - position();
    // A target at the transform's own position gives no direction, so the rotation is kept.
    if (glm::length(dir) < 1e-6f) return;
    setRotation(math::LookRotation(dir));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform& Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        throw std::out_of_range("Transform::GetChild: index " + std::to_string(index) + " of " +
                                object_->name() + " with " + std::to_string(childCount()) + " children");
    return *children_[static_cast<std::size_t>(index)];
}

Transform* Transform::FindChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->object_->name() != head) continue;
        if (slash == std::string_view::npos) return c;
        // Sibling names may repeat, so a failed branch doesn't end the search: with two children A
        // of which only the second has a B, "A/B" still finds it.
        if (Transform* deeper = c->Find(path.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

// A transform counts as its own child here, so SetParent's cycle test also refuses making it its
// own parent.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // Read before the links change; afterwards these would be worked out against the new parent.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();

    Scene* oldScene = object_->scene_;
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    } else if (oldScene) {
        auto& roots = oldScene->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), object_), roots.end());
    }
    parent_ = newParent;
    MarkMoved();
    if (parent_) {
        parent_->children_.push_back(this);
        object_->world().MoveToScene(*object_, parent_->object_->scene_);
    } else if (oldScene) {
        // Without a parent the object stays in its scene and becomes the last root.
        oldScene->roots_.push_back(object_);
    }

    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        const Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3{1, 1, 1};
        // Unlike in InverseTransformPoint, a zero parent scale keeps the world value. Otherwise a
        // world scale of 2 under a parent scale of 4 becomes 0.5.
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
        localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)};
        MarkMoved();
    }
    // Comes last, so the world settles activation with links and pose already in place. A root is
    // treated as having an active parent.
    object_->world().RefreshActivation(*object_, parent_ ? parent_->object_->activeInHierarchy_ : true);
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        const auto& list = parent_->children_;
        return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
    }
    if (!object_->scene_) return 0;
    const auto& roots = object_->scene_->roots_;
    return static_cast<int>(std::find(roots.begin(), roots.end(), object_) - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent_) {
        auto& list = parent_->children_;
        // Removed before the clamp, so the index counts the list without it: in A, B, C, moving A
        // to 2 gives B, C, A, and an index of 9 clamps to the same place.
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        index = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + index, this);
    } else if (object_->scene_) {
        auto& list = object_->scene_->roots_;
        list.erase(std::remove(list.begin(), list.end(), object_), list.end());
        index = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + index, object_);
    }
}

// The oversized index relies on the clamp in SetSiblingIndex to mean the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// ---- GameObject -----------------------------------------------------------------------------------

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    const Transform* p = transform_.parent();
    world_->RefreshActivation(*this, p ? p->gameObject().activeInHierarchy() : true);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Set before the world is told, because world() and gameObject() dereference it.
    c.object_ = this;
    components_.push_back(std::move(component));
    // A component counts as a stay listener until the empty base OnTriggerStay runs and takes it
    // off again.
    if (c.usesHook(Component::kHookTriggerStay)) ++stayListeners_;
    world_->OnComponentAttached(c);
}

// ---- Component ------------------------------------------------------------------------------------

World& Component::world() const { return object_->world(); }

void Component::OnTriggerStay(Collider& /*other*/) {
    // The count must drop once per component, so later calls of the empty body return here.
    if (!usesHook(kHookTriggerStay)) return;
    unusedHooks_ |= kHookTriggerStay;
    --object_->stayListeners_;
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    // Changed before the world is told, so isActiveAndEnabled() already answers with the new value
    // during that call.
    enabled_ = on;
    object_->world().SetComponentEnabled(*this, on);
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy() && !destroyPending_; }

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!object_->activeInHierarchy() || destroyPending_) return {};  // as the engine does: no routine on an inactive object
    // Passing this as the owner is what lets StopAllCoroutines name the routines to stop.
    return world().routines().Start(std::move(routine), this);
}

void Component::StopCoroutine(RoutineHandle& handle) { handle.Stop(); }

void Component::StopAllCoroutines() { world().routines().StopOwnedBy(this); }

}  // namespace engine
