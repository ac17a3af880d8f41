/*
 * Serves remote configuration from values held in memory, with a switchable error and a hold on
 * answers. Load either queues the callback or hands it to Answer, which copies the current values
 * or the error and posts them to the world. Releasing the hold answers the queue in arrival order.
 */
#include "services/stand_in_remote_config.hpp"

#include <utility>

#include "engine/core/world.hpp"

namespace vexaroo {

void ScriptedConfigSource::Unpublish(std::string_view key) {
    if (auto it = published_.find(key); it != published_.end()) published_.erase(it);
}

void ScriptedConfigSource::SetHeld(bool held) {
    held_ = held;
    if (held_) return;
    while (!waiting_.empty()) {
        auto next = std::move(waiting_.front());
        waiting_.pop_front();
        Answer(std::move(next));
    }
}

void ScriptedConfigSource::Load(std::function<void(RemoteConfigLoad)> onDone) {
    ++loads_;
    if (held_) {
        waiting_.push_back(std::move(onDone));
        return;
    }
    Answer(std::move(onDone));
}

void ScriptedConfigSource::Answer(std::function<void(RemoteConfigLoad)> onDone) {
    RemoteConfigLoad load;
    if (failure_.empty())
        load.values = published_;
    else
        load.error = failure_;
    world_.Post([alive = std::weak_ptr<char>(alive_), onDone = std::move(onDone), load = std::move(load)]() mutable {
        if (alive.expired() || !onDone) return;
        onDone(std::move(load));
    });
}

// OwnedMemoryPrefs is the first base class, so ownedPrefs is already constructed when
// RemoteConfigService receives it.
StandInRemoteConfig::StandInRemoteConfig(engine::World& world, NowFunction clock)
    : RemoteConfigService(world, ownedPrefs, std::make_unique<ScriptedConfigSource>(world), std::move(clock)) {}

}  // namespace vexaroo
