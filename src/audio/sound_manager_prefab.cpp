/*
 * Builds the audio object as a small tree: the prefab's callback puts the manager on the root,
 * then gives it one child with an audio source per player and stores the handle of each source in
 * the manager's field. CreateSoundManager instantiates that prefab and finds the manager again by
 * walking the root's components.
 */
#include "audio/sound_manager_prefab.hpp"

#include <stdexcept>
#include <string>

#include "audio/sound_manager.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/media/audio_source.hpp"

namespace vexaroo {
namespace {

SoundManager::Player AddPlayer(engine::GameObject& root, std::string_view name, bool loop) {
    engine::GameObject& child = root.world().CreateObject(std::string(name), &root.transform());
    auto& source = child.AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    source.loop = loop;
    return source.handleAs<engine::AudioSource>();
}

}  // namespace

engine::Prefab SoundManagerPrefab() {
    return engine::Prefab{"SoundManager", [](engine::GameObject& root) {
                              auto& manager = root.AddComponent<SoundManager>();
                              manager.bgMusic = AddPlayer(root, "bgMusic", true);
                              manager.fxSound = AddPlayer(root, "fxSound", false);
                              manager.fxSoundFootStep = AddPlayer(root, "fxSoundFootStep", true);
                              // Name, loop flag and target field all come from the slot, so a row
                              // added to DedicatedPlayers() gets its child here without another
                              // line.
                              for (const auto& slot : SoundManager::DedicatedPlayers())
                                  manager.*slot.field = AddPlayer(root, slot.name, slot.looping);
                          }};
}

SoundManager& CreateSoundManager(engine::World& world, engine::Transform* parent) {
    engine::GameObject& root = world.Instantiate(SoundManagerPrefab(), parent);
    // Not GetComponent: a duplicate is already marked for destruction, and the caller may want to see it.
    for (const auto& component : root.components())
        if (auto* manager = dynamic_cast<SoundManager*>(component.get())) return *manager;
    // The prefab's callback adds the component itself, so ending here means the prefab was
    // changed.
    throw std::logic_error("the sound manager prefab lost its manager");
}

}  // namespace vexaroo
