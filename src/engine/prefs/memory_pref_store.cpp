#include "engine/prefs/pref_store.hpp"

namespace engine {

// A value stored under another type reads as the default, as the platform store does.
int MemoryPrefStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(std::string(key));
    if (it == values_.end()) return defaultValue;
    if (const int* v = std::get_if<int>(&it->second)) return *v;
    return defaultValue;
}
float MemoryPrefStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(std::string(key));
    if (it == values_.end()) return defaultValue;
    if (const float* v = std::get_if<float>(&it->second)) return *v;
    return defaultValue;
}
std::string MemoryPrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(std::string(key));
    if (it == values_.end()) return std::string(defaultValue);
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(defaultValue);
}
void MemoryPrefStore::SetInt(std::string_view key, int value) { values_[std::string(key)] = value; }
void MemoryPrefStore::SetFloat(std::string_view key, float value) { values_[std::string(key)] = value; }
void MemoryPrefStore::SetString(std::string_view key, std::string_view value) {
    values_[std::string(key)] = std::string(value);
}
bool MemoryPrefStore::HasKey(std::string_view key) const { return values_.count(std::string(key)) > 0; }
void MemoryPrefStore::DeleteKey(std::string_view key) { values_.erase(std::string(key)); }

}  // namespace engine
