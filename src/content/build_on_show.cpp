/*
 * Builds a hero pickup's look on first enable; later enables return at once.
 */
#include "content/build_on_show.hpp"

#include "content/scene_kit.hpp"

namespace vexaroo {

void HeroPickupLookOnShow::OnEnable() {
    if (built_) return;
    built_ = true;
    scene_kit::BuildHeroPickupLook(gameObject(), form, color);
}

}  // namespace vexaroo
