// Coins, keys, chests and the shop's items (skins, pets, hats, skills). An item id's number picks its colour
// (a skin's comes from the skin colour table when the game gives one) and its shape or pattern, so every
// cell of a shop page looks different.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "platform/ui_paint.hpp"
#include "platform/ui_sprite_registry.hpp"

namespace platform {
namespace {

using namespace ui_paint;

constexpr float kPi = std::numbers::pi_v<float>;

// The trailing number of an id ("pet_3" -> 3), or a hash of it when it has none.
int ItemNumber(std::string_view id) {
    std::size_t end = id.size(), start = end;
    while (start > 0 && id[start - 1] >= '0' && id[start - 1] <= '9') --start;
    int n = 0;
    if (start < end && std::from_chars(id.data() + start, id.data() + end, n).ec == std::errc{}) return n;
    unsigned h = 0;
    for (char ch : id) h = h * 31u + static_cast<unsigned char>(ch);
    return static_cast<int>(h % 997u);
}

struct Box {
    ImVec2 min;
    float side;
    ImVec2 P(float u, float v) const { return {min.x + side * u, min.y + side * v}; }
    float S(float f) const { return side * f; }
};

Box SquareOf(const SpriteCanvas& c) {
    Box b;
    SquareIn(c.min, c.max, b.min, b.side);
    return b;
}

void PaintCoin(const SpriteCanvas& c) {
    const Box b = SquareOf(c);
    const ImVec2 o = b.P(0.5f, 0.5f);
    c.dl->AddCircleFilled(o, b.S(0.48f), c.Col({0.75f, 0.5f, 0.08f, 1}), 40);
    c.dl->AddCircleFilled(o, b.S(0.42f), c.Col({1.0f, 0.82f, 0.2f, 1}), 40);
    c.dl->AddCircle(o, b.S(0.3f), c.Col({0.85f, 0.6f, 0.1f, 1}), 40, std::max(1.0f, b.S(0.04f)));
    Star(*c.dl, o, b.S(0.2f), b.S(0.09f), 5, c.Col({0.9f, 0.65f, 0.1f, 1}));
    // The shine.
    c.dl->AddCircleFilled(b.P(0.36f, 0.3f), b.S(0.07f), c.Col({1, 1, 0.9f, 0.8f}), 16);
}

void PaintKeyShape(const SpriteCanvas& c, const ImVec4& fill, const ImVec4& edge) {
    const Box b = SquareOf(c);
    const float t = std::max(1.0f, b.S(0.05f));
    // Bow (the ring), shaft and two teeth, laid diagonally as keys are drawn on chests.
    const ImVec2 bow = b.P(0.32f, 0.32f);
    c.dl->AddCircleFilled(bow, b.S(0.2f), c.Col(edge), 32);
    c.dl->AddCircleFilled(bow, b.S(0.2f) - t, c.Col(fill), 32);
    c.dl->AddCircleFilled(bow, b.S(0.08f), c.Col(edge), 24);
    const ImVec2 a = b.P(0.44f, 0.44f), z = b.P(0.88f, 0.88f);
    c.dl->AddLine(a, z, c.Col(edge), b.S(0.13f));
    c.dl->AddLine(a, z, c.Col(fill), b.S(0.13f) - t * 2);
    c.dl->AddLine(b.P(0.7f, 0.7f), b.P(0.58f, 0.82f), c.Col(edge), b.S(0.1f));
    c.dl->AddLine(b.P(0.82f, 0.82f), b.P(0.7f, 0.94f), c.Col(edge), b.S(0.1f));
}

void PaintKey(const SpriteCanvas& c) {
    if (c.id.find("empty") != std::string_view::npos || c.id.find("off") != std::string_view::npos)
        PaintKeyShape(c, {0.3f, 0.3f, 0.35f, 0.5f}, {0.2f, 0.2f, 0.25f, 0.7f});
    else
        PaintKeyShape(c, {1.0f, 0.82f, 0.2f, 1}, {0.7f, 0.45f, 0.05f, 1});
}

// The pattern a skin's suit wears and the points of its chest emblem, both from the skin's number: with
// its colour they set every skin apart at a glance, even skins of nearly the same colour (the three
// red suits of the table, the two white ones). Numbers 0..24 all have a pattern and emblem of their own.
enum class SuitPattern { Plain, Stripes, Checker, Sash, Halves, Count };
constexpr int kSuitPatterns = static_cast<int>(SuitPattern::Count);
SuitPattern SuitPatternOf(int n) { return static_cast<SuitPattern>(n % kSuitPatterns); }
int EmblemPoints(int n) { return 3 + (n / kSuitPatterns) % 5; }

void PaintSuitPattern(const SpriteCanvas& c, const Box& b, SuitPattern pattern, const ImVec4& suit) {
    // Dark suits get light marks, light ones dark marks, so the pattern shows on every colour.
    const float light = 0.3f * suit.x + 0.55f * suit.y + 0.15f * suit.z;
    const ImU32 ink = c.Col(light < 0.35f ? Lighter(suit, 0.45f) : Darker(suit, 0.45f));
    switch (pattern) {
        case SuitPattern::Plain:
        case SuitPattern::Count: break;
        case SuitPattern::Stripes:  // broad bands across body and arms
            for (float v : {0.38f, 0.56f}) c.dl->AddRectFilled(b.P(0.2f, v), b.P(0.8f, v + 0.08f), ink);
            break;
        case SuitPattern::Checker:  // squares on the body, every other one
            for (int row = 0; row < 4; ++row)
                for (int col = 0; col < 4; ++col)
                    if ((row + col) % 2 == 0) {
                        const float u = 0.32f + 0.09f * static_cast<float>(col), v = 0.36f + 0.09f * static_cast<float>(row);
                        c.dl->AddRectFilled(b.P(u, v), b.P(u + 0.09f, v + 0.09f), ink);
                    }
            break;
        case SuitPattern::Sash:  // a wide band from the right shoulder to the left hip, and dark boots
            c.dl->AddQuadFilled(b.P(0.56f, 0.36f), b.P(0.68f, 0.36f), b.P(0.44f, 0.72f), b.P(0.32f, 0.72f), ink);
            c.dl->AddQuadFilled(b.P(0.68f, 0.36f), b.P(0.68f, 0.5f), b.P(0.52f, 0.72f), b.P(0.44f, 0.72f), ink);
            c.dl->AddRectFilled(b.P(0.36f, 0.84f), b.P(0.64f, 0.95f), ink, b.S(0.03f));
            break;
        case SuitPattern::Halves:  // the right half of the suit, arm and leg in the other colour
            c.dl->AddRectFilled(b.P(0.5f, 0.36f), b.P(0.68f, 0.72f), ink);
            c.dl->AddRectFilled(b.P(0.68f, 0.38f), b.P(0.8f, 0.64f), ink, b.S(0.05f));
            c.dl->AddRectFilled(b.P(0.52f, 0.68f), b.P(0.64f, 0.95f), ink, b.S(0.04f));
            break;
    }
}

void PaintSkinIn(const SpriteCanvas& c, const ImVec4& suit) {
    const Box b = SquareOf(c);
    const int n = ItemNumber(c.id);
    const ImVec4 skin{1.0f, 0.82f, 0.68f, 1};
    const ImU32 outline = c.Col(Darker(suit, 0.55f));
    // Legs, body with arms, head: the runner in that outfit.
    c.dl->AddRectFilled(b.P(0.36f, 0.68f), b.P(0.48f, 0.95f), c.Col(Darker(suit, 0.3f)), b.S(0.04f));
    c.dl->AddRectFilled(b.P(0.52f, 0.68f), b.P(0.64f, 0.95f), c.Col(Darker(suit, 0.3f)), b.S(0.04f));
    c.dl->AddRectFilled(b.P(0.32f, 0.36f), b.P(0.68f, 0.72f), c.Col(suit), b.S(0.08f));
    c.dl->AddRectFilled(b.P(0.2f, 0.38f), b.P(0.32f, 0.64f), c.Col(suit), b.S(0.05f));
    c.dl->AddRectFilled(b.P(0.68f, 0.38f), b.P(0.8f, 0.64f), c.Col(suit), b.S(0.05f));
    PaintSuitPattern(c, b, SuitPatternOf(n), suit);
    // An outline, so a white or pale suit still stands off a pale cell.
    c.dl->AddRect(b.P(0.32f, 0.36f), b.P(0.68f, 0.72f), outline, b.S(0.08f), 0, std::max(1.0f, b.S(0.015f)));
    c.dl->AddCircleFilled(b.P(0.5f, 0.22f), b.S(0.14f), c.Col(skin), 32);
    c.dl->AddCircleFilled(b.P(0.5f, 0.52f), b.S(0.11f), outline, 24);
    Star(*c.dl, b.P(0.5f, 0.52f), b.S(0.09f), b.S(0.04f), EmblemPoints(n), c.Col({1, 1, 1, 0.95f}));
}

// Without the skin table: a colour picked by the icon's name.
void PaintSkin(const SpriteCanvas& c) { PaintSkinIn(c, ColourFromName(c.rest.empty() ? c.id : c.rest, 0.65f, 0.9f)); }

void PaintPet(const SpriteCanvas& c) {
    const Box b = SquareOf(c);
    const int n = ItemNumber(c.id);
    const ImVec4 fur = ColourFromName(c.rest.empty() ? c.id : c.rest, 0.45f, 0.85f);
    const ImU32 furCol = c.Col(fur), dark = c.Col({0.15f, 0.12f, 0.12f, 1});
    switch (n % 3) {
        case 0:  // pointed ears: a cat
            c.dl->AddTriangleFilled(b.P(0.18f, 0.45f), b.P(0.22f, 0.1f), b.P(0.45f, 0.3f), furCol);
            c.dl->AddTriangleFilled(b.P(0.82f, 0.45f), b.P(0.78f, 0.1f), b.P(0.55f, 0.3f), furCol);
            break;
        case 1:  // round ears: a bear
            c.dl->AddCircleFilled(b.P(0.25f, 0.25f), b.S(0.12f), furCol, 24);
            c.dl->AddCircleFilled(b.P(0.75f, 0.25f), b.S(0.12f), furCol, 24);
            break;
        default:  // floppy ears: a dog
            c.dl->AddRectFilled(b.P(0.1f, 0.3f), b.P(0.26f, 0.7f), c.Col(Darker(fur, 0.3f)), b.S(0.08f));
            c.dl->AddRectFilled(b.P(0.74f, 0.3f), b.P(0.9f, 0.7f), c.Col(Darker(fur, 0.3f)), b.S(0.08f));
            break;
    }
    c.dl->AddCircleFilled(b.P(0.5f, 0.55f), b.S(0.32f), furCol, 40);
    c.dl->AddCircleFilled(b.P(0.5f, 0.68f), b.S(0.13f), c.Col(Lighter(fur, 0.6f)), 24);
    c.dl->AddCircleFilled(b.P(0.38f, 0.5f), b.S(0.045f), dark, 12);
    c.dl->AddCircleFilled(b.P(0.62f, 0.5f), b.S(0.045f), dark, 12);
    c.dl->AddTriangleFilled(b.P(0.45f, 0.62f), b.P(0.55f, 0.62f), b.P(0.5f, 0.68f), dark);
}

void PaintHat(const SpriteCanvas& c) {
    const Box b = SquareOf(c);
    const int n = ItemNumber(c.id);
    const ImVec4 felt = ColourFromName(c.rest.empty() ? c.id : c.rest, 0.6f, 0.8f);
    const ImU32 main = c.Col(felt), band = c.Col(Lighter(felt, 0.5f)), edge = c.Col(Darker(felt, 0.4f));
    switch (n % 3) {
        case 0:  // top hat
            c.dl->AddRectFilled(b.P(0.1f, 0.72f), b.P(0.9f, 0.84f), edge, b.S(0.05f));
            c.dl->AddRectFilled(b.P(0.28f, 0.2f), b.P(0.72f, 0.74f), main, b.S(0.04f));
            c.dl->AddRectFilled(b.P(0.28f, 0.58f), b.P(0.72f, 0.68f), band);
            break;
        case 1: {  // crown
            const ImVec2 pts[] = {b.P(0.15f, 0.78f), b.P(0.15f, 0.35f), b.P(0.32f, 0.55f), b.P(0.5f, 0.25f),
                                  b.P(0.68f, 0.55f), b.P(0.85f, 0.35f), b.P(0.85f, 0.78f)};
            // Not convex as a whole: a band plus three spikes.
            c.dl->AddRectFilled(pts[0], b.P(0.85f, 0.55f), c.Col({1, 0.82f, 0.2f, 1}));
            c.dl->AddTriangleFilled(pts[1], b.P(0.15f, 0.56f), b.P(0.4f, 0.56f), c.Col({1, 0.82f, 0.2f, 1}));
            c.dl->AddTriangleFilled(pts[3], b.P(0.32f, 0.56f), b.P(0.68f, 0.56f), c.Col({1, 0.82f, 0.2f, 1}));
            c.dl->AddTriangleFilled(pts[5], b.P(0.6f, 0.56f), b.P(0.85f, 0.56f), c.Col({1, 0.82f, 0.2f, 1}));
            c.dl->AddCircleFilled(b.P(0.5f, 0.66f), b.S(0.06f), main, 16);
            break;
        }
        default:  // cap with a peak
            Pie(*c.dl, b.P(0.5f, 0.7f), b.S(0.32f), kPi, 2 * kPi, main);
            c.dl->AddRectFilled(b.P(0.45f, 0.62f), b.P(0.95f, 0.74f), edge, b.S(0.05f));
            c.dl->AddCircleFilled(b.P(0.5f, 0.38f), b.S(0.04f), band, 12);
            break;
    }
}

void PaintSkill(const SpriteCanvas& c) {
    const Box b = SquareOf(c);
    const ImVec4 glow = ColourFromName(c.rest.empty() ? c.id : c.rest, 0.6f, 0.95f);
    c.dl->AddCircleFilled(b.P(0.5f, 0.5f), b.S(0.47f), c.Col(Darker(glow, 0.45f)), 40);
    c.dl->AddCircleFilled(b.P(0.5f, 0.5f), b.S(0.4f), c.Col(glow), 40);
    // A lightning bolt: two triangles meeting in the middle.
    const ImU32 white = c.Col({1, 1, 0.95f, 1});
    c.dl->AddTriangleFilled(b.P(0.58f, 0.14f), b.P(0.32f, 0.56f), b.P(0.55f, 0.52f), white);
    c.dl->AddTriangleFilled(b.P(0.45f, 0.48f), b.P(0.68f, 0.44f), b.P(0.42f, 0.86f), white);
}

// A wooden chest seen from the front: the lid over the body, iron bands and a golden lock plate.
void PaintChest(const SpriteCanvas& c) {
    const float w = c.width(), h = c.height();
    const float side = std::min(w, h * 1.25f);
    const ImVec2 o = c.centre();
    const ImVec2 min{o.x - side * 0.5f, o.y - side * 0.4f}, max{o.x + side * 0.5f, o.y + side * 0.4f};
    const float lidBottom = min.y + (max.y - min.y) * 0.42f;
    const float round = side * 0.06f;
    const ImU32 wood = c.Col({0.62f, 0.36f, 0.16f, 1}), woodDark = c.Col({0.42f, 0.22f, 0.08f, 1});
    const ImU32 band = c.Col({0.35f, 0.33f, 0.36f, 1}), gold = c.Col({1.0f, 0.8f, 0.2f, 1});
    c.dl->AddRectFilled(min, max, woodDark, round);
    c.dl->AddRectFilled({min.x + side * 0.03f, lidBottom + side * 0.02f}, {max.x - side * 0.03f, max.y - side * 0.03f}, wood,
                        round * 0.6f);
    c.dl->AddRectFilled({min.x + side * 0.03f, min.y + side * 0.03f}, {max.x - side * 0.03f, lidBottom - side * 0.02f},
                        c.Col({0.7f, 0.42f, 0.2f, 1}), round * 0.6f);
    for (float u : {0.18f, 0.82f})
        c.dl->AddRectFilled({min.x + side * (u - 0.05f), min.y}, {min.x + side * (u + 0.05f), max.y}, band);
    c.dl->AddRectFilled({min.x, lidBottom - side * 0.025f}, {max.x, lidBottom + side * 0.025f}, band);
    const ImVec2 lock0{o.x - side * 0.09f, lidBottom - side * 0.07f}, lock1{o.x + side * 0.09f, lidBottom + side * 0.13f};
    c.dl->AddRectFilled(lock0, lock1, gold, side * 0.03f);
    c.dl->AddCircleFilled({o.x, lidBottom + side * 0.02f}, side * 0.03f, woodDark, 12);
    c.dl->AddRectFilled({o.x - side * 0.012f, lidBottom + side * 0.02f}, {o.x + side * 0.012f, lidBottom + side * 0.09f},
                        woodDark);
}

}  // namespace

void RegisterItemIcons(SpriteRegistry& r) {
    for (const char* p : {"coin", "icon_coin", "ui_icon_coin", "gold"}) r.Register(p, PaintCoin);
    for (const char* p : {"key", "icon_key", "ui_key"}) r.Register(p, PaintKey);
    for (const char* p : {"skin", "icon_skin"}) r.Register(p, PaintSkin);
    for (const char* p : {"pet", "icon_pet"}) r.Register(p, PaintPet);
    for (const char* p : {"hat", "icon_hat"}) r.Register(p, PaintHat);
    for (const char* p : {"skill", "icon_skill"}) r.Register(p, PaintSkill);
    for (const char* p : {"chest", "ui_chest"}) r.Register(p, PaintChest);
}

void RegisterSkinColours(SpriteRegistry& r, std::vector<std::array<float, 3>> colours) {
    auto painter = [colours = std::move(colours)](const SpriteCanvas& c) {
        const int n = ItemNumber(c.id);
        if (n >= 0 && static_cast<std::size_t>(n) < colours.size() && colours[static_cast<std::size_t>(n)][0] >= 0) {
            const auto& rgb = colours[static_cast<std::size_t>(n)];
            PaintSkinIn(c, {rgb[0], rgb[1], rgb[2], 1});
        } else {
            PaintSkin(c);
        }
    };
    for (const char* p : {"skin", "icon_skin"}) r.Register(p, painter);
}

}  // namespace platform
