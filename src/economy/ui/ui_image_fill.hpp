#pragma once
// A fill bar that glides to its new value (health, progress). Each new value replaces the glide in
// progress, so rapid hits never leave two tweens fighting over the same image.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/tween/tween_handle.hpp"

namespace engine {
class Image;
}

namespace vexaroo {

class UIImageFill : public engine::Component {
public:
    engine::Handle<engine::Image> image;  // designer-set; the object's own image when left empty
    engine::TweenHandle tween;

    // percent is clamped to 0..1 (an undefined amount empties the bar, as the image itself would).
    // A change time of 0 sets the fill at once; otherwise the fill eases there (InOutCubic) over that
    // many seconds of game time.
    void SetValue(float percent, float valueChangeTime);
    // The fill as drawn now; 0 without an image.
    float value();

private:
    engine::Image* Target();
};

}  // namespace vexaroo
