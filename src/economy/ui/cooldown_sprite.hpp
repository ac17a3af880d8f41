#pragma once
// A small bar drawn in the 3D world above something (a pickup's remaining time): it always turns to
// face the main camera so it reads flat on screen.
//
// The bar's drawn size is its object's local scale (x the filled share, y 1): sprite renderers are not
// part of the engine yet, so the bar and its background are plain objects for now.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace vexaroo {

class CooldownSprite : public engine::Component {
public:
    engine::Handle<engine::GameObject> cooldownBar;  // designer-set
    engine::Handle<engine::GameObject> background;   // designer-set
    engine::Handle<engine::Camera> mainCamera;       // taken on creation

    // percent is clamped to 0..1.
    void SetValue(float percent);

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace vexaroo
