#pragma once
// Puts its object back to a recorded pose each time the object becomes active (when canSet).
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace vexaroo {

class PresetPositioner : public engine::Component {
public:
    engine::Vector3 presetPosition{0, 0, 0};
    engine::Quaternion presetRotation{1, 0, 0, 0};
    engine::Vector3 presetScale{1, 1, 1};
    bool canSet = false;
    bool isLocally = false;  // position and rotation as local values rather than world values

    void OnEnable() override;

    // Applies the presets; scale is always local.
    void ResetPosition();
    // Records the current pose into the presets.
    void SetPosition();
};

}  // namespace vexaroo
