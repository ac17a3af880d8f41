#pragma once
// Scene objects: a name, a tag, activation, a transform in a hierarchy, and components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/core/watched.hpp"

namespace engine {

class Scene;
class World;

class Transform {
public:
    explicit Transform(GameObject& owner) : object_(&owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    GameObject& gameObject() const { return *object_; }

    // Local values, relative to the parent.
    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    void setLocalPosition(const Vector3& p) {
        localPosition_ = p;
        MarkMoved();
    }
    void setLocalRotation(const Quaternion& q) {
        localRotation_ = glm::normalize(q);
        MarkMoved();
    }
    void setLocalScale(const Vector3& s) {
        localScale_ = s;
        MarkMoved();
    }
    Vector3 localEulerAngles() const { return math::ToEuler(localRotation_); }
    void setLocalEulerAngles(const Vector3& e) {
        localRotation_ = math::Euler(e);
        MarkMoved();
    }

    // World values. They are kept from the last time they were asked for until this transform or one
    // above it changes, so reading them is cheap whatever the depth.
    Vector3 position() const {
        if (stale_) Refresh();
        return worldPosition_;
    }
    void setPosition(const Vector3& p);
    Quaternion rotation() const {
        if (stale_) Refresh();
        return worldRotation_;
    }
    void setRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return math::ToEuler(rotation()); }
    void setEulerAngles(const Vector3& e) { setRotation(math::Euler(e)); }
    Vector3 lossyScale() const {
        if (stale_) Refresh();
        return worldScale_;
    }
    // Goes up whenever the world pose may have changed (this transform's, a parent's, or the
    // hierarchy's), so a system that mirrors poses can skip what did not move.
    std::uint32_t poseVersion() const { return poseVersion_; }

    Vector3 forward() const { return rotation() * math::kForward; }
    Vector3 right() const { return rotation() * math::kRight; }
    Vector3 up() const { return rotation() * math::kUp; }
    Vector3 TransformPoint(const Vector3& local) const {
        if (stale_) Refresh();
        return worldLinear_ * local + worldPosition_;
    }
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    void Translate(const Vector3& worldDelta) { setPosition(position() + worldDelta); }
    void Rotate(const Vector3& eulerDegrees) { setLocalRotation(localRotation_ * math::Euler(eulerDegrees)); }
    void LookAt(const Vector3& worldTarget);

    // Hierarchy.
    Transform* parent() const { return parent_; }
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& GetChild(int index) const;  // index must be in range
    Transform* FindChild(int index) const;  // nullptr when out of range
    Transform* Find(std::string_view childName) const;  // direct child by name, "a/b" by path
    // worldPositionStays keeps the world pose, as when dragging an object under another.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform& other) const;
    const std::vector<Transform*>& children() const { return children_; }

    // A system that mirrors this pose (the physics) asks to hear of its moves: from then on every move
    // of it or of a transform above it queues it once in its world's list of watched moves, until that
    // system takes the list. Reading the pose after taking it re-arms the chain above.
    void WatchMoves() { watched_ = true; }

private:
    friend class GameObject;
    friend class World;
    // This one and everything below it: world values stale. A stale transform has only stale
    // transforms below it (reading one refreshes its parents first), so the walk stops at the first.
    void MarkMoved();
    void Refresh() const;
    void QueueMove();

    GameObject* object_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    // The world values, valid while !stale_: rotation and scale as products down the chain, and the
    // full local-to-world map (a scaled parent may shear a rotated child) as linear part and origin.
    mutable Vector3 worldPosition_{0, 0, 0};
    mutable Quaternion worldRotation_{1, 0, 0, 0};
    mutable Vector3 worldScale_{1, 1, 1};
    mutable glm::mat3 worldLinear_{1.0f};
    mutable bool stale_ = true;
    bool watched_ = false;
    bool moveQueued_ = false;  // in the world's list of watched moves
    std::uint32_t poseVersion_ = 0;
};

class GameObject {
public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& world() const { return *world_; }
    Scene* scene() const { return scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    Watched<int> layer = 0;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);
    bool destroyPending() const { return destroyPending_; }
    // Whether a component here may want OnTriggerStay (the physics skips stays nobody hears).
    bool hearsTriggerStays() const { return stayListeners_ > 0; }

    Handle<GameObject> handle() { return {this, life_.Shared()}; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->destroyPending_)
                if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (!c->destroyPending_)
                if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    }
    // Depth first, this object first. Inactive children are searched only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children_)
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents<T>(out);
        for (Transform* child : transform_.children_)
            child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() {
        for (Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Component;
    friend class World;
    friend class Transform;
    void Attach(std::unique_ptr<Component> component);

    World* world_;
    Scene* scene_ = nullptr;
    std::string name_;
    std::string tag_ = "Untagged";
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    LifeFlag life_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool dontDestroyOnLoad_ = false;
    int stayListeners_ = 0;  // components not yet known to leave OnTriggerStay empty
};

inline Transform& Component::transform() const { return object_->transform(); }

}  // namespace engine
