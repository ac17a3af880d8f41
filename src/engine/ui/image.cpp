/*
 * Keeps an image's fill in range, sizes its rect to the sprite and fills in its draw item.
 */
#include "engine/ui/image.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/sprite_sizes.hpp"

namespace engine {

void Image::setFillAmount(float amount) {
    // NaN needs its own test because std::clamp would let it through.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

bool Image::SetNativeSize(const SpriteSizes& sizes) {
    const Vector2* px = sizes.Find(sprite);
    auto* rt = gameObject().GetComponent<RectTransform>();
    // Checked before the first write, so a failed call leaves the rect as it was.
    if (!px || !rt) return false;
    // Native size means the rect itself is that big, whatever the anchors stretch over.
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = *px;
    return true;
}

void Image::Describe(UiDrawItem& item, float) const {
    item.kind = UiDrawItem::Kind::Image;
    item.sprite = sprite;
    item.imageType = type;
    item.fillMethod = fillMethod;
    item.fillOrigin = fillOrigin;
    // Other image types report a full fill, while fillAmount_ keeps its value for a switch back to
    // Filled.
    item.fillAmount = type == ImageType::Filled ? fillAmount_ : 1.0f;
    item.fillClockwise = fillClockwise;
    item.preserveAspect = preserveAspect;
}

}  // namespace engine
