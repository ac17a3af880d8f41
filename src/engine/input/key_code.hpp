#pragma once
// The keys the game and its debug shortcuts read. Backends map their own key codes onto these.
#include <cstdint>

namespace engine {

enum class KeyCode : std::uint8_t {
    None,
    Escape,
    Space,
    Return,
    Left,
    Right,
    Up,
    Down,
    F11,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Count  // not a key: the size of per-key tables
};

inline constexpr int kKeyCount = static_cast<int>(KeyCode::Count);

// Mouse buttons are plain indices, as backends report them.
namespace mouse {
inline constexpr int kLeft = 0;
inline constexpr int kRight = 1;
inline constexpr int kMiddle = 2;
inline constexpr int kButtonCount = 3;
}  // namespace mouse

}  // namespace engine
