#pragma once
// What an animator layer is playing, as behaviours and game code read it.
#include <cstdint>
#include <string_view>

#include "engine/core/hash.hpp"

namespace engine {

struct AnimatorStateInfo {
    std::int32_t shortNameHash = 0;  // StringToHash(state name)
    std::int32_t fullPathHash = 0;   // StringToHash("Layer.Machine.State")
    float length = 0;                // seconds of one cycle at speed 1
    float normalizedTime = 0;        // cycles played; keeps growing past 1 (also when not looping)
    float speed = 1;
    bool loop = false;

    bool IsName(std::string_view name) const {
        const std::int32_t h = StringToHash(name);
        return h == shortNameHash || h == fullPathHash;
    }
};

}  // namespace engine
