#pragma once
// The root of a UI tree. Its rect is the screen, measured in canvas units: with ScaleWithScreenSize a
// layout made for the reference resolution keeps its proportions on any screen (match 0 follows the
// width, 1 the height, between blends the two). Canvases draw in sortingOrder; at equal order the one
// enabled later draws on top. A canvas under another canvas is part of that canvas's tree.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/rect.hpp"

namespace engine {

class Canvas : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    int sortingOrder = 0;
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;  // 0..1

    ~Canvas() override;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas in its own units, and on the screen in pixels.
    Rect localRect() const;
    Rect screenRect() const;
    bool isRootCanvas() const;
    // Enabled canvases of every world, in enable order.
    static const std::vector<Canvas*>& Enabled();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
