#pragma once
// A red flash over the whole picture when the player's runner fails a trap: up at once, fading out over
// a fraction of a second of game time (a paused game holds it), under every screen so that the lose
// screen that follows is never tinted. Catches no taps.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Image;
}

namespace vexaroo {

class UiFailFlash : public engine::Component {
public:
    // ---- Designer-set -------------------------------------------------------------------------------
    engine::Handle<engine::Image> image;  // full screen, its colour's alpha is what fades
    float peakAlpha = 0.45f;
    float seconds = 0.6f;

    void Flash();
    bool flashing() const { return left_ > 0; }

protected:
    void Update() override;

private:
    float left_ = 0;
};

}  // namespace vexaroo
