#pragma once
// Base of every scene component. Lifecycle, in the order the world calls it:
//   Awake      once, when the object is first active (deferred to the end of a scene build or prefab
//              instantiation, so designer fields set by the builder are in place)
//   OnEnable   each time the component becomes active and enabled
//   Start      once, before the component's first frame (before its first physics step too)
//   FixedUpdate every physics step; Update every frame; LateUpdate after all frame work
//   OnDisable  each time it stops being active and enabled (also before destruction)
//   OnDestroy  once, at the end of the frame in which it was destroyed (only if it was awoken)
// Trigger and collision callbacks arrive in the physics step, after the step's contacts were collected.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;

class Component {
public:
    // The engine's base kinds that lookups ask for most (the UI walks, the physics binding, the window's
    // scene gathering every frame): each marks itself here in its constructor, so finding one is a bit
    // test, not a cast per component (a cast from the window's module compares type names as strings).
    static constexpr std::uint8_t kKindRect = 1, kKindGroup = 2, kKindGraphic = 4, kKindSelectable = 8,
                                  kKindCollider = 16, kKindBody = 32, kKindRenderer = 64, kKindParticles = 128;
    bool isKind(std::uint8_t kind) const { return (kinds_ & kind) != 0; }

    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

    Handle<Component> handle() { return {this, life_.Shared()}; }
    template <class T>
    Handle<T> handleAs() {
        return {static_cast<T*>(this), life_.Shared()};
    }

    // Delayed routines owned by this component: they stop when its object is deactivated or destroyed.
    // The routine runs at once up to its first wait.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle& handle);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The empty bodies of the per-frame hooks note that this type does not use them, so the world stops
    // calling them (most components, colliders and renderers among them, have no frame work at all).
    virtual void Update() { unusedHooks_ |= kHookUpdate; }
    virtual void LateUpdate() { unusedHooks_ |= kHookLateUpdate; }
    virtual void FixedUpdate() { unusedHooks_ |= kHookFixedUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& other);
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    // The application left the foreground (true) or came back to it (false): World::SetApplicationPaused.
    virtual void OnApplicationPause(bool /*paused*/) {}

    // Hooks whose empty body has run (see above); a type that overrides a hook never sets its bit.
    static constexpr std::uint8_t kHookUpdate = 1, kHookLateUpdate = 2, kHookFixedUpdate = 4, kHookTriggerStay = 8;
    bool usesHook(std::uint8_t hook) const { return (unusedHooks_ & hook) == 0; }

protected:
    explicit Component(std::uint8_t kind) : kinds_(kind) {}

private:
    friend class World;
    friend class GameObject;
    friend class PhysicsWorld;
    GameObject* object_ = nullptr;
    std::uint8_t kinds_ = 0;
    LifeFlag life_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
    bool destroyPending_ = false;
    bool startQueued_ = false;
    std::int32_t routineCount_ = 0;
    std::uint8_t unusedHooks_ = 0;
    std::uint8_t inHooks_ = 0;  // the world's hook lists that hold it
    std::uint8_t physicsRole_ = 0;  // what it is to the physics world while registered there (collider, body)
    std::uint64_t order_ = 0;   // creation order in its world
    std::size_t index_ = 0;     // its place in the world's component list
};

// c as a T, or null. A marked base kind (one that names itself as its KindOwner) is found by its bit;
// anything else, a type derived from one included, by a cast.
template <class T>
T* ComponentCast(Component* c) {
    if constexpr (requires { typename T::KindOwner; }) {
        if constexpr (std::is_same_v<typename T::KindOwner, T>) return c->isKind(T::kKind) ? static_cast<T*>(c) : nullptr;
        else return dynamic_cast<T*>(c);
    } else {
        return dynamic_cast<T*>(c);
    }
}

}  // namespace engine
