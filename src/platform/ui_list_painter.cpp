#include "platform/ui_list_painter.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/object.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "platform/ui_fonts.hpp"
#include "platform/ui_paint.hpp"
#include "platform/ui_sprite_registry.hpp"

namespace platform {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

ImVec4 ToImGui(const engine::Color& c) { return {c.r, c.g, c.b, std::clamp(c.a, 0.0f, 1.0f)}; }

}  // namespace

void UiListPainter::Paint(ImDrawList& dl, const engine::UiDrawList& list, const ScreenMap& map) {
    for (const engine::UiDrawItem& item : list.items) PaintItem(dl, item, map);
}

void UiListPainter::PaintItem(ImDrawList& dl, const engine::UiDrawItem& item, const ScreenMap& map) {
    if (item.color.a <= 0.0f) return;
    ImVec2 min, max;
    map.RectCorners(item.rect, min, max);
    const int firstVertex = dl.VtxBuffer.Size;
    if (item.kind == engine::UiDrawItem::Kind::Text) {
        const float px = item.fontPixels * map.FontScale();
        text_.Draw(dl, fonts_.Pick(item.bold, px), px, min, max, ImGui::ColorConvertFloat4ToU32(ToImGui(item.color)),
                   item.alignment, item.text);
    } else {
        PaintImage(dl, item, min, max);
    }
    Turn(dl, item, map, firstVertex);
}

// The UI model lays rects out unturned; an element turned about z (the lucky wheel's disc) and everything
// on it is drawn turned about that element's centre, by turning the vertices just drawn.
void UiListPainter::Turn(ImDrawList& dl, const engine::UiDrawItem& item, const ScreenMap& map, int firstVertex) {
    if (!item.graphic || firstVertex >= dl.VtxBuffer.Size) return;
    const engine::Transform* turned = nullptr;
    float angle = 0;
    for (const engine::Transform* t = &item.graphic->transform(); t; t = t->parent()) {
        const engine::Quaternion& q = t->localRotation();
        if (std::fabs(q.z) < 1e-6f) continue;
        angle += 2.0f * std::atan2(q.z, q.w);
        if (!turned) turned = t;
    }
    if (!turned) return;
    const auto* rect = turned->gameObject().GetComponent<engine::RectTransform>();
    if (!rect) return;
    ImVec2 min, max;
    map.RectCorners(rect->ComputeRect(), min, max);
    const ImVec2 o{(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f};
    // A positive turn is anticlockwise on the screen, whose y points down.
    const float c = std::cos(angle), s = std::sin(angle);
    for (int i = firstVertex; i < dl.VtxBuffer.Size; ++i) {
        ImVec2& p = dl.VtxBuffer[i].pos;
        const float dx = p.x - o.x, dy = p.y - o.y;
        p = {o.x + dx * c + dy * s, o.y - dx * s + dy * c};
    }
}

void UiListPainter::PaintImage(ImDrawList& dl, const engine::UiDrawItem& item, ImVec2 min, ImVec2 max) {
    const SpriteCanvas canvas{&dl, min, max, ToImGui(item.color), item.sprite, {}};
    const float f = item.imageType == engine::ImageType::Filled ? std::clamp(item.fillAmount, 0.0f, 1.0f) : 1.0f;
    if (f <= 0.0f) return;
    if (f >= 1.0f) {
        sprites_.Paint(canvas);
        return;
    }
    ImVec2 c0 = min, c1 = max;
    switch (item.fillMethod) {
        case engine::FillMethod::Horizontal:
            // Origin 0 grows from the left edge, 1 from the right.
            if (item.fillOrigin == 1)
                c0.x = max.x - (max.x - min.x) * f;
            else
                c1.x = min.x + (max.x - min.x) * f;
            break;
        case engine::FillMethod::Vertical:
            // Origin 0 grows from the bottom edge, 1 from the top.
            if (item.fillOrigin == 1)
                c1.y = min.y + (max.y - min.y) * f;
            else
                c0.y = max.y - (max.y - min.y) * f;
            break;
        case engine::FillMethod::Radial360:
            PaintRadial(dl, item, min, max);
            return;
    }
    dl.PushClipRect(c0, c1, true);
    sprites_.Paint(canvas);
    dl.PopClipRect();
}

void UiListPainter::PaintRadial(ImDrawList& dl, const engine::UiDrawItem& item, ImVec2 min, ImVec2 max) {
    // A draw list cannot mask a shape by an angle, so the filled share is drawn as a pie in the image's
    // colour over the rect (a timer's sweep reads the same either way).
    const float f = std::clamp(item.fillAmount, 0.0f, 1.0f);
    // Origins: 0 bottom, 1 right, 2 top, 3 left. Screen y points down, so growing angles turn clockwise.
    float start = kPi * 0.5f;
    switch (item.fillOrigin) {
        case 1: start = 0; break;
        case 2: start = -kPi * 0.5f; break;
        case 3: start = kPi; break;
        default: break;
    }
    const float sweep = 2 * kPi * f;
    const float a0 = item.fillClockwise ? start : start - sweep;
    const ImVec2 centre{(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f};
    const float radius = std::hypot(max.x - min.x, max.y - min.y) * 0.5f + 1.0f;
    dl.PushClipRect(min, max, true);
    ui_paint::Pie(dl, centre, radius, a0, a0 + sweep, ImGui::ColorConvertFloat4ToU32(ToImGui(item.color)));
    dl.PopClipRect();
}

}  // namespace platform
