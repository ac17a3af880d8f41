#pragma once
// A light the renderer reads: directional lights shine along their transform's forward.
#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

enum class LightType : std::uint8_t { Directional, Point, Spot };
enum class LightShadows : std::uint8_t { None, Hard, Soft };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color{1, 1, 1, 1};
    float intensity = 1.0f;
    float range = 10.0f;      // point and spot
    float spotAngle = 30.0f;  // degrees, spot only
    LightShadows shadows = LightShadows::None;
};

}  // namespace engine
