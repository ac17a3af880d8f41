#pragma once
// A decoration that keeps turning by itself (a coin, a glow behind a prize).
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace vexaroo {

class Spinner : public engine::Component {
public:
    engine::Vector3 rotationSpeed{0, 120, 0};  // designer-set, degrees per second about each axis
    engine::Vector3 lastEulerAngles{0, 0, 0};

protected:
    void OnEnable() override;
    void Update() override;
};

}  // namespace vexaroo
