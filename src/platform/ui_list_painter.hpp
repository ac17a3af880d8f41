#pragma once
// Draws a collected UI draw list into an ImGui draw list: images through the sprite registry (Filled
// images clipped to their fill, or as a pie for radial fills), texts with the UI fonts, everything
// mapped from the model's screen to the display.
#include <imgui.h>

#include "engine/ui/ui_model.hpp"
#include "platform/ui_screen_map.hpp"
#include "platform/ui_text_painter.hpp"

namespace platform {

class SpriteRegistry;
class UiFonts;

class UiListPainter {
public:
    UiListPainter(const SpriteRegistry& sprites, const UiFonts& fonts) : sprites_(sprites), fonts_(fonts) {}

    void Paint(ImDrawList& dl, const engine::UiDrawList& list, const ScreenMap& map);
    void PaintItem(ImDrawList& dl, const engine::UiDrawItem& item, const ScreenMap& map);

private:
    void PaintImage(ImDrawList& dl, const engine::UiDrawItem& item, ImVec2 min, ImVec2 max);
    void PaintRadial(ImDrawList& dl, const engine::UiDrawItem& item, ImVec2 min, ImVec2 max);
    void Turn(ImDrawList& dl, const engine::UiDrawItem& item, const ScreenMap& map, int firstVertex);

    const SpriteRegistry& sprites_;
    const UiFonts& fonts_;
    TextPainter text_;
};

}  // namespace platform
