#pragma once
// Pixel sizes of the sprites, by id, as the content loader knows them (the model draws nothing itself).
#include <string>
#include <unordered_map>

#include "engine/core/math.hpp"

namespace engine {

class SpriteSizes {
public:
    void Set(const std::string& spriteId, Vector2 pixels) { sizes_[spriteId] = pixels; }
    const Vector2* Find(const std::string& spriteId) const {
        auto it = sizes_.find(spriteId);
        return it == sizes_.end() ? nullptr : &it->second;
    }
    std::size_t size() const { return sizes_.size(); }

private:
    std::unordered_map<std::string, Vector2> sizes_;
};

}  // namespace engine
