#pragma once
// Something the UI draws. raycastTarget decides whether it catches taps (an invisible, fully transparent
// graphic still catches them: that is how a popup's backdrop blocks what lies behind it).
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/draw_item.hpp"

namespace engine {

class Graphic : public Component {
public:
    using KindOwner = Graphic;
    static constexpr std::uint8_t kKind = kKindGraphic;
    Graphic() : Component(kKind) {}

    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    // Fills the kind-specific part of a draw item (rect, colour and order are set by the collector).
    virtual void Describe(UiDrawItem& item, float canvasScale) const = 0;
};

}  // namespace engine
