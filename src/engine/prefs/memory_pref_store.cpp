/*
 * Keeps preferences in a hash map whose values are an int, a float or a string. The getters go
 * through Find and then ask the variant for their own type; the setters go through Put, which
 * replaces value and type together. So after SetFloat on a key that held an int, GetInt answers
 * with its default. Nothing here locks, so callers on several threads must do so themselves.
 */
#include "engine/prefs/pref_store.hpp"

#include <algorithm>
#include <cstdio>

#include <utility>

namespace engine {

// The pointer stays good while other keys are added, since a rehash moves no nodes; deleting the
// key or clearing the store ends it.
const MemoryPrefStore::Value* MemoryPrefStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

// A value stored under another type reads as the default, as the platform store does.
int MemoryPrefStore::GetInt(std::string_view key, int defaultValue) const {
    const Value* v = Find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : defaultValue;
}
float MemoryPrefStore::GetFloat(std::string_view key, float defaultValue) const {
    const Value* v = Find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : defaultValue;
}
std::string MemoryPrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* v = Find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(defaultValue);
}

template <class T>
void MemoryPrefStore::Put(std::string_view key, T&& value) {
    // Overwriting an existing key reuses its node: no key copy on the common "update a counter" path.
    if (auto it = values_.find(key); it != values_.end())
        it->second = std::forward<T>(value);
    else
        values_.emplace(std::string(key), std::forward<T>(value));
}

void MemoryPrefStore::SetInt(std::string_view key, int value) { Put(key, value); }
void MemoryPrefStore::SetFloat(std::string_view key, float value) { Put(key, value); }
void MemoryPrefStore::SetString(std::string_view key, std::string_view value) {
    // The text is copied into a string here, so the caller's view need not outlive the call.
    Put(key, std::string(value));
}
bool MemoryPrefStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }
void MemoryPrefStore::DeleteKey(std::string_view key) {
    // Erasing through the iterator avoids building a string from the view; a missing key is left
    // as a no-op.
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

std::vector<std::pair<std::string, std::string>> MemoryPrefStore::Listing() const {
    std::vector<std::pair<std::string, std::string>> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        std::string text;
        if (const int* i = std::get_if<int>(&value)) text = std::to_string(*i);
        else if (const float* f = std::get_if<float>(&value)) {
            char buf[32];
            // %g keeps six significant digits: 0.1f lists as "0.1", 1234567 as "1.23457e+06", so
            // the text may not give back the exact float.
            std::snprintf(buf, sizeof buf, "%g", static_cast<double>(*f));
            text = buf;
        } else text = std::get<std::string>(value);
        out.emplace_back(key, std::move(text));
    }
    // The map has no useful order of its own; keys are unique, so the values never decide the
    // sort.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine
