/*
 * Turns the bar toward the main camera on each update and shows the remaining share as its width.
 */
#include "economy/ui/cooldown_sprite.hpp"

#include <algorithm>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"

namespace vexaroo {

void CooldownSprite::Awake() {
    if (engine::Camera* camera = engine::Camera::main(world())) mainCamera = camera->handleAs<engine::Camera>();
}

void CooldownSprite::Update() {
    engine::Camera* camera = mainCamera.Get();
    if (!camera) return;
    const engine::Vector3 eye = camera->transform().position();
    // The check below uses the squared length, so 1e-12 means a distance of 0.000001.
    const engine::Vector3 toCamera = eye - transform().position();
    // Right on the camera there is no direction to face; keep the last one.
    if (glm::dot(toCamera, toCamera) < 1e-12f) return;
    transform().LookAt(eye);
}

void CooldownSprite::SetValue(float percent) {
    engine::GameObject* bar = cooldownBar.Get();
    if (!bar) return;
    // 1.4 is drawn as a full bar and 0.25 as a quarter; the depth scale stays as set.
    const float share = std::clamp(percent, 0.0f, 1.0f);
    const engine::Vector3 scale = bar->transform().localScale();
    bar->transform().setLocalScale({share, 1.0f, scale.z});
}

}  // namespace vexaroo
