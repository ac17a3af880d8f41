#pragma once
// Drawing helpers shared by the sprite painters: colours tinted by an image's colour (sprites are drawn
// in their own palette and multiplied by the image colour, as a white-based sprite texture would be),
// and shapes ImGui's draw list lacks (pies, gradients, stars, thick curves).
#include <imgui.h>

#include <string_view>

namespace platform::ui_paint {

// Multiplies a base colour by a tint (alpha included) and packs it.
ImU32 Tinted(const ImVec4& base, const ImVec4& tint);
ImVec4 Mul(const ImVec4& a, const ImVec4& b);
ImVec4 Darker(const ImVec4& c, float amount);   // amount 0..1 towards black, alpha kept
ImVec4 Lighter(const ImVec4& c, float amount);  // towards white
ImVec4 WithAlpha(const ImVec4& c, float alpha);
// A stable, pleasant colour for a name (unknown skins and pets still get their own look).
ImVec4 ColourFromName(std::string_view name, float saturation = 0.55f, float value = 0.9f);

// The biggest square centred in a rect: icons keep their proportions in any cell.
void SquareIn(const ImVec2& min, const ImVec2& max, ImVec2& squareMin, float& side);

// A filled circular sector from angle a0 to a1 (radians, 0 = right, growing clockwise on screen).
void Pie(ImDrawList& dl, const ImVec2& centre, float radius, float a0, float a1, ImU32 colour);
// Top colour to bottom colour over a rect (corners square: backgrounds fill the screen).
void VerticalGradient(ImDrawList& dl, const ImVec2& min, const ImVec2& max, ImU32 top, ImU32 bottom);
void Star(ImDrawList& dl, const ImVec2& centre, float outer, float inner, int points, ImU32 colour);
// A rounded rect with a darker rim, the shape of every button and panel.
void RimmedRoundRect(ImDrawList& dl, const ImVec2& min, const ImVec2& max, float rounding, ImU32 fill, ImU32 rim,
                     float rimWidth);

}  // namespace platform::ui_paint
