#pragma once
// Sound clips: a name the backend resolves to sample data, and a length so the headless game knows
// when a clip ends without decoding anything.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

struct AudioClip {
    std::string name;
    float length = 0;  // seconds
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

inline AudioClipPtr MakeClip(std::string name, float lengthSeconds) {
    return std::make_shared<const AudioClip>(AudioClip{std::move(name), lengthSeconds});
}

// Clips registered once at load, shared by every source that plays them.
class ClipLibrary {
public:
    // Re-adding a name replaces the clip for later lookups; sources holding the old one keep it.
    AudioClipPtr Add(std::string name, float lengthSeconds);
    AudioClipPtr Find(std::string_view name) const;  // null when unknown
    std::size_t size() const { return clips_.size(); }
    void Clear() { clips_.clear(); }

private:
    std::unordered_map<std::string, AudioClipPtr> clips_;
};

}  // namespace engine
