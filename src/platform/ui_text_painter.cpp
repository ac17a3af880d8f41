/*
 * Lays text out in a rect and hands it to an ImGui draw list line by line. Draw calls Fit, which
 * settles the size: first the widest word against the width, then the wrapped lines against the
 * height. Each trial size goes through Wrap, which rebuilds lines_, so lines_ matches the size Fit
 * returns. The lines point into the caller's text and are good only while it lives.
 */
#include "platform/ui_text_painter.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>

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
    // A value outside the nine falls back to the middle of the rect.
    col = Column::Centre;
    row = Row::Middle;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

// The widest run of non-blank characters, at this size.
float WidestWord(const ImFont* font, float pixels, std::string_view text) {
    float widest = 0;
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        while (p < end && (IsBlank(*p) || *p == '\n')) ++p;
        const char* w = p;
        while (p < end && !IsBlank(*p) && *p != '\n') ++p;
        if (p > w) widest = std::max(widest, font->CalcTextSizeA(pixels, FLT_MAX, 0, w, p).x);
    }
    return widest;
}

void TextPainter::Wrap(const ImFont* font, float pixels, float wrap, std::string_view text) {
    const float scale = pixels / font->FontSize;
    lines_.clear();
    const char* p = text.data();
    const char* const end = text.data() + text.size();
    // p may equal end: a text that ends in a newline gets a last, empty line.
    while (p <= end) {
        const char* paraEnd = p;
        while (paraEnd < end && *paraEnd != '\n') ++paraEnd;
        const char* s = p;
        do {
            const char* brk = wrap > 0 ? font->CalcWordWrapPositionA(scale, s, paraEnd, wrap) : paraEnd;
            // A word wider than the rect (only below the smallest size) stays whole and overflows.
            if (brk < paraEnd && !IsBlank(*brk) && (brk == s || !IsBlank(brk[-1]))) {
                // The break fell inside a word: go back to the word's start, or, when nothing
                // stands before it on the line, run on to its end. With "go REVIVE" cut after
                // "REVI", this line becomes "go" and "REVIVE" starts the next.
                const char* wordStart = brk;
                while (wordStart > s && !IsBlank(wordStart[-1])) --wordStart;
                if (wordStart > s) {
                    brk = wordStart;
                } else {
                    while (brk < paraEnd && !IsBlank(*brk)) ++brk;
                }
            }
            // Each pass must consume at least one character, or the loop would never end.
            if (brk == s && s < paraEnd) ++brk;
            const char* lineEnd = brk;
            while (lineEnd > s && IsBlank(lineEnd[-1])) --lineEnd;
            // Measured without the trailing blanks, so centred and right-aligned lines sit by
            // their visible text.
            lines_.push_back({s, lineEnd, font->CalcTextSizeA(pixels, FLT_MAX, 0, s, lineEnd).x});
            s = brk;
            while (s < paraEnd && IsBlank(*s)) ++s;
        } while (s < paraEnd);
        if (paraEnd == end) break;
        p = paraEnd + 1;
    }
}

float TextPainter::Fit(const ImFont* font, float pixels, float width, float height, std::string_view text) {
    if (width > 0) {
        // At 20 pixels, a word 200 wide in a rect 100 wide gives 20 * 100 / 200 * 0.98 = 9.8.
        const float widest = WidestWord(font, pixels, text);
        // A little under the exact ratio: glyph advances do not scale exactly linearly.
        if (widest > width) pixels = std::max(kMinPixels, pixels * width / widest * 0.98f);
    }
    Wrap(font, pixels, width, text);
    // Too many lines for the rect's height: smaller text holds more words a line.
    for (int i = 0; i < 8 && height > 0 && pixels > kMinPixels; ++i) {
        const float block = pixels * static_cast<float>(lines_.size());
        if (block <= height * 1.05f) break;
        // Line height and line count both fall with the size, hence the square root; one step
        // takes off a quarter at most. Four lines at 20 pixels in a height of 40 give 0.71, raised
        // to 0.75, so 15.
        pixels = std::max(kMinPixels, pixels * std::max(0.75f, std::sqrt(height / block)));
        Wrap(font, pixels, width, text);
    }
    return pixels;
}

void TextPainter::Draw(ImDrawList& dl, const ImFont* font, float pixels, ImVec2 min, ImVec2 max, ImU32 colour,
                       engine::TextAlignment alignment, std::string_view text) {
    if (!font || text.empty() || pixels <= 0.5f) return;
    pixels = Fit(font, pixels, max.x - min.x, max.y - min.y, text);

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
        // An empty line draws nothing but still takes up its height.
        if (l.end > l.begin) dl.AddText(font, pixels, {x, y}, colour, l.begin, l.end);
        y += pixels;
    }
}

}  // namespace platform
