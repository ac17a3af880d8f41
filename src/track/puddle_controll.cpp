/*
 * Stops the splash at creation; SetFx later places and restarts it.
 */
#include "track/puddle_controll.hpp"

#include "engine/core/object.hpp"
#include "engine/media/particles.hpp"

namespace vexaroo {

void PuddleControll::Awake() {
    if (Water) Water->Stop();
}

void PuddleControll::SetFx(const engine::Vector3& position) {
    if (!Water) return;
    // Moved first, so Play starts at the new spot.
    Water->transform().setPosition({position.x, transform().position().y, position.z});
    Water->Play();
}

}  // namespace vexaroo
