#pragma once
// A master-scene stand-in: one world holding the player data store over a store the test can inspect.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/player_data_manager.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"

namespace vexaroo::testing {

// Records every write in order, then hands it to an in-memory store.
class RecordingPrefStore : public engine::MemoryPrefStore {
public:
    std::vector<std::string> writes;  // "key=value"

    void SetInt(std::string_view key, int value) override {
        writes.push_back(std::string(key) + "=" + std::to_string(value));
        MemoryPrefStore::SetInt(key, value);
    }
    void SetFloat(std::string_view key, float value) override {
        writes.push_back(std::string(key) + "=" + std::to_string(value));
        MemoryPrefStore::SetFloat(key, value);
    }
    void SetString(std::string_view key, std::string_view value) override {
        writes.push_back(std::string(key) + "=" + std::string(value));
        MemoryPrefStore::SetString(key, value);
    }
};

class PlayerDataTest : public ::testing::Test {
protected:
    PlayerDataTest() {
        auto owned = std::make_unique<RecordingPrefStore>();
        store = owned.get();
        world.SetPrefs(std::move(owned));
        data = &world.CreateObject("PlayerDataManager").AddComponent<PlayerDataManager>();
    }

    engine::World world;
    RecordingPrefStore* store = nullptr;
    PlayerDataManager* data = nullptr;
};

}  // namespace vexaroo::testing
