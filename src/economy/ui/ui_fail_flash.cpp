/*
 * Fades an image out by countdown: Flash arms left_ and switches the object on, and Update drains
 * it, switching the object off at zero.
 */
#include "economy/ui/ui_fail_flash.hpp"

#include <algorithm>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/image.hpp"

namespace vexaroo {

void UiFailFlash::Flash() {
    engine::Image* shown = image.Get();
    if (!shown || seconds <= 0) return;
    left_ = seconds;
    shown->color.a = peakAlpha;
    shown->gameObject().SetActive(true);
}

void UiFailFlash::Update() {
    if (left_ <= 0) return;
    engine::Image* shown = image.Get();
    if (!shown) return;
    left_ = std::max(0.0f, left_ - world().time().deltaTime());
    const float k = left_ / seconds;
    // Halfway through, k is 0.5, so a quarter of peakAlpha is left.
    shown->color.a = peakAlpha * k * k;  // quick to fade, with a soft tail
    if (left_ <= 0) shown->gameObject().SetActive(false);
}

}  // namespace vexaroo
