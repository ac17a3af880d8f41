#pragma once
// A line or block of text in a rect.
#include <string>

#include "engine/ui/graphic.hpp"

namespace engine {

class Text : public Graphic {
public:
    std::string text;
    float fontSize = 36;  // canvas units
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool bold = false;

    void Describe(UiDrawItem& item, float canvasScale) const override {
        item.kind = UiDrawItem::Kind::Text;
        item.text = text;
        item.fontPixels = fontSize * canvasScale;
        item.alignment = alignment;
        item.bold = bold;
    }
};

}  // namespace engine
