#pragma once
// Key-value preference store: integers, floats and strings by key.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>
#include <utility>

namespace engine {

class IPrefStore {
public:
    virtual ~IPrefStore() = default;
    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    // Each set is durable when it returns (for stores backed by a file; see that store for what "durable"
    // means there). A set that cannot be saved is still kept for the session and counted below.
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Kept for callers written against stores that buffer; every store here writes through.
    virtual void Save() {}
    // Every stored key with its value as text ("key=value" listings for tools), sorted by key.
    virtual std::vector<std::pair<std::string, std::string>> Listing() const = 0;
    // Changes so far that live only in memory because the file could not take them (disk full, a
    // read-only folder): the game tells the player once. Always 0 for a store that keeps no file.
    virtual unsigned long unsavedChanges() const { return 0; }
};

// In memory: for tests, for a game whose store file could not be opened, and as the read cache of the
// file-backed store. Lookups take the key as a view without copying it, so per-frame reads allocate nothing.
class MemoryPrefStore : public IPrefStore {
public:
    using Value = std::variant<int, float, std::string>;
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override { values_.clear(); }
    std::size_t size() const { return values_.size(); }

    // The stored value, whatever its type; null when absent.
    const Value* Find(std::string_view key) const;
    std::vector<std::pair<std::string, std::string>> Listing() const override;

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    template <class T>
    void Put(std::string_view key, T&& value);

    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values_;
};

}  // namespace engine
