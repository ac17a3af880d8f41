/*
 * Keeps a list of slots per prefab name, each with a handle to an instance and a free flag. Spawn
 * looks there for an instance to switch back on and adds a slot when none fits; Release finds the
 * slot by object and frees it. Slots whose object is gone are pruned only in Spawn, so lookups and
 * counts must tolerate dead handles.
 */
#include "foundation/object_pool.hpp"

#include <algorithm>

#include "engine/core/world.hpp"

namespace vexaroo {
namespace {
// The last pool asked for; checked against the world, since tests and scene tools run several.
engine::Handle<ObjectPool> gLastPool;
}  // namespace

ObjectPool& ObjectPool::For(engine::World& world) {
    if (ObjectPool* last = gLastPool.Get(); last && &last->world() == &world) return *last;
    ObjectPool* pool = world.FindObjectOfType<ObjectPool>(true);
    if (!pool) {
        engine::GameObject& holder = world.CreateObject("ObjectPool");
        world.DontDestroyOnLoad(holder);
        pool = &holder.AddComponent<ObjectPool>();
    }
    gLastPool = pool->handleAs<ObjectPool>();
    return *pool;
}

engine::GameObject& ObjectPool::Spawn(const engine::Prefab& prefab, const engine::Vector3& position,
                                      const engine::Quaternion& rotation, engine::Transform* parent) {
    std::vector<Slot>& slots = slots_[prefab.name];
    slots.erase(std::remove_if(slots.begin(), slots.end(), [](const Slot& s) { return !s.object; }), slots.end());
    for (Slot& slot : slots) {
        // The erase above dropped the dead handles, so this pointer is used without a null check.
        engine::GameObject* object = slot.object.Get();
        // A released object someone switched back on is theirs again.
        if (!slot.free || object->activeSelf() || object->destroyPending()) continue;
        // Stays false until Release, so an object its user merely switches off is not handed out
        // again.
        slot.free = false;
        engine::Transform& t = object->transform();
        // Parent first, then the world pose: reparenting without keeping the world pose would move
        // an object already placed. Activation comes last, so OnEnable handlers find both in
        // place.
        t.SetParent(parent, false);
        t.setPosition(position);
        t.setRotation(rotation);
        object->SetActive(true);
        return *object;
    }
    engine::GameObject& made = world().Instantiate(prefab, position, rotation, parent);
    // References into an unordered_map survive rehashing, so slots still holds if Instantiate led
    // to a Spawn of another prefab.
    slots.push_back({made.handle(), false});
    return made;
}

void ObjectPool::Release(engine::GameObject& object) {
    if (Slot* slot = FindSlot(object)) slot->free = true;
    object.SetActive(false);
}

ObjectPool::Slot* ObjectPool::FindSlot(const engine::GameObject& object) {
    // Searches every prefab's slots by address; a dead handle gives null and cannot match.
    for (auto& [name, slots] : slots_)
        for (Slot& slot : slots)
            if (slot.object.Get() == &object) return &slot;
    return nullptr;
}

const ObjectPool::Slot* ObjectPool::FindSlot(const engine::GameObject& object) const {
    return const_cast<ObjectPool*>(this)->FindSlot(object);
}

bool ObjectPool::Contains(const engine::GameObject& object) const { return FindSlot(object) != nullptr; }

std::size_t ObjectPool::FreeCount(const std::string& prefabName) const {
    auto it = slots_.find(prefabName);
    // find rather than operator[], so asking about an unknown prefab adds no entry.
    if (it == slots_.end()) return 0;
    return static_cast<std::size_t>(
        std::count_if(it->second.begin(), it->second.end(), [](const Slot& s) { return s.object && s.free; }));
}

std::size_t ObjectPool::Count(const std::string& prefabName) const {
    auto it = slots_.find(prefabName);
    if (it == slots_.end()) return 0;
    return static_cast<std::size_t>(
        std::count_if(it->second.begin(), it->second.end(), [](const Slot& s) { return static_cast<bool>(s.object); }));
}

}  // namespace vexaroo
