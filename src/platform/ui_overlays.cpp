/*
 * Draws the full-screen advert, the banner strip and the no-network notice straight into an ImGui
 * draw list. Sizes derive from the display passed in, so the layouts follow any resolution, and
 * later shapes cover earlier ones, which makes the order of calls matter. No state is kept here:
 * the countdown is read from the advert it is given, and the close button's place goes back to the
 * caller as a rectangle in model coordinates.
 */
#include "platform/ui_overlays.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "platform/ui_fonts.hpp"
#include "platform/ui_paint.hpp"
#include "platform/ui_text_painter.hpp"
#include "services/ads/banner_strip.hpp"

namespace platform {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

ImU32 Col(float r, float g, float b, float a = 1) { return ImGui::ColorConvertFloat4ToU32({r, g, b, a}); }

}  // namespace

std::optional<engine::Rect> DrawAdvertOverlay(ImDrawList& dl, const UiFonts& fonts, TextPainter& text,
                                              const ScreenMap& map, ImVec2 display, const AdvertOverlay& ad) {
    const float w = display.x, h = display.y;
    // Round shapes, strokes and text scale with the shorter side, so they keep their proportions
    // in portrait and landscape; 1080 by 1920 gives a unit of 1080.
    const float unit = std::min(w, h);
    ui_paint::VerticalGradient(dl, {0, 0}, display, Col(0.28f, 0.12f, 0.45f), Col(0.05f, 0.04f, 0.1f));
    // The advert's "picture": a bright card with a big play mark.
    const ImVec2 c0{w * 0.1f, h * 0.25f}, c1{w * 0.9f, h * 0.62f};
    ui_paint::RimmedRoundRect(dl, c0, c1, unit * 0.05f, Col(0.98f, 0.75f, 0.25f), Col(0.75f, 0.45f, 0.1f),
                              unit * 0.012f);
    const ImVec2 mid{(c0.x + c1.x) * 0.5f, (c0.y + c1.y) * 0.5f};
    const float r = unit * 0.12f;
    dl.AddCircleFilled(mid, r, Col(1, 1, 1, 0.9f), 48);
    // The mark reaches 0.55 r to the right but only 0.35 r to the left, which puts the triangle's
    // centroid within 0.05 r of the disc's middle, so it looks centred.
    dl.AddTriangleFilled({mid.x - r * 0.35f, mid.y - r * 0.5f}, {mid.x + r * 0.55f, mid.y},
                         {mid.x - r * 0.35f, mid.y + r * 0.5f}, Col(0.75f, 0.45f, 0.1f));
    // "AD" tag in the corner of the card.
    const ImVec2 t0{c0.x + unit * 0.03f, c0.y + unit * 0.03f}, t1{t0.x + unit * 0.12f, t0.y + unit * 0.07f};
    dl.AddRectFilled(t0, t1, Col(0.1f, 0.1f, 0.15f, 0.85f), unit * 0.015f);
    const float tagPx = unit * 0.045f;
    text.Draw(dl, fonts.Pick(true, tagPx), tagPx, t0, t1, Col(1, 1, 1), engine::TextAlignment::MiddleCenter, "AD");

    const float titlePx = unit * 0.075f;
    text.Draw(dl, fonts.Pick(true, titlePx), titlePx, {w * 0.06f, h * 0.1f}, {w * 0.94f, h * 0.23f}, Col(1, 1, 1),
              engine::TextAlignment::MiddleCenter, ad.title);
    if (!ad.message.empty()) {
        const float px = unit * 0.05f;
        text.Draw(dl, fonts.Pick(false, px), px, {w * 0.08f, h * 0.65f}, {w * 0.92f, h * 0.78f},
                  Col(0.9f, 0.88f, 0.95f), engine::TextAlignment::UpperCenter, ad.message);
    }

    // Top-right: the countdown while it runs, then the close button in the same place.
    const float br = unit * 0.06f;
    // The centre sits 1.6 radii from both edges, so the touch square of 1.3 radii below still ends
    // 0.3 radii inside the display.
    const ImVec2 bc{w - br * 1.6f, br * 1.6f};
    const bool counting = ad.secondsLeft > 0;
    if (counting) {
        dl.AddCircleFilled(bc, br, Col(0, 0, 0, 0.55f), 40);
        // Guards the division; without a total the number is shown with no ring around it.
        if (ad.totalSeconds > 0) {
            const float share = std::clamp(ad.secondsLeft / ad.totalSeconds, 0.0f, 1.0f);
            // The arc starts at the top and covers the share still left, so its far end retreats
            // towards the top. With 3 of 5 seconds left the share is 0.6, a sweep of 216 degrees.
            dl.PathArcTo(bc, br * 0.85f, -kPi * 0.5f, -kPi * 0.5f + 2 * kPi * share, 40);
            dl.PathStroke(Col(1, 1, 1, 0.9f), 0, br * 0.15f);
        }
        char secs[16];
        // Rounding up means 2.1 seconds reads "3", and "0" does not appear while time remains.
        std::snprintf(secs, sizeof secs, "%d", static_cast<int>(std::ceil(ad.secondsLeft)));
        const float px = br * 1.0f;
        text.Draw(dl, fonts.Pick(true, px), px, {bc.x - br, bc.y - br}, {bc.x + br, bc.y + br}, Col(1, 1, 1),
                  engine::TextAlignment::MiddleCenter, secs);
    }
    // An empty result means there is no close button on this frame, either because time is left or
    // because the advert may not be closed.
    if (counting || !ad.closable) return std::nullopt;
    dl.AddCircleFilled(bc, br, Col(0.95f, 0.95f, 0.97f), 40);
    dl.AddCircle(bc, br, Col(0.2f, 0.2f, 0.25f), 40, std::max(1.0f, br * 0.1f));
    const float x = br * 0.42f;
    dl.AddLine({bc.x - x, bc.y - x}, {bc.x + x, bc.y + x}, Col(0.2f, 0.2f, 0.25f), br * 0.18f);
    dl.AddLine({bc.x - x, bc.y + x}, {bc.x + x, bc.y - x}, Col(0.2f, 0.2f, 0.25f), br * 0.18f);
    // A little more than drawn: small round buttons are hard to hit with a finger.
    const float hit = br * 1.3f;
    return map.ToModel({bc.x - hit, bc.y - hit}, {bc.x + hit, bc.y + hit});
}

// The strip spans the full width along the bottom edge. Its height follows from the width alone,
// and everything inside scales with that height.
void DrawBannerStrip(ImDrawList& dl, const UiFonts& fonts, TextPainter& text, ImVec2 display) {
    const float h = display.x * vexaroo::kBannerHeightPerWidth;
    const ImVec2 a{0, display.y - h}, b{display.x, display.y};
    dl.AddRectFilled(a, b, Col(0.96f, 0.96f, 0.94f));
    dl.AddLine(a, {b.x, a.y}, Col(0.7f, 0.7f, 0.7f), std::max(1.0f, h * 0.03f));
    const float tag = h * 0.38f;
    dl.AddRectFilled({h * 0.15f, a.y + h * 0.12f}, {h * 0.15f + tag * 1.4f, a.y + h * 0.12f + tag}, Col(0.98f, 0.75f, 0.1f),
                     tag * 0.2f);
    text.Draw(dl, fonts.Pick(true, tag * 0.7f), tag * 0.7f, {h * 0.15f, a.y + h * 0.12f},
              {h * 0.15f + tag * 1.4f, a.y + h * 0.12f + tag}, Col(0.2f, 0.2f, 0.2f), engine::TextAlignment::MiddleCenter,
              "AD");
    const float px = h * 0.34f;
    // The caption's box begins at 0.9 h, clear of the tag, which ends at 0.15 h + 0.38 h * 1.4 =
    // 0.682 h.
    text.Draw(dl, fonts.Pick(false, px), px, {h * 0.9f, a.y}, {b.x - h * 0.2f, b.y}, Col(0.3f, 0.3f, 0.32f),
              engine::TextAlignment::MiddleCenter, "Simulated banner advert");
}

// Dims the whole display, then centres a card 0.6 units high on it, with the symbol in its upper
// part and the message below.
void DrawNoNetworkMessage(ImDrawList& dl, const UiFonts& fonts, TextPainter& text, ImVec2 display,
                          const std::string& message) {
    const float w = display.x, h = display.y, unit = std::min(w, h);
    dl.AddRectFilled({0, 0}, display, Col(0, 0, 0, 0.6f));
    const ImVec2 c0{w * 0.12f, h * 0.5f - unit * 0.3f}, c1{w * 0.88f, h * 0.5f + unit * 0.3f};
    ui_paint::RimmedRoundRect(dl, c0, c1, unit * 0.05f, Col(0.98f, 0.97f, 0.95f), Col(0.55f, 0.5f, 0.5f),
                              unit * 0.01f);
    // Signal arcs, struck through.
    const ImVec2 o{w * 0.5f, c0.y + unit * 0.27f};
    // Each arc spans the 90 degrees centred on straight up, at radii of 0.055, 0.11 and 0.165
    // units around the dot.
    for (int i = 1; i <= 3; ++i) {
        dl.PathArcTo(o, unit * 0.055f * static_cast<float>(i), -kPi * 0.75f, -kPi * 0.25f, 20);
        dl.PathStroke(Col(0.55f, 0.55f, 0.6f), 0, unit * 0.025f);
    }
    dl.AddCircleFilled(o, unit * 0.02f, Col(0.55f, 0.55f, 0.6f), 16);
    dl.AddLine({o.x - unit * 0.13f, o.y - unit * 0.2f}, {o.x + unit * 0.13f, o.y + unit * 0.03f}, Col(0.9f, 0.25f, 0.2f),
               unit * 0.025f);
    const float px = unit * 0.07f;
    // The text box hangs from the symbol's centre, not from the card's top, so moving the symbol
    // moves the message's upper limit too.
    text.Draw(dl, fonts.Pick(true, px), px, {c0.x, o.y + unit * 0.05f}, {c1.x, c1.y - unit * 0.02f},
              Col(0.2f, 0.2f, 0.25f), engine::TextAlignment::MiddleCenter, message);
}

}  // namespace platform
