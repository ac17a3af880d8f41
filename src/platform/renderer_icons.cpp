/*
 * Turns ImGui vector painters into RGBA pixels on the CPU, with no window or graphics context.
 * BuildIconStrip paints one hero glyph per cell, side by side, while RasteriseSprites lays sprites
 * over each other in a single cell. Both let a SpriteRegistry record shapes into a fresh
 * ImDrawList and hand that list to Rasterise, which fills its triangles pixel by pixel through
 * Blend. IconCellFor maps a texture name to a cell of the strip, so the enum's values and the
 * painting order have to agree.
 */
#include "platform/renderer_icons.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/ui_hero_icons.hpp"
#include "platform/ui_sprite_registry.hpp"

namespace vexaroo::platform {
namespace {

// Hammer has to stay the enum's last value, or later abilities get no cell. Too many words in the
// table below would not compile, but too few would leave empty ones at the end without an error.
constexpr int kAbilities = static_cast<int>(::platform::HeroAbility::Hammer) + 1;
// Ability words the hero painter knows, in HeroAbility order.
constexpr std::string_view kAbilityWords[kAbilities] = {"run", "fly", "swim", "freeze", "climb", "rope", "punch",
                                                        "hammer"};

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    // The casts matter: tolower is undefined for the negative values a plain char can hold.
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

struct Rgba {
    float r, g, b, a;
};

// The shifts come from ImGui because the channel order inside ImU32 depends on how it is
// configured.
Rgba Unpack(ImU32 c) {
    return {static_cast<float>((c >> IM_COL32_R_SHIFT) & 0xff) / 255.0f,
            static_cast<float>((c >> IM_COL32_G_SHIFT) & 0xff) / 255.0f,
            static_cast<float>((c >> IM_COL32_B_SHIFT) & 0xff) / 255.0f,
            static_cast<float>((c >> IM_COL32_A_SHIFT) & 0xff) / 255.0f};
}

// Source-over into a straight-alpha canvas.
void Blend(std::uint8_t* px, const Rgba& s) {
    const float da = px[3] / 255.0f;
    // The colour sum is divided by the resulting alpha to stay straight. Half-clear red over
    // opaque blue gives a = 1 and stores 128, 0, 128, 255; over an empty pixel the source colour
    // comes through undarkened.
    const float a = s.a + da * (1.0f - s.a);
    // Both layers are clear here, and going on would divide by zero.
    if (a <= 0.0f) return;
    const auto mix = [&](int i, float sc) {
        const float d = px[i] / 255.0f;
        px[i] = static_cast<std::uint8_t>(std::lround(std::clamp((sc * s.a + d * da * (1.0f - s.a)) / a, 0.0f, 1.0f) * 255));
    };
    mix(0, s.r);
    mix(1, s.g);
    mix(2, s.b);
    px[3] = static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255));
}

// ImGui's shapes are plain coloured triangles (anti-aliasing is a fringe of triangles fading to clear),
// so filling each with its interpolated vertex colours reproduces what the UI draws.
void Rasterise(const ImDrawList& dl, IconStrip& strip, int x0) {
    const int side = strip.cell;
    for (int i = 0; i + 2 < dl.IdxBuffer.Size; i += 3) {
        const ImDrawVert& a = dl.VtxBuffer[dl.IdxBuffer[i]];
        const ImDrawVert& b = dl.VtxBuffer[dl.IdxBuffer[i + 1]];
        const ImDrawVert& c = dl.VtxBuffer[dl.IdxBuffer[i + 2]];
        // Twice the signed area. The weights below are divided by it with its sign, so triangles
        // of either winding give positive weights inside.
        const float area = (b.pos.x - a.pos.x) * (c.pos.y - a.pos.y) - (b.pos.y - a.pos.y) * (c.pos.x - a.pos.x);
        if (std::abs(area) < 1e-6f) continue;
        const Rgba ca = Unpack(a.col), cb = Unpack(b.col), cc = Unpack(c.col);
        // The bounding box is clamped to the cell, which keeps a shape that overshoots its edge
        // from painting into the neighbouring cell.
        const int minX = std::max(0, static_cast<int>(std::floor(std::min({a.pos.x, b.pos.x, c.pos.x}))));
        const int maxX = std::min(side - 1, static_cast<int>(std::ceil(std::max({a.pos.x, b.pos.x, c.pos.x}))));
        const int minY = std::max(0, static_cast<int>(std::floor(std::min({a.pos.y, b.pos.y, c.pos.y}))));
        const int maxY = std::min(side - 1, static_cast<int>(std::ceil(std::max({a.pos.y, b.pos.y, c.pos.y}))));
        for (int y = minY; y <= maxY; ++y)
            for (int x = minX; x <= maxX; ++x) {
                const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                // Barycentric weights at the pixel's centre. For corners (0,0), (4,0), (0,4) the
                // area is 16, and pixel (0,0) gets 0.75, 0.125 and 0.125. Texture coordinates are
                // not read, so text or images would come out as plain coloured quads.
                const float wa = ((b.pos.x - px) * (c.pos.y - py) - (b.pos.y - py) * (c.pos.x - px)) / area;
                const float wb = ((c.pos.x - px) * (a.pos.y - py) - (c.pos.y - py) * (a.pos.x - px)) / area;
                const float wc = 1.0f - wa - wb;
                if (wa < 0 || wb < 0 || wc < 0) continue;
                const Rgba s{wa * ca.r + wb * cb.r + wc * cc.r, wa * ca.g + wb * cb.g + wc * cc.g,
                             wa * ca.b + wb * cb.b + wc * cc.b, wa * ca.a + wb * cb.a + wc * cc.a};
                Blend(&strip.rgba[static_cast<std::size_t>((y * strip.width() + x0 + x) * 4)], s);
            }
    }
}

}  // namespace

int IconCellCount() { return kAbilities; }

int IconCellFor(std::string_view texture) {
    // The enum value serves directly as the cell index, since BuildIconStrip paints cell k from
    // kAbilityWords[k].
    if (!StartsWithNoCase(texture, ::platform::kHeroIconPrefix)) return -1;
    return static_cast<int>(::platform::HeroAbilityOf(texture.substr(::platform::kHeroIconPrefix.size())));
}

IconStrip BuildIconStrip(int cell) {
    IconStrip strip;
    strip.cell = std::max(cell, 8);
    strip.cells = kAbilities;
    // Both cell and cells must be set before this, as width() multiplies them. Zero bytes make
    // every pixel start fully clear.
    strip.rgba.assign(static_cast<std::size_t>(strip.width() * strip.cell * 4), 0);

    // No ImGui context is needed: a draw list only wants the shared tessellation tables.
    ImDrawListSharedData shared;
    // Fills the table of circle segment counts for an error of at most 0.3 pixel.
    shared.SetCircleTessellationMaxError(0.3f);
    shared.ClipRectFullscreen = ImVec4(0, 0, static_cast<float>(strip.cell), static_cast<float>(strip.cell));
    // Lines are smoothed with fringe triangles; the flag for lines drawn from the font texture
    // stays off, since Rasterise samples no texture.
    shared.InitialFlags = ImDrawListFlags_AntiAliasedLines | ImDrawListFlags_AntiAliasedFill;
    const ::platform::SpriteRegistry registry = [] {
        ::platform::SpriteRegistry r;
        ::platform::RegisterHeroIcons(r);
        return r;
    }();
    for (int k = 0; k < kAbilities; ++k) {
        // A new list per glyph, so that Rasterise finds only this glyph's triangles and puts them
        // into cell k.
        ImDrawList dl(&shared);
        dl._ResetForNewFrame();
        dl.PushClipRectFullScreen();
        const std::string id = std::string(::platform::kHeroIconPrefix) + std::string(kAbilityWords[k]);
        const auto side = static_cast<float>(strip.cell);
        registry.Paint({&dl, {0, 0}, {side, side}, {1, 1, 1, 1}, id, {}});
        Rasterise(dl, strip, k * strip.cell);
    }
    return strip;
}

IconStrip RasteriseSprites(int side, std::initializer_list<SpriteLayer> layers) {
    return RasteriseSprites(::platform::SpriteRegistry::WithBuiltIns(), side, layers);
}

IconStrip RasteriseSprites(const ::platform::SpriteRegistry& registry, int side, std::initializer_list<SpriteLayer> layers) {
    IconStrip strip;
    strip.cell = std::max(side, 8);
    strip.cells = 1;
    strip.rgba.assign(static_cast<std::size_t>(strip.cell * strip.cell * 4), 0);
    ImDrawListSharedData shared;
    shared.SetCircleTessellationMaxError(0.3f);
    shared.ClipRectFullscreen = ImVec4(0, 0, static_cast<float>(strip.cell), static_cast<float>(strip.cell));
    shared.InitialFlags = ImDrawListFlags_AntiAliasedLines | ImDrawListFlags_AntiAliasedFill;
    const auto s = static_cast<float>(strip.cell);
    // Layers are blended in list order, so a later one covers the earlier ones.
    for (const SpriteLayer& layer : layers) {
        ImDrawList dl(&shared);
        dl._ResetForNewFrame();
        dl.PushClipRectFullScreen();
        // With a side of 64 and an inset of 0.125, the layer is painted between 8 and 56 on both
        // axes.
        const float in = s * layer.inset;
        registry.Paint({&dl, {in, in}, {s - in, s - in}, {1, 1, 1, 1}, layer.id, {}});
        Rasterise(dl, strip, 0);
    }
    return strip;
}

}  // namespace vexaroo::platform
