/*
 * Sets an image's fill either at once or through an eased tween, whose handle is kept so that the
 * next call can stop it.
 */
#include "economy/ui/ui_image_fill.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/object.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/image.hpp"

namespace vexaroo {

engine::Image* UIImageFill::Target() {
    // An image found on the component's own object is stored in the handle, so the lookup is not
    // repeated.
    if (!image)
        if (auto* own = gameObject().GetComponent<engine::Image>()) image = own->handleAs<engine::Image>();
    return image.Get();
}

float UIImageFill::value() {
    engine::Image* img = Target();
    return img ? img->fillAmount() : 0.0f;
}

void UIImageFill::SetValue(float percent, float valueChangeTime) {
    // std::clamp would let NaN through, so it is caught first.
    percent = std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, 1.0f);
    tween.Kill();
    engine::Image* img = Target();
    if (!img) return;
    if (valueChangeTime <= 0) {
        img->setFillAmount(percent);
        return;
    }
    // A fill that reads as no number cannot be eased from; start it where it is going.
    if (std::isnan(img->fillAmount())) img->setFillAmount(percent);
    tween = engine::tween::To(
                *img, [img] { return img->fillAmount(); }, [img](float v) { img->setFillAmount(v); }, percent,
                valueChangeTime)
                .SetEase(engine::Ease::InOutCubic);
}

}  // namespace vexaroo
