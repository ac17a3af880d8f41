#pragma once
// The headless remote configuration: values are published by the host or a test instead of a server,
// and each fetch can be told to fail or to stay in flight until released. Answers still arrive on the
// main thread at a later frame, like the real ones.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/prefs/pref_store.hpp"
#include "services/remote_config_service.hpp"

namespace engine {
class World;
}

namespace vexaroo {

class ScriptedConfigSource : public IRemoteConfigSource {
public:
    explicit ScriptedConfigSource(engine::World& world) : world_(world) {}

    void Publish(std::string key, std::string value) { published_[std::move(key)] = std::move(value); }
    void Unpublish(std::string_view key);
    void SetPublished(ConfigValues values) { published_ = std::move(values); }
    // Every later load fails with this error (empty: loads succeed again).
    void SetFailure(std::string error) { failure_ = std::move(error); }
    // While held, loads wait; Release answers them all (with what is published at release time).
    void SetHeld(bool held);
    int loads() const { return loads_; }

    void Load(std::function<void(RemoteConfigLoad)> onDone) override;

private:
    void Answer(std::function<void(RemoteConfigLoad)> onDone);

    engine::World& world_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
    ConfigValues published_;
    std::string failure_;
    bool held_ = false;
    std::deque<std::function<void(RemoteConfigLoad)>> waiting_;
    int loads_ = 0;
};

namespace detail {
struct OwnedMemoryPrefs {
    engine::MemoryPrefStore ownedPrefs;
};
}  // namespace detail

// The full service over a scripted source and a store of its own.
class StandInRemoteConfig : private detail::OwnedMemoryPrefs, public RemoteConfigService {
public:
    explicit StandInRemoteConfig(engine::World& world, NowFunction clock = {});
    ScriptedConfigSource& scripted() { return static_cast<ScriptedConfigSource&>(source()); }
    engine::MemoryPrefStore& prefs() { return ownedPrefs; }
};

}  // namespace vexaroo
