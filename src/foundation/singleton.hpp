#pragma once
// Scene singletons: components of which the game wants exactly one, reached through T::Instance().
//
//   class SoundManager : public vexaroo::Singleton<SoundManager> {
//   public:
//       static constexpr vexaroo::SingletonAttribute kSingleton{"SoundManager", true};  // optional
//   protected:
//       void OnAwake() override { if (isDestroy) return; ... }
//   };
//
// Instance() finds the first loaded T of the current World (destroying any other), or, when the class
// names a resource, creates it from that resource; once held, it is returned without searching. A T
// created while another exists destroys itself on creation (isDestroy is set, OnAwake still runs).
// The instance is held through a handle, so it reads empty once its component is gone or its World is.
#include <concepts>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "foundation/type_name.hpp"

namespace vexaroo {

// Where to create a missing instance from, and whether it survives scene loads.
struct SingletonAttribute {
    constexpr explicit SingletonAttribute(std::string_view _name) : Name(_name) {}
    constexpr SingletonAttribute(std::string_view _name, bool _isDontDestroy)
        : Name(_name), IsDontDestroy(_isDontDestroy) {}
    std::string_view Name;
    bool IsDontDestroy = false;
};

template <class T>
concept HasSingletonAttribute = requires {
    { T::kSingleton } -> std::convertible_to<SingletonAttribute>;
};

template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        if (T* held = instance_.Get()) return held;
        instantiated_ = false;
        engine::World* world = engine::World::Current();
        if (!world) return nullptr;

        std::vector<T*> found = world->template FindObjectsOfType<T>();
        if (!found.empty()) {
            T* first = found.front();
            for (std::size_t i = 1; i < found.size(); ++i) {
                found[i]->isDestroy = true;
                world->Destroy(found[i]->gameObject());
            }
            Hold(*world, *first);
            return first;
        }
        if constexpr (HasSingletonAttribute<T>) {
            constexpr SingletonAttribute attribute = T::kSingleton;
            if (attribute.Name.empty()) return nullptr;
            const engine::Prefab* prefab = world->LoadResource(std::string(attribute.Name));
            if (!prefab) return nullptr;
            engine::GameObject& copy = world->Instantiate(*prefab);
            copy.setName(ShortTypeName(typeid(T)));
            T* made = copy.GetComponent<T>();
            if (!made) return nullptr;
            Hold(*world, *made);
            return made;
        }
        return nullptr;
    }

    // Whether an instance is held (and still alive).
    static bool Instantiated() { return instantiated_ && static_cast<bool>(instance_); }

    virtual void Init() {}

protected:
    // Runs once on creation, after the duplicate check; a duplicate has isDestroy set.
    virtual void OnAwake() {}

    void Awake() final {
        isDestroy = false;
        if (world().template FindObjectsOfType<T>().size() > 1) {
            isDestroy = true;
            world().Destroy(gameObject());
        }
        OnAwake();
    }

    // Subclasses that override this call Singleton<T>::OnDestroy().
    void OnDestroy() override {
        if (instance_.Get() == static_cast<T*>(this)) {
            instance_.Reset();
            instantiated_ = false;
        }
    }

    bool isDestroy = false;

private:
    static void Hold(engine::World& world, T& instance) {
        instance_ = instance.template handleAs<T>();
        instantiated_ = true;
        if constexpr (HasSingletonAttribute<T>) {
            if (T::kSingleton.IsDontDestroy) world.DontDestroyOnLoad(instance.gameObject());
        }
    }

    static inline engine::Handle<T> instance_;
    static inline bool instantiated_ = false;
};

}  // namespace vexaroo
