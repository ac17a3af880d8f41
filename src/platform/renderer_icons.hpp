#pragma once
// Pictures for the 3D scene's billboards: the UI's own hero glyphs, rasterised once on the CPU into one
// strip of square cells, so a pickup on the track shows the very icon the screens use for that form.
// A billboard names its picture by its main texture: a hero sprite id ("hero_fly", "hero_Thor") picks
// that ability's cell; anything else has no cell and keeps its surface pattern.
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace platform {
class SpriteRegistry;
}

namespace vexaroo::platform {

struct IconStrip {
    int cell = 0;   // side of one square cell, in pixels
    int cells = 0;  // laid side by side: the strip is cell * cells wide and cell high
    std::vector<std::uint8_t> rgba;  // straight alpha, top row first

    int width() const { return cell * cells; }
    const std::uint8_t* At(int x, int y) const { return &rgba[static_cast<std::size_t>((y * width() + x) * 4)]; }
};

// One cell per hero ability, in the order of platform::HeroAbility.
IconStrip BuildIconStrip(int cell);
int IconCellCount();
// One layer of a picture: a sprite id, painted inset by this share of the side on every edge.
struct SpriteLayer {
    std::string_view id;
    float inset = 0;
};
// One square cell with the layers painted over each other by the UI's built-in painters.
IconStrip RasteriseSprites(int side, std::initializer_list<SpriteLayer> layers);
// The same with the painters of that registry.
IconStrip RasteriseSprites(const ::platform::SpriteRegistry& registry, int side, std::initializer_list<SpriteLayer> layers);

// The cell a texture name shows, or -1.
int IconCellFor(std::string_view texture);

}  // namespace vexaroo::platform
