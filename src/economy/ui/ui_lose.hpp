#pragma once
// The lose screen: a revive for a video while a ten-second ring fills, or a retry.
#include "economy/ui/ui_canvas.hpp"
#include "engine/tween/tween_handle.hpp"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace vexaroo {

class UiLose : public UICanvas {
public:
    // ---- Designer-set -------------------------------------------------------------------------------
    engine::Handle<engine::Button> btnRetry;
    engine::Handle<engine::Button> btnSkipLevel;    // the revive
    engine::Handle<engine::Image> imgSkipLevelBg;   // the countdown ring (a radial fill)

    engine::TweenHandle tween;  // the running countdown
};

}  // namespace vexaroo
