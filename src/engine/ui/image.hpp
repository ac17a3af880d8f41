#pragma once
// A sprite in a rect; Filled images show only fillAmount of it (progress bars, radial timers).
#include <string>

#include "engine/ui/graphic.hpp"

namespace engine {

class SpriteSizes;

class Image : public Graphic {
public:
    std::string sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // which edge (or, radially, which quarter) the fill grows from
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);
    // Sizes the rect to the sprite's pixels. False when the sprite is unknown or there is no RectTransform.
    bool SetNativeSize(const SpriteSizes& sizes);

    void Describe(UiDrawItem& item, float canvasScale) const override;

private:
    float fillAmount_ = 1;
};

}  // namespace engine
