#pragma once
// One visible graphic, ready for a backend to draw: everything in screen pixels and final colours.
// Strings are views into the components; they hold until the world next changes (draw right after Step).
#include <string_view>

#include "engine/core/math.hpp"
#include "engine/ui/rect.hpp"

namespace engine {

class Graphic;

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

struct UiDrawItem {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    const Graphic* graphic = nullptr;
    Rect rect;                 // screen pixels
    Color color{1, 1, 1, 1};   // the graphic's colour with its groups' alpha applied
    int sortingOrder = 0;      // of its canvas
    // Images.
    std::string_view sprite;
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;
    // Text.
    std::string_view text;
    float fontPixels = 0;      // font size on the screen
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool bold = false;
};

}  // namespace engine
