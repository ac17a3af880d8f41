// Buttons, panels, backgrounds and the screens' bars, markers and wheel.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/ui_paint.hpp"
#include "platform/ui_sprite_registry.hpp"

namespace platform {
namespace {

using namespace ui_paint;

constexpr float kPi = std::numbers::pi_v<float>;

bool Has(std::string_view text, std::string_view word) { return text.find(word) != std::string_view::npos; }

// Roundings, rims and glyphs scale from this side, so a wide button gets the same corners as a
// square one of equal height.
float Shorter(const SpriteCanvas& c) { return std::min(c.width(), c.height()); }

// ---- Buttons ---------------------------------------------------------------------------------------

ImVec4 ButtonColour(std::string_view kind) {
    // The first match wins, so the order carries meaning. "toggle_off" must come before "toggle",
    // which it contains, or an off switch would turn green. Likewise "claim_video" is orange
    // because "video" is tested before "claim". A kind with none of these words, or an empty one,
    // gets the blue at the end.
    if (Has(kind, "close")) return {0.90f, 0.30f, 0.28f, 1};
    if (Has(kind, "toggle_off")) return {0.52f, 0.54f, 0.58f, 1};  // plainly not the green of on
    if (Has(kind, "video") || Has(kind, "spin")) return {0.98f, 0.60f, 0.15f, 1};
    if (Has(kind, "play") || Has(kind, "claim") || Has(kind, "collect") || Has(kind, "revive") || Has(kind, "toggle"))
        return {0.30f, 0.78f, 0.35f, 1};
    if (Has(kind, "retry") || Has(kind, "skin")) return {0.25f, 0.55f, 0.92f, 1};
    if (Has(kind, "rate")) return {0.98f, 0.80f, 0.20f, 1};
    if (Has(kind, "gift")) return {0.88f, 0.30f, 0.55f, 1};
    if (Has(kind, "tap")) return {0.92f, 0.25f, 0.22f, 1};
    if (Has(kind, "setting")) return {0.55f, 0.60f, 0.68f, 1};
    if (Has(kind, "text")) return {0.95f, 0.95f, 0.97f, 1};
    return {0.30f, 0.62f, 0.95f, 1};
}

void Cross(const SpriteCanvas& c, const ImVec2& centre, float half, ImU32 col, float thickness) {
    c.dl->AddLine({centre.x - half, centre.y - half}, {centre.x + half, centre.y + half}, col, thickness);
    c.dl->AddLine({centre.x - half, centre.y + half}, {centre.x + half, centre.y - half}, col, thickness);
}

// Teeth reach 1.15 r, so the gear is wider than r suggests. The hole is a disc painted over the
// body, not a cut-out, so the caller passes the colour that should seem to show through.
void Gear(const SpriteCanvas& c, const ImVec2& centre, float r, ImU32 col, ImU32 hole) {
    for (int i = 0; i < 8; ++i) {
        const float a = kPi * 2 * static_cast<float>(i) / 8;
        // d points outwards along the tooth and n is d turned a quarter, giving the tooth its
        // width. Teeth begin at 0.7 r, beneath the 0.85 r body disc, so no gap opens between them.
        const ImVec2 d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
        const float w = r * 0.22f;
        const ImVec2 p0{centre.x + d.x * r * 0.7f + n.x * w, centre.y + d.y * r * 0.7f + n.y * w};
        const ImVec2 p1{centre.x + d.x * r * 1.15f + n.x * w, centre.y + d.y * r * 1.15f + n.y * w};
        const ImVec2 p2{centre.x + d.x * r * 1.15f - n.x * w, centre.y + d.y * r * 1.15f - n.y * w};
        const ImVec2 p3{centre.x + d.x * r * 0.7f - n.x * w, centre.y + d.y * r * 0.7f - n.y * w};
        c.dl->AddQuadFilled(p0, p1, p2, p3, col);
    }
    c.dl->AddCircleFilled(centre, r * 0.85f, col);
    c.dl->AddCircleFilled(centre, r * 0.35f, hole);
}

void PlayGlyph(const SpriteCanvas& c, const ImVec2& centre, float r, ImU32 col) {
    // The back edge sits at 0.6 r and the tip at 1 r, which puts the triangle's centre of mass
    // within 0.07 r of the given centre, so it looks centred.
    c.dl->AddTriangleFilled({centre.x - r * 0.6f, centre.y - r}, {centre.x + r, centre.y},
                            {centre.x - r * 0.6f, centre.y + r}, col);
}

void PaintButton(const SpriteCanvas& c) {
    // Colour, shape and glyph all come from words in rest, the id after its prefix: "ui_btn_close"
    // is judged by "close".
    const ImVec4 base = ButtonColour(c.rest);
    const float s = Shorter(c);
    const bool round = Has(c.rest, "close") || Has(c.rest, "setting") || Has(c.rest, "tap");
    // Half the shorter side makes a square button a circle and a wide one a pill. Other buttons
    // take 0.3 of it up to 28: a side of 60 gives 18, a side of 120 gives 28 instead of 36.
    const float rounding = round ? s * 0.5f : std::min(s * 0.3f, 28.0f);
    const float rim = std::clamp(s * 0.06f, 1.5f, 6.0f);
    // A soft shadow below lifts the button off the screen.
    const float drop = std::clamp(s * 0.06f, 1.0f, 6.0f);
    // Drawn before the body, which then hides all but the strip sticking out below. That strip
    // lies outside the image's rect, by 3.6 pixels for a side of 60.
    c.dl->AddRectFilled({c.min.x, c.min.y + drop}, {c.max.x, c.max.y + drop}, c.Col({0, 0, 0, 0.25f}), rounding);
    RimmedRoundRect(*c.dl, c.min, c.max, rounding, c.Col(base), c.Col(Darker(base, 0.38f)), rim);
    // The glossy upper half.
    const ImVec2 g0{c.min.x + rim * 1.5f, c.min.y + rim * 1.5f};
    const ImVec2 g1{c.max.x - rim * 1.5f, c.min.y + c.height() * 0.45f};
    // Tiny buttons have no room for the gloss: at a height of 4 the rim is 1.5, so the gloss would
    // start at 2.25 and end at 1.8.
    if (g1.x > g0.x && g1.y > g0.y)
        c.dl->AddRectFilled(g0, g1, c.Col(WithAlpha(Lighter(base, 0.5f), 0.35f)), std::max(0.0f, rounding - rim * 1.5f),
                            ImDrawFlags_RoundCornersTop);
    const ImU32 white = c.Col({1, 1, 1, 1});
    // One glyph at most, "close" taking precedence. A "tap" button is round too but gets none.
    if (Has(c.rest, "close")) {
        Cross(c, c.centre(), s * 0.2f, white, std::max(2.0f, s * 0.1f));
    } else if (Has(c.rest, "setting")) {
        // The hole takes the button's own base colour, so the gear looks pierced.
        Gear(c, c.centre(), s * 0.28f, white, c.Col(base));
    } else if (Has(c.rest, "video")) {
        // A small advert badge on the top-left corner, clear of the caption in the middle.
        const float r = s * 0.22f;
        // The badge overhangs the corner: for a side of 100, r is 22 and the centre lies 13.2 in
        // and 8.8 down, so its edges reach 8.8 left of the button and 7.7 above it. A clip rect
        // tight to the button would cut it.
        const ImVec2 ctr{c.min.x + r * 0.6f, c.min.y + r * 0.4f};
        c.dl->AddRectFilled({ctr.x - r, ctr.y - r * 0.75f}, {ctr.x + r, ctr.y + r * 0.75f}, c.Col({0.55f, 0.2f, 0.75f, 1}),
                            r * 0.3f);
        PlayGlyph(c, ctr, r * 0.4f, white);
    }
}

// ---- Panels and tabs -------------------------------------------------------------------------------

void PaintPanel(const SpriteCanvas& c) {
    const float s = Shorter(c);
    const ImVec4 base{0.98f, 0.96f, 0.92f, 1};
    // The corners stop growing at a shorter side of 250 (radius 30), the rim at 300 (6 pixels);
    // below 100 the rim holds at 2.
    RimmedRoundRect(*c.dl, c.min, c.max, std::min(s * 0.12f, 30.0f), c.Col(base), c.Col({0.55f, 0.42f, 0.30f, 1}),
                    std::clamp(s * 0.02f, 2.0f, 6.0f));
}

void PaintTab(const SpriteCanvas& c) {
    const float s = Shorter(c);
    const ImVec4 base{0.95f, 0.85f, 0.55f, 1};
    c.dl->AddRectFilled(c.min, c.max, c.Col(Darker(base, 0.35f)), s * 0.3f, ImDrawFlags_RoundCornersTop);
    const float rim = std::clamp(s * 0.05f, 1.5f, 5.0f);
    // The inner rect runs down to the full bottom edge, so there is no rim there and the tab can
    // join whatever lies under it.
    c.dl->AddRectFilled({c.min.x + rim, c.min.y + rim}, {c.max.x - rim, c.max.y}, c.Col(base), s * 0.3f - rim,
                        ImDrawFlags_RoundCornersTop);
}

// White under the tint gives exactly the image's colour. The corners stay square, so a dimming
// cover leaves no bright corners.
void PaintFlat(const SpriteCanvas& c) { c.dl->AddRectFilled(c.min, c.max, c.Col({1, 1, 1, 1})); }

// ---- Backgrounds -----------------------------------------------------------------------------------

struct Backdrop {
    std::string_view word;
    ImVec4 top, bottom;
};

// Searched in order with the first word found winning, so an id with both "city" and "snow" is a
// city. The array size must match the number of rows: a spare row would hold an empty word, which
// Has finds in any id.
const std::array<Backdrop, 7> kBackdrops{{
    {"meadow", {0.55f, 0.80f, 0.98f, 1}, {0.45f, 0.78f, 0.35f, 1}},
    {"sunset", {0.98f, 0.62f, 0.35f, 1}, {0.45f, 0.25f, 0.55f, 1}},
    {"city", {0.35f, 0.35f, 0.65f, 1}, {0.18f, 0.18f, 0.30f, 1}},
    {"snow", {0.75f, 0.88f, 0.98f, 1}, {0.97f, 0.98f, 1.00f, 1}},
    {"loading", {0.40f, 0.25f, 0.75f, 1}, {0.15f, 0.35f, 0.80f, 1}},
    {"shop", {0.20f, 0.65f, 0.75f, 1}, {0.10f, 0.22f, 0.45f, 1}},
    {"lobby", {0.45f, 0.70f, 0.98f, 1}, {0.85f, 0.60f, 0.95f, 1}},
}};

void PaintBackground(const SpriteCanvas& c) {
    // The fallback for ids with no known word: both colours hash the same id and so share a hue,
    // with the bottom one darker.
    ImVec4 top = ColourFromName(c.id, 0.45f, 0.95f), bottom = Darker(ColourFromName(c.id, 0.6f, 0.8f), 0.3f);
    // Stays empty when no word matches, and such a background is the bare gradient. "loading",
    // "shop" and "lobby" have no scene of their own and get the soft circles of the last branch.
    std::string_view which;
    for (const Backdrop& b : kBackdrops)
        if (Has(c.id, b.word)) {
            top = b.top;
            bottom = b.bottom;
            which = b.word;
            break;
        }
    VerticalGradient(*c.dl, c.min, c.max, c.Col(top), c.Col(bottom));
    const float w = c.width(), h = c.height();
    // A hint of the place, kept faint so text on top stays readable.
    if (which == "meadow") {
        // The centres lie below the rect, so just the caps show as hills: at 400 by 800 this
        // circle is centred at y 840 with radius 180 and its top is at 660. The rest spills past
        // the bottom edge unless the draw list clips it.
        c.dl->AddCircleFilled(c.At(0.25f, 1.05f), w * 0.45f, c.Col({0.35f, 0.68f, 0.30f, 0.6f}), 48);
        c.dl->AddCircleFilled(c.At(0.8f, 1.1f), w * 0.5f, c.Col({0.30f, 0.62f, 0.28f, 0.6f}), 48);
    } else if (which == "sunset") {
        c.dl->AddCircleFilled(c.At(0.5f, 0.62f), w * 0.18f, c.Col({1.0f, 0.85f, 0.45f, 0.7f}), 48);
    } else if (which == "city") {
        for (int i = 0; i < 7; ++i) {
            // tall is how far down the roof starts, so a larger value is a lower building. (i * 5)
            // % 3 runs 0, 2, 1, 0, 2, 1, 0, giving roofs at 0.55, 0.8, 0.675 and so on, with no
            // two neighbours equal.
            const float x0 = static_cast<float>(i) / 7.0f, tall = 0.55f + 0.25f * static_cast<float>((i * 5) % 3) / 2.0f;
            c.dl->AddRectFilled(c.At(x0 + 0.01f, tall), c.At(x0 + 1.0f / 7.0f - 0.01f, 1.0f),
                                c.Col({0.12f, 0.12f, 0.22f, 0.7f}));
        }
    } else if (which == "snow") {
        for (int i = 0; i < 24; ++i) {
            // Multiples of a fraction modulo 1 scatter the flakes without a random generator, so
            // they stay put from frame to frame. Flake 3 lands at u 0.854 and v 0.181.
            const float u = std::fmod(static_cast<float>(i) * 0.618f, 1.0f);
            const float v = std::fmod(static_cast<float>(i) * 0.377f + 0.05f, 1.0f);
            c.dl->AddCircleFilled(c.At(u, v), std::max(1.5f, w * 0.008f), c.Col({1, 1, 1, 0.8f}));
        }
    } else if (h > 0 && which.empty() == false) {
        // Soft light circles for the screens' own backdrops.
        for (int i = 0; i < 5; ++i)
            c.dl->AddCircleFilled(c.At(std::fmod(0.2f + 0.31f * static_cast<float>(i), 1.0f), 0.15f + 0.18f * static_cast<float>(i)),
                                  w * 0.12f, c.Col({1, 1, 1, 0.07f}), 32);
    }
}

// ---- Bars, markers, wheel --------------------------------------------------------------------------

void PaintBarFrame(const SpriteCanvas& c) {
    const float s = Shorter(c);
    RimmedRoundRect(*c.dl, c.min, c.max, s * 0.5f, c.Col({0.15f, 0.15f, 0.2f, 0.85f}), c.Col({0.05f, 0.05f, 0.08f, 1}),
                    std::clamp(s * 0.12f, 1.0f, 4.0f));
}

ImVec4 FillColour(std::string_view id) {
    // Tests the whole id, not rest: in "ui_power_fill" the word "power" belongs to the matched
    // prefix and would be missing from rest. An id with none of the three words, such as plain
    // "ui_heart_fill", is yellow.
    if (Has(id, "boss")) return {0.92f, 0.25f, 0.22f, 1};
    if (Has(id, "player")) return {0.30f, 0.85f, 0.35f, 1};
    if (Has(id, "power")) return {0.98f, 0.62f, 0.15f, 1};
    return {0.98f, 0.85f, 0.25f, 1};
}

void PaintBarFill(const SpriteCanvas& c) {
    const float s = Shorter(c);
    const ImVec4 base = FillColour(c.id);
    c.dl->AddRectFilled(c.min, c.max, c.Col(base), s * 0.5f);
    // The insets follow the shorter side, so the shine survives a nearly empty bar: a 6 by 20 fill
    // has its shine from x 1.2 to 4.8. It is at least 0.6 s wide.
    c.dl->AddRectFilled({c.min.x + s * 0.2f, c.min.y + s * 0.15f}, {c.max.x - s * 0.2f, c.min.y + s * 0.4f},
                        c.Col(WithAlpha(Lighter(base, 0.6f), 0.5f)), s * 0.2f);
}

void PaintForceBar(const SpriteCanvas& c) {
    // Weak on the left, strong on the right.
    const ImVec2 mid0 = c.At(0.5f, 0), mid1 = c.At(0.5f, 1);
    // Corner colours go top-left, top-right, bottom-right, bottom-left. One such rect blends just
    // two colours across, so green to yellow to red takes two halves, and both must use the same
    // yellow at the middle or a seam would show.
    c.dl->AddRectFilledMultiColor(c.min, mid1, c.Col({0.3f, 0.85f, 0.3f, 1}), c.Col({0.98f, 0.9f, 0.2f, 1}),
                                  c.Col({0.98f, 0.9f, 0.2f, 1}), c.Col({0.3f, 0.85f, 0.3f, 1}));
    c.dl->AddRectFilledMultiColor(mid0, c.max, c.Col({0.98f, 0.9f, 0.2f, 1}), c.Col({0.92f, 0.2f, 0.2f, 1}),
                                  c.Col({0.92f, 0.2f, 0.2f, 1}), c.Col({0.98f, 0.9f, 0.2f, 1}));
    c.dl->AddRect(c.min, c.max, c.Col({0.1f, 0.1f, 0.1f, 1}), 0, 0, std::max(1.0f, Shorter(c) * 0.08f));
}

void PaintPointerDown(const SpriteCanvas& c) {
    c.dl->AddTriangleFilled(c.At(0.05f, 0.05f), c.At(0.95f, 0.05f), c.At(0.5f, 0.95f), c.Col({0.6f, 0.1f, 0.1f, 1}));
    // The smaller, brighter triangle goes on top, leaving the dark one visible as a border.
    c.dl->AddTriangleFilled(c.At(0.2f, 0.14f), c.At(0.8f, 0.14f), c.At(0.5f, 0.78f), c.Col({0.95f, 0.25f, 0.2f, 1}));
}

void PaintPointerUp(const SpriteCanvas& c) {
    c.dl->AddTriangleFilled(c.At(0.5f, 0.02f), c.At(0.95f, 0.7f), c.At(0.05f, 0.7f), c.Col({1, 1, 1, 1}));
    // The shaft starts at 0.65, inside the head that ends at 0.7, so the two white shapes join
    // without a gap. The outline follows the head alone and is drawn last, so its base line
    // crosses the shaft.
    c.dl->AddRectFilled(c.At(0.35f, 0.65f), c.At(0.65f, 0.98f), c.Col({1, 1, 1, 1}), Shorter(c) * 0.08f);
    c.dl->AddTriangle(c.At(0.5f, 0.02f), c.At(0.95f, 0.7f), c.At(0.05f, 0.7f), c.Col({0.2f, 0.2f, 0.2f, 1}),
                      std::max(1.0f, Shorter(c) * 0.05f));
}

void PaintRing(const SpriteCanvas& c) {
    const float r = Shorter(c) * 0.5f;
    // The stroke is centred on its radius: 0.85 r with a width of 0.22 r covers 0.74 r to 0.96 r
    // and stays inside the rect.
    c.dl->AddCircle(c.centre(), r * 0.85f, c.Col({1, 1, 1, 1}), 48, r * 0.22f);
}

void PaintDot(const SpriteCanvas& c) {
    const float r = Shorter(c) * 0.5f;
    // A dot counts as on unless "off" appears somewhere in its id, so a plain "ui_dot" is lit.
    const bool on = !Has(c.id, "off");
    c.dl->AddCircleFilled(c.centre(), r, c.Col(on ? ImVec4{1, 0.85f, 0.25f, 1} : ImVec4{0.55f, 0.55f, 0.6f, 1}), 24);
    c.dl->AddCircle(c.centre(), r * 0.92f, c.Col({0, 0, 0, 0.35f}), 24, std::max(1.0f, r * 0.15f));
}

void PaintTrackPoint(const SpriteCanvas& c) {
    const float r = Shorter(c) * 0.5f;
    c.dl->AddCircleFilled(c.centre(), r, c.Col({0.35f, 0.3f, 0.45f, 1}), 32);
    c.dl->AddCircleFilled(c.centre(), r * 0.72f, c.Col({0.98f, 0.95f, 0.9f, 1}), 32);
}

void PaintWheel(const SpriteCanvas& c) {
    const float r = Shorter(c) * 0.5f;
    const ImVec2 o = c.centre();
    static const std::array<ImVec4, 4> kSlices{{{0.95f, 0.35f, 0.3f, 1}, {0.98f, 0.8f, 0.25f, 1},
                                            {0.3f, 0.7f, 0.95f, 1}, {0.4f, 0.8f, 0.4f, 1}}};
    // This disc shows as the wheel's rim, because the slices drawn over it stop at 0.9 r.
    c.dl->AddCircleFilled(o, r, c.Col({0.45f, 0.25f, 0.15f, 1}), 64);
    for (int i = 0; i < 8; ++i) {
        // Slice 0 starts at the top and the rest follow clockwise, 45 degrees apiece. With four
        // colours over eight slices, opposite slices match and neighbours differ, including the
        // last and the first.
        const float a0 = -kPi * 0.5f + kPi * 2 * static_cast<float>(i) / 8;
        Pie(*c.dl, o, r * 0.9f, a0, a0 + kPi * 2 / 8, c.Col(kSlices[static_cast<std::size_t>(i % 4)]));
    }
    // Pegs on the rim and the hub.
    for (int i = 0; i < 8; ++i) {
        // The same angles as the slice edges, so the pegs sit on the dividing lines, and 0.95 r is
        // the middle of the rim.
        const float a = -kPi * 0.5f + kPi * 2 * static_cast<float>(i) / 8;
        c.dl->AddCircleFilled({o.x + std::cos(a) * r * 0.95f, o.y + std::sin(a) * r * 0.95f}, r * 0.04f,
                              c.Col({1, 0.95f, 0.8f, 1}));
    }
    // The hub comes after the slices to cover the point where their tips meet.
    c.dl->AddCircleFilled(o, r * 0.14f, c.Col({0.98f, 0.95f, 0.9f, 1}), 32);
    c.dl->AddCircle(o, r * 0.14f, c.Col({0.45f, 0.25f, 0.15f, 1}), 32, std::max(1.0f, r * 0.03f));
}

}  // namespace

// The longest prefix wins in Find, so the order of these lines does not matter: "ui_bg_dim" beats
// "ui_bg" and "ui_wheel_pointer" beats "ui_wheel". Prefixes match from the start of the id, which
// is why "btn" and "ui_btn" are both needed.
void RegisterWidgetSprites(SpriteRegistry& r) {
    r.Register("ui_btn", PaintButton);
    r.Register("btn", PaintButton);
    r.Register("ui_panel", PaintPanel);
    // Longer than the "ui_key" prefix in RegisterItemIcons, so the panel behind the keys is not
    // painted as a key.
    r.Register("ui_key_panel", PaintPanel);
    r.Register("panel", PaintPanel);
    r.Register("ui_tab", PaintTab);
    r.Register("ui_bg_dim", PaintFlat);
    r.Register("ui_bg", PaintBackground);
    r.Register("ui_loading_bg", PaintBackground);
    r.Register("bg", PaintBackground);
    r.Register("ui_bar_frame", PaintBarFrame);
    r.Register("ui_heart_frame", PaintBarFrame);
    r.Register("ui_power_frame", PaintBarFrame);
    r.Register("ui_bar_fill", PaintBarFill);
    r.Register("ui_heart_fill", PaintBarFill);
    r.Register("ui_power_fill", PaintBarFill);
    r.Register("ui_force_bar", PaintForceBar);
    r.Register("ui_force_hand", PaintPointerUp);
    r.Register("ui_wheel_pointer", PaintPointerDown);
    r.Register("ui_wheel", PaintWheel);
    r.Register("ui_ring", PaintRing);
    r.Register("ui_dot", PaintDot);
    r.Register("ui_track_point", PaintTrackPoint);
}

}  // namespace platform
