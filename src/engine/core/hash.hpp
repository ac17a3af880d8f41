#pragma once
// The engine's string-to-id function (animator parameters, tags): 32-bit FNV-1a.
#include <cstdint>
#include <string_view>

namespace engine {

constexpr std::int32_t StringToHash(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (char c : text) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<std::int32_t>(h);
}

}  // namespace engine
