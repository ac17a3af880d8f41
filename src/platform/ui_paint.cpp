/*
 * Does colour arithmetic on float RGBA values and adds a few filled shapes to an ImGui draw list.
 * The colour functions take and return unpacked ImVec4 values, so a painter can chain them and
 * pack the result once through Tinted. The shapes take packed colours and keep no state; what they
 * add later covers what is already in the list.
 */
#include "platform/ui_paint.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/hash.hpp"

namespace platform::ui_paint {

ImVec4 Mul(const ImVec4& a, const ImVec4& b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }

ImU32 Tinted(const ImVec4& base, const ImVec4& tint) { return ImGui::ColorConvertFloat4ToU32(Mul(base, tint)); }

ImVec4 Darker(const ImVec4& c, float amount) {
    const float k = 1.0f - std::clamp(amount, 0.0f, 1.0f);
    return {c.x * k, c.y * k, c.z * k, c.w};
}

ImVec4 Lighter(const ImVec4& c, float amount) {
    const float k = std::clamp(amount, 0.0f, 1.0f);
    return {c.x + (1 - c.x) * k, c.y + (1 - c.y) * k, c.z + (1 - c.z) * k, c.w};
}

ImVec4 WithAlpha(const ImVec4& c, float alpha) { return {c.x, c.y, c.z, alpha}; }

// The hash modulo 360 picks a whole-degree hue: a hash of 725 leaves 5, so the hue is 5/360. Names
// whose hashes agree modulo 360 share a colour.
ImVec4 ColourFromName(std::string_view name, float saturation, float value) {
    const auto h = static_cast<std::uint32_t>(engine::StringToHash(name));
    ImVec4 out{0, 0, 0, 1};
    ImGui::ColorConvertHSVtoRGB(static_cast<float>(h % 360u) / 360.0f, saturation, value, out.x, out.y, out.z);
    return out;
}

void SquareIn(const ImVec2& min, const ImVec2& max, ImVec2& squareMin, float& side) {
    const float w = max.x - min.x, h = max.y - min.y;
    side = std::min(w, h);
    // Half of the spare length goes on either side: a 100 by 60 rect gives side 60, moved 20 right
    // and 0 down.
    squareMin = {min.x + (w - side) * 0.5f, min.y + (h - side) * 0.5f};
}

void Pie(ImDrawList& dl, const ImVec2& centre, float radius, float a0, float a1, ImU32 colour) {
    if (a1 <= a0 || radius <= 0) return;
    // Convex pieces of at most a quarter turn each: ImGui fills only convex polygons.
    const float quarter = std::numbers::pi_v<float> * 0.5f;
    // A sweep of 225 degrees becomes pieces of 90, 90 and 45, the last with about 12 arc segments
    // instead of 24. PathFillConvex empties the path, so the next piece starts again from the
    // centre.
    for (float start = a0; start < a1; start += quarter) {
        const float end = std::min(a1, start + quarter);
        dl.PathLineTo(centre);
        dl.PathArcTo(centre, radius, start, end, std::max(2, static_cast<int>(24 * (end - start) / quarter)));
        dl.PathFillConvex(colour);
    }
}

void VerticalGradient(ImDrawList& dl, const ImVec2& min, const ImVec2& max, ImU32 top, ImU32 bottom) {
    dl.AddRectFilledMultiColor(min, max, top, top, bottom, bottom);
}

void Star(ImDrawList& dl, const ImVec2& centre, float outer, float inner, int points, ImU32 colour) {
    // A star is not convex: fill it as triangles from the centre.
    const float step = std::numbers::pi_v<float> / static_cast<float>(points);
    for (int i = 0; i < points * 2; ++i) {
        // Starts at minus a quarter turn, straight up as y grows downwards. Even steps run from a
        // tip to a notch and odd ones back, so 5 points take 10 triangles of 36 degrees.
        const float a0 = -std::numbers::pi_v<float> * 0.5f + step * static_cast<float>(i);
        const float a1 = a0 + step;
        const float r0 = i % 2 == 0 ? outer : inner;
        const float r1 = i % 2 == 0 ? inner : outer;
        dl.AddTriangleFilled(centre, {centre.x + std::cos(a0) * r0, centre.y + std::sin(a0) * r0},
                             {centre.x + std::cos(a1) * r1, centre.y + std::sin(a1) * r1}, colour);
    }
}

void RimmedRoundRect(ImDrawList& dl, const ImVec2& min, const ImVec2& max, float rounding, ImU32 fill, ImU32 rim,
                     float rimWidth) {
    dl.AddRectFilled(min, max, rim, rounding);
    const ImVec2 in0{min.x + rimWidth, min.y + rimWidth}, in1{max.x - rimWidth, max.y - rimWidth};
    // The rim is the uncovered edge of the larger rect, so a translucent fill lets the rim colour
    // through. Taking rimWidth off the radius keeps both corner arcs concentric. A rect 8 wide
    // with a rim of 4 has no inside left and stays all rim.
    if (in1.x > in0.x && in1.y > in0.y) dl.AddRectFilled(in0, in1, fill, std::max(0.0f, rounding - rimWidth));
}

}  // namespace platform::ui_paint
