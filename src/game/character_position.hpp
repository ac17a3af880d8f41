#pragma once
// One remembered 3D position (a place a runner is put back to).
#include "engine/core/math.hpp"

namespace vexaroo {

class CharacterPosition {
public:
    CharacterPosition() = default;
    explicit CharacterPosition(const engine::Vector3& p) : position(p) {}

    engine::Vector3 position{0, 0, 0};
    const engine::Vector3& Position() const { return position; }
};

}  // namespace vexaroo
