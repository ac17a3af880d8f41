#include "platform/ui_text_painter.hpp"

#include <cfloat>

namespace platform {
namespace {

enum class Column { Left, Centre, Right };
enum class Row { Top, Middle, Bottom };

void Split(engine::TextAlignment a, Column& col, Row& row) {
    using A = engine::TextAlignment;
    switch (a) {
        case A::UpperLeft: col = Column::Left; row = Row::Top; return;
        case A::UpperCenter: col = Column::Centre; row = Row::Top; return;
        case A::UpperRight: col = Column::Right; row = Row::Top; return;
        case A::MiddleLeft: col = Column::Left; row = Row::Middle; return;
        case A::MiddleCenter: col = Column::Centre; row = Row::Middle; return;
        case A::MiddleRight: col = Column::Right; row = Row::Middle; return;
        case A::LowerLeft: col = Column::Left; row = Row::Bottom; return;
        case A::LowerCenter: col = Column::Centre; row = Row::Bottom; return;
        case A::LowerRight: col = Column::Right; row = Row::Bottom; return;
    }
    col = Column::Centre;
    row = Row::Middle;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

void TextPainter::Draw(ImDrawList& dl, const ImFont* font, float pixels, ImVec2 min, ImVec2 max, ImU32 colour,
                       engine::TextAlignment alignment, std::string_view text) {
    if (!font || text.empty() || pixels <= 0.5f) return;
    const float wrap = max.x - min.x;
    const float scale = pixels / font->FontSize;
    lines_.clear();
    const char* p = text.data();
    const char* const end = text.data() + text.size();
    while (p <= end) {
        const char* paraEnd = p;
        while (paraEnd < end && *paraEnd != '\n') ++paraEnd;
        const char* s = p;
        do {
            const char* brk = wrap > 0 ? font->CalcWordWrapPositionA(scale, s, paraEnd, wrap) : paraEnd;
            if (brk == s && s < paraEnd) ++brk;  // a word wider than the rect still moves on
            const char* lineEnd = brk;
            while (lineEnd > s && IsBlank(lineEnd[-1])) --lineEnd;
            lines_.push_back({s, lineEnd, font->CalcTextSizeA(pixels, FLT_MAX, 0, s, lineEnd).x});
            s = brk;
            while (s < paraEnd && IsBlank(*s)) ++s;
        } while (s < paraEnd);
        if (paraEnd == end) break;
        p = paraEnd + 1;
    }

    Column col;
    Row row;
    Split(alignment, col, row);
    const float block = pixels * static_cast<float>(lines_.size());
    float y = min.y;
    if (row == Row::Middle) y = (min.y + max.y - block) * 0.5f;
    if (row == Row::Bottom) y = max.y - block;
    for (const Line& l : lines_) {
        float x = min.x;
        if (col == Column::Centre) x = (min.x + max.x - l.width) * 0.5f;
        if (col == Column::Right) x = max.x - l.width;
        if (l.end > l.begin) dl.AddText(font, pixels, {x, y}, colour, l.begin, l.end);
        y += pixels;
    }
}

}  // namespace platform
