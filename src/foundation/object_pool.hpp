#pragma once
// Reuses spawned objects instead of destroying and rebuilding them. One pool per World, on a kept-alive
// object of its own ("ObjectPool"); reach it with ObjectPool::For(world).
//
// Instances are keyed by prefab name. Release() switches an object off and marks it free where it
// stands (it is not moved); Spawn() turns a free one of the same prefab back on at the given pose and
// parent, or instantiates a new one. Pooled objects that get destroyed by other means are dropped.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/prefab.hpp"

namespace engine {
class World;
}

namespace vexaroo {

class ObjectPool : public engine::Component {
public:
    // The world's pool, created on first use.
    static ObjectPool& For(engine::World& world);

    engine::GameObject& Spawn(const engine::Prefab& prefab, const engine::Vector3& position,
                              const engine::Quaternion& rotation, engine::Transform* parent = nullptr);
    // Switches the object off; a pooled one becomes free for the next Spawn of its prefab. An object
    // that did not come from the pool is only switched off.
    void Release(engine::GameObject& object);

    bool Contains(const engine::GameObject& object) const;
    // Free instances of the prefab, ready for reuse.
    std::size_t FreeCount(const std::string& prefabName) const;
    // Every live instance of the prefab, free or in use.
    std::size_t Count(const std::string& prefabName) const;

private:
    struct Slot {
        engine::Handle<engine::GameObject> object;
        bool free = false;
    };
    Slot* FindSlot(const engine::GameObject& object);
    const Slot* FindSlot(const engine::GameObject& object) const;

    std::unordered_map<std::string, std::vector<Slot>> slots_;
};

}  // namespace vexaroo
