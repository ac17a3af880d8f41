#pragma once
// Swings one float property of one material slot between two bounds, a fixed step per frame, bouncing
// at each end (scrolling water, pulsing glow).
#include <cstdint>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class MeshRenderer;
}

namespace vexaroo {

class MaterialValueModifier : public engine::Component {
public:
    int targetMaterialSlot = 0;
    std::string propertyName = "_MainTex";
    float valueMin = 0;
    float valueMax = 0;
    float speed = 0.1f;  // per frame; its sign flips at each bound
    // The renderer to drive; the object's own when left empty.
    engine::Handle<engine::MeshRenderer> renderer;

    void Awake() override;
    void Update() override;

    float value() const { return value_; }

private:
    std::int32_t propertyId_ = 0;
    float value_ = 0;
};

}  // namespace vexaroo
