#pragma once
// Sprites are drawn by code, not loaded from pictures: a sprite id is matched against registered id
// prefixes ("hero_", "coin", "ui_btn_", "bg_"...) and the longest match's painter draws it into the
// image's rect. Screens that need a new icon register a painter for its prefix; an id nobody knows is
// drawn as a neutral rounded panel, so a missing icon shows as a blank tile rather than nothing.
#include <imgui.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Where and how one sprite is drawn. Coordinates are ImGui's: pixels, origin top-left.
struct SpriteCanvas {
    ImDrawList* dl = nullptr;
    ImVec2 min, max;
    ImVec4 tint{1, 1, 1, 1};  // the image's colour, its alpha already multiplied by its groups'
    std::string_view id;      // the whole sprite id
    std::string_view rest;    // what follows the matched prefix ("Super_Man" in "hero_Super_Man")

    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    ImVec2 centre() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
    // A point of the rect by fractions (0,0 top-left .. 1,1 bottom-right).
    ImVec2 At(float u, float v) const { return {min.x + width() * u, min.y + height() * v}; }
    // A base colour under the tint, packed.
    ImU32 Col(const ImVec4& base) const;
};

using SpritePainter = std::function<void(const SpriteCanvas&)>;

class SpriteRegistry {
public:
    // A later registration of the same prefix replaces the earlier one.
    void Register(std::string prefix, SpritePainter painter);
    // The painter of the longest registered prefix of id, or null. Matching ignores letter case.
    const SpritePainter* Find(std::string_view id, std::size_t* prefixLength = nullptr) const;
    bool Knows(std::string_view id) const { return Find(id) != nullptr; }
    // Draws the sprite, falling back to the neutral panel. An empty id is a plain rounded block in the
    // image colour (an image without a sprite is a coloured area).
    void Paint(SpriteCanvas canvas) const;
    std::size_t size() const { return entries_.size(); }

    // Every built-in painter: hero forms, coins, keys, skins, pets, hats, skills, backgrounds, buttons,
    // panels and the wheel, bars and markers of the screens.
    static SpriteRegistry WithBuiltIns();

private:
    struct Entry {
        std::string prefix;
        SpritePainter painter;
    };
    std::vector<Entry> entries_;
};

// The fallbacks, also usable by painters.
void PaintPlainBlock(const SpriteCanvas& c);
void PaintNeutralPanel(const SpriteCanvas& c);

// Registration of each family (called by WithBuiltIns; each lives in its own file).
void RegisterHeroIcons(SpriteRegistry& registry);
// Pictures made at run time ("promo:..."), uploaded as textures (ui_runtime_pictures.cpp).
void RegisterRuntimePictures(SpriteRegistry& registry);
// How many times a runtime picture's texture has been (re)uploaded: pixels that changed under a draw
// list that did not.
std::uint64_t RuntimePictureUploads();
void RegisterItemIcons(SpriteRegistry& registry);
// Skin icons ("icon_skin_N") in the suit colour of skin N from the game's skin colour table (rgb 0..1,
// indexed by skin number); a skin past the table, or with a negative entry, keeps the built-in colour.
void RegisterSkinColours(SpriteRegistry& registry, std::vector<std::array<float, 3>> colours);
void RegisterWidgetSprites(SpriteRegistry& registry);

}  // namespace platform
