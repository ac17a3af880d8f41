#pragma once
// Text in a rect, fitted to it: word-wrapped at spaces only, each line aligned on its own (ImGui's
// wrapping only left-aligns), the block placed by the alignment's vertical part. Where a word is wider
// than the rect, or the wrapped block taller, the text is drawn smaller until it fits: a word is never
// broken across lines ("REVIVE" never shows as "REVI" over "VE"). Keeps its line list between calls, so
// drawing every frame allocates nothing once it has grown.
#include <imgui.h>

#include <string_view>
#include <vector>

#include "engine/ui/draw_item.hpp"

namespace platform {

class TextPainter {
public:
    struct Line {
        const char* begin;
        const char* end;
        float width;
    };
    // Smallest size text is shrunk to; below it a word may overflow its rect instead.
    static constexpr float kMinPixels = 6.0f;

    void Draw(ImDrawList& dl, const ImFont* font, float pixels, ImVec2 min, ImVec2 max, ImU32 colour,
              engine::TextAlignment alignment, std::string_view text);

    // Lays the text out in a box of this size (no larger than `pixels`); returns the size it fits at.
    // lines() then holds the lines, views into `text`.
    float Fit(const ImFont* font, float pixels, float width, float height, std::string_view text);
    const std::vector<Line>& lines() const { return lines_; }

private:
    void Wrap(const ImFont* font, float pixels, float width, std::string_view text);
    std::vector<Line> lines_;
};

}  // namespace platform
