/*
 * Paints a round badge with a white glyph for a hero's ability, chosen from the text that follows
 * the sprite prefix. The painter registered with the sprite registry turns that text into an
 * ability through a name table, and the ability then selects both the badge colour and the glyph
 * function. Glyph functions work in fractions of the icon's square, so one set of numbers serves
 * every icon size. Nothing is kept between calls, and a name the table lacks ends up as the
 * runner.
 */
#include "platform/ui_hero_icons.hpp"

#include <array>
#include <cctype>
#include <cmath>
#include <numbers>

#include "platform/ui_paint.hpp"
#include "platform/ui_sprite_registry.hpp"

namespace platform {
namespace {

using namespace ui_paint;

constexpr float kPi = std::numbers::pi_v<float>;

// Lower case, without separators or a trailing variant number: "Spider_Man2" -> "spiderman".
std::string Normalised(std::string_view name) {
    // Separators go first and digits are trimmed only from the end, so digits inside a name stay.
    // The casts to unsigned char matter because isalnum and tolower are undefined for negative
    // char values. A name made only of digits or separators comes out empty.
    std::string out;
    for (char ch : name)
        if (std::isalnum(static_cast<unsigned char>(ch))) out += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    while (!out.empty() && std::isdigit(static_cast<unsigned char>(out.back()))) out.pop_back();
    return out;
}

// One row of the lookup table; several names may lead to the same ability.
struct Named {
    std::string_view name;
    HeroAbility ability;
};

// Keys must be written as Normalised leaves them: lower case, letters and digits only, no digit at
// the end. A key such as "Iron_Man" would never match. The array size is spelled out, so change it
// along with the rows: a row too many fails to compile, and a row too few leaves an empty name
// that would match an empty input.
constexpr std::array<Named, 28> kNames{{
    {"human", HeroAbility::Run},          {"run", HeroAbility::Run},
    {"runner", HeroAbility::Run},         {"superman", HeroAbility::Fly},
    {"ironman", HeroAbility::Fly},        {"doctorstrange", HeroAbility::Fly},
    {"fly", HeroAbility::Fly},            {"flight", HeroAbility::Fly},
    {"aquaman", HeroAbility::Swim},       {"kingshark", HeroAbility::Swim},
    {"swim", HeroAbility::Swim},          {"frozenman", HeroAbility::Freeze},
    {"freeze", HeroAbility::Freeze},      {"ice", HeroAbility::Freeze},
    {"spiderman", HeroAbility::Climb},    {"blackpanther", HeroAbility::Climb},
    {"climb", HeroAbility::Climb},        {"batman", HeroAbility::Rope},
    {"rope", HeroAbility::Rope},          {"hulk", HeroAbility::Punch},
    {"rockman", HeroAbility::Punch},      {"punch", HeroAbility::Punch},
    {"fist", HeroAbility::Punch},         {"thor", HeroAbility::Hammer},
    {"hammer", HeroAbility::Hammer},      {"swimming", HeroAbility::Swim},
    {"climbing", HeroAbility::Climb},     {"freezing", HeroAbility::Freeze},
}};

// Run leaves the switch and shares the orange after it, which also covers a value outside the
// enum.
ImVec4 BadgeColour(HeroAbility a) {
    switch (a) {
        case HeroAbility::Fly: return {0.95f, 0.35f, 0.30f, 1};
        case HeroAbility::Swim: return {0.15f, 0.55f, 0.90f, 1};
        case HeroAbility::Freeze: return {0.45f, 0.80f, 0.95f, 1};
        case HeroAbility::Climb: return {0.75f, 0.15f, 0.25f, 1};
        case HeroAbility::Rope: return {0.25f, 0.25f, 0.32f, 1};
        case HeroAbility::Punch: return {0.35f, 0.70f, 0.25f, 1};
        case HeroAbility::Hammer: return {0.55f, 0.45f, 0.85f, 1};
        case HeroAbility::Run: break;
    }
    return {0.95f, 0.65f, 0.20f, 1};
}

// The drawing surface for one glyph: u and v run from 0 to 1 across the icon's square, with v
// growing downwards, and S scales lengths and stroke widths by the same side. With a side of 200,
// P(0.5, 0.25) lies 100 px right of and 50 px below min.
struct Glyph {
    ImDrawList* dl;
    ImVec2 min;
    float side;
    ImU32 col;
    ImVec2 P(float u, float v) const { return {min.x + side * u, min.y + side * v}; }
    float S(float f) const { return side * f; }
    void Line(float u0, float v0, float u1, float v1, float w) const { dl->AddLine(P(u0, v0), P(u1, v1), col, S(w)); }
};

// The side factor of -1 or 1 mirrors each feather about u = 0.5. The top feather reaches 0.40 out
// at v = 0.30, the third only 0.26 at v = 0.54, which gives the tapering fan.
void Wings(const Glyph& g) {
    // Three feathers each side, fanning out and up from the body.
    for (int side = -1; side <= 1; side += 2) {
        const float s = static_cast<float>(side);
        for (int f = 0; f < 3; ++f) {
            const float lift = 0.12f * static_cast<float>(f);
            const float reach = 0.40f - 0.07f * static_cast<float>(f);
            const ImVec2 root = g.P(0.5f + s * 0.06f, 0.52f + 0.04f * static_cast<float>(f));
            const ImVec2 tipTop = g.P(0.5f + s * reach, 0.3f + lift);
            const ImVec2 tipLow = g.P(0.5f + s * (reach - 0.04f), 0.4f + lift);
            g.dl->AddTriangleFilled(root, tipTop, tipLow, g.col);
        }
    }
    g.dl->AddCircleFilled(g.P(0.5f, 0.5f), g.S(0.08f), g.col, 20);
}

// Each row is 24 segments through 25 points, and the angle runs to 4 pi, so two full waves fit
// between u = 0.16 and 0.84.
void WaveGlyph(const Glyph& g) {
    for (int row = 0; row < 2; ++row) {
        const float v = 0.42f + 0.2f * static_cast<float>(row);
        ImVec2 pts[25];
        for (int i = 0; i <= 24; ++i) {
            const float u = 0.16f + 0.68f * static_cast<float>(i) / 24.0f;
            pts[i] = g.P(u, v + 0.07f * std::sin(static_cast<float>(i) / 24.0f * 4 * kPi));
        }
        g.dl->AddPolyline(pts, 25, g.col, 0, g.S(0.08f));
    }
    // A droplet above the waves.
    g.dl->AddCircleFilled(g.P(0.5f, 0.27f), g.S(0.06f), g.col, 16);
    // The base at v = 0.25 lies inside the circle, whose top is at 0.21, so the two shapes join
    // into one drop without a gap.
    g.dl->AddTriangleFilled(g.P(0.5f, 0.14f), g.P(0.555f, 0.25f), g.P(0.445f, 0.25f), g.col);
}

// Arms stand 60 degrees apart, starting straight up. The sine is negated because v grows
// downwards; the branches leave each arm at 45 degrees to either side, 0.22 out from the centre.
void Snowflake(const Glyph& g) {
    for (int i = 0; i < 6; ++i) {
        const float a = kPi / 2 + kPi * static_cast<float>(i) / 3;
        const float cx = std::cos(a), cy = -std::sin(a);
        g.Line(0.5f, 0.5f, 0.5f + cx * 0.34f, 0.5f + cy * 0.34f, 0.06f);
        // Two small branches on each arm.
        const float bu = 0.5f + cx * 0.22f, bv = 0.5f + cy * 0.22f;
        for (int s = -1; s <= 1; s += 2) {
            const float b = a + static_cast<float>(s) * kPi / 4;
            g.Line(bu, bv, bu + std::cos(b) * 0.11f, bv - std::sin(b) * 0.11f, 0.045f);
        }
    }
    g.dl->AddCircleFilled(g.P(0.5f, 0.5f), g.S(0.06f), g.col, 16);
}

void ClimbHook(const Glyph& g) {
    // A grappling hook: shaft, ring on top, three curved claws below.
    g.Line(0.5f, 0.22f, 0.5f, 0.66f, 0.07f);
    g.dl->AddCircle(g.P(0.5f, 0.18f), g.S(0.06f), g.col, 16, g.S(0.04f));
    // Angles grow clockwise on the screen, so this arc starts at u = 0.5 on the shaft, dips below
    // its centre and rises to the left. The right claw mirrors it and ends on the shaft.
    g.dl->PathArcTo(g.P(0.36f, 0.6f), g.S(0.14f), 0.0f, kPi * 0.85f, 12);
    // PathStroke also clears the path; without it the next arc would be joined to this one by a
    // straight line.
    g.dl->PathStroke(g.col, 0, g.S(0.06f));
    g.dl->PathArcTo(g.P(0.64f, 0.6f), g.S(0.14f), kPi * 0.15f, kPi, 12);
    g.dl->PathStroke(g.col, 0, g.S(0.06f));
    g.Line(0.5f, 0.66f, 0.5f, 0.8f, 0.06f);
    g.dl->AddTriangleFilled(g.P(0.2f, 0.56f), g.P(0.27f, 0.5f), g.P(0.24f, 0.64f), g.col);
    g.dl->AddTriangleFilled(g.P(0.8f, 0.56f), g.P(0.76f, 0.64f), g.P(0.73f, 0.5f), g.col);
}

void RopeCoil(const Glyph& g) {
    // Three loops of a coiled rope with its end hanging down.
    for (int i = 0; i < 3; ++i) {
        const ImVec2 o = g.P(0.5f, 0.3f + 0.08f * static_cast<float>(i));
        const float rx = g.S(0.24f - 0.02f * static_cast<float>(i)), ry = g.S(0.1f);
        ImVec2 pts[24];
        for (int k = 0; k < 24; ++k) {
            const float a = 2 * kPi * static_cast<float>(k) / 24;
            pts[k] = {o.x + std::cos(a) * rx, o.y + std::sin(a) * ry};
        }
        // The closed flag joins the last point to the first, which is why the loop above stops one
        // step short of a full turn.
        g.dl->AddPolyline(pts, 24, g.col, ImDrawFlags_Closed, g.S(0.05f));
    }
    g.Line(0.7f, 0.42f, 0.66f, 0.86f, 0.05f);
    g.dl->AddCircleFilled(g.P(0.66f, 0.86f), g.S(0.05f), g.col, 12);
}

void Fist(const Glyph& g) {
    // Four knuckles over a palm block, and the thumb across it.
    for (int i = 0; i < 4; ++i)
        g.dl->AddRectFilled(g.P(0.26f + 0.12f * static_cast<float>(i), 0.26f),
                            g.P(0.36f + 0.12f * static_cast<float>(i), 0.48f), g.col, g.S(0.05f));
    // Starts at v = 0.42, above the knuckles' lower edge at 0.48, so the fingers merge with the
    // palm and only the 0.02 gaps between their upper parts show.
    g.dl->AddRectFilled(g.P(0.26f, 0.42f), g.P(0.74f, 0.72f), g.col, g.S(0.08f));
    g.dl->AddRectFilled(g.P(0.33f, 0.72f), g.P(0.67f, 0.82f), g.col, g.S(0.03f));
}

void Hammer(const Glyph& g) {
    // The head, wide and square, then a long handle.
    g.dl->AddRectFilled(g.P(0.2f, 0.18f), g.P(0.8f, 0.42f), g.col, g.S(0.04f));
    g.dl->AddRectFilled(g.P(0.44f, 0.42f), g.P(0.56f, 0.84f), g.col, g.S(0.03f));
    g.dl->AddCircleFilled(g.P(0.5f, 0.86f), g.S(0.07f), g.col, 16);
}

// Limbs are separate strokes that meet at shared joints: (0.47, 0.56) is the hip for the torso and
// both thighs, and each knee ends a thigh and starts a shin. Moving a joint means changing every
// line that uses it.
void Runner(const Glyph& g) {
    g.dl->AddCircleFilled(g.P(0.58f, 0.2f), g.S(0.08f), g.col, 20);
    g.Line(0.55f, 0.3f, 0.47f, 0.56f, 0.08f);   // torso, leaning forward
    g.Line(0.53f, 0.36f, 0.72f, 0.46f, 0.055f);  // front arm
    g.Line(0.52f, 0.36f, 0.34f, 0.4f, 0.055f);   // back arm
    g.Line(0.47f, 0.56f, 0.64f, 0.7f, 0.06f);    // front thigh
    g.Line(0.64f, 0.7f, 0.6f, 0.86f, 0.06f);     // front shin
    g.Line(0.47f, 0.56f, 0.36f, 0.72f, 0.06f);   // back thigh
    g.Line(0.36f, 0.72f, 0.22f, 0.74f, 0.06f);   // back shin
}

// Draws back to front: a darker disc, then the badge colour on a smaller one, which leaves a rim
// 0.05 of the side wide, then the glyph in white.
void PaintHero(const SpriteCanvas& c) {
    const HeroAbility a = HeroAbilityOf(c.rest);
    ImVec2 min;
    float side = 0;
    SquareIn(c.min, c.max, min, side);
    const ImVec4 badge = BadgeColour(a);
    const ImVec2 o{min.x + side * 0.5f, min.y + side * 0.5f};
    c.dl->AddCircleFilled(o, side * 0.49f, c.Col(Darker(badge, 0.4f)), 48);
    c.dl->AddCircleFilled(o, side * 0.44f, c.Col(badge), 48);
    const Glyph g{c.dl, min, side, c.Col({1, 1, 1, 1})};
    // There is no default case, so a new ability needs a glyph here as well as a colour and names,
    // or its badge stays blank.
    switch (a) {
        case HeroAbility::Fly: Wings(g); break;
        case HeroAbility::Swim: WaveGlyph(g); break;
        case HeroAbility::Freeze: Snowflake(g); break;
        case HeroAbility::Climb: ClimbHook(g); break;
        case HeroAbility::Rope: RopeCoil(g); break;
        case HeroAbility::Punch: Fist(g); break;
        case HeroAbility::Hammer: Hammer(g); break;
        case HeroAbility::Run: Runner(g); break;
    }
}

}  // namespace

HeroAbility HeroAbilityOf(std::string_view formOrAbility) {
    std::string n = Normalised(formOrAbility);
    // Pickup tags carry a "Hero_" in front of the form ("Hero_Spider_Man1").
    for (int pass = 0; pass < 2; ++pass) {
        // The whole name is tried before any prefix is cut. "Hero_Spider_Man1" becomes
        // "herospiderman", misses, loses its first four letters and matches "spiderman" on the
        // second pass, giving Climb. A bare "Hero_" shrinks to an empty string and falls through
        // to Run.
        for (const Named& e : kNames)
            if (n == e.name) return e.ability;
        if (n.rfind("hero", 0) != 0) break;
        n.erase(0, 4);
    }
    return HeroAbility::Run;
}

// The form name is appended unchanged; letter case and separators are dealt with when the icon is
// painted.
std::string HeroIconId(std::string_view formName) { return std::string(kHeroIconPrefix) + std::string(formName); }

void RegisterHeroIcons(SpriteRegistry& r) {
    // One painter serves both prefixes, since it looks only at the remaining text and not at the
    // prefix that led to it.
    r.Register(std::string(kHeroIconPrefix), PaintHero);
    r.Register("icon_hero_", PaintHero);
}

}  // namespace platform
