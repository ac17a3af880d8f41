#pragma once
// Text in a rect: word-wrapped to the rect's width, each line aligned on its own (ImGui's wrapping
// only left-aligns), the block placed by the alignment's vertical part. Keeps its line list between
// calls, so drawing every frame allocates nothing once it has grown.
#include <imgui.h>

#include <string_view>
#include <vector>

#include "engine/ui/draw_item.hpp"

namespace platform {

class TextPainter {
public:
    void Draw(ImDrawList& dl, const ImFont* font, float pixels, ImVec2 min, ImVec2 max, ImU32 colour,
              engine::TextAlignment alignment, std::string_view text);

private:
    struct Line {
        const char* begin;
        const char* end;
        float width;
    };
    std::vector<Line> lines_;
};

}  // namespace platform
