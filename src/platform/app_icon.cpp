/*
 * Rasterises the two sprites at the requested side and returns the strip's pixels as an image.
 */
#include "platform/app_icon.hpp"

#include "platform/renderer_icons.hpp"

namespace vexaroo::platform {

RgbaImage DrawAppIcon(int side) {
    const IconStrip strip = RasteriseSprites(side, {{"ui_btn_play", 0.03f}, {"hero_fly", 0.18f}});
    return {strip.width(), strip.cell, strip.rgba};
}

}  // namespace vexaroo::platform
