#pragma once
// Makes an object trail another (a light over the runner, a backdrop that keeps up with it) on the same
// critically damped spring as the game camera, with its own designer-set lag and offset.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace engine {
class GameObject;
}

namespace vexaroo {

class CameraFollow : public engine::Component {
public:
    engine::Handle<engine::GameObject> Player;  // may be empty: then this object stays put
    engine::Vector3 velocity{0, 0, 0};
    float smoothTime = 0.2f;
    engine::Vector3 offset{0, 0, 0};

protected:
    void LateUpdate() override;
};

}  // namespace vexaroo
