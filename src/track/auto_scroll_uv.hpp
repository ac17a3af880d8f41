#pragma once
// Slides a texture across its surface (flowing water, moving belts).
#include <cstdint>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {
class MeshRenderer;
}

namespace vexaroo {

class AutoScrollUV : public engine::Component {
public:
    // Both are read when the scroller wakes: set them before (the offset starts from the texture's own).
    int targetMaterialSlot = 0;
    std::string propertyName = "_MainTex";
    engine::Vector2 scrollSpeed{0, 0};  // texture units per second

    const engine::Vector2& offset() const { return offset_; }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::MeshRenderer* renderer_ = nullptr;
    engine::Vector2 offset_{0, 0};
    std::int32_t propertyId_ = 0;  // propertyName's id, looked up once instead of hashed every frame
};

}  // namespace vexaroo
