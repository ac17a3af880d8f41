/*
 * Each late update eases this object towards the followed one's position plus offset, and velocity
 * carries the spring's speed from one frame to the next.
 */
#include "track/camera_follow.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

namespace vexaroo {

void CameraFollow::LateUpdate() {
    engine::GameObject* followed = Player.Get();
    if (!followed) return;
    engine::Transform& self = transform();
    self.setPosition(engine::math::SmoothDamp(self.position(), followed->transform().position() + offset,
                                              velocity, smoothTime, world().time().deltaTime()));
}

}  // namespace vexaroo
