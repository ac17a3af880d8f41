#pragma once
// Tints a skinned character through its renderer's override block, so the shared material stays as it
// is: either the designer's colour, or a random hue at the designer colour's saturation and value.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace vexaroo {

class MaterialModifier : public engine::Component {
public:
    bool isRandom = true;
    engine::Color mainColor{1, 1, 1, 1};

    void Awake() override;
};

}  // namespace vexaroo
