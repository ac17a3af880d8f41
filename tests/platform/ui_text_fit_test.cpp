// Text fitted to its box: no word is ever broken across lines, in any screen of the game's UI model
// (every screen and every hidden element shown at once) and in the hard cases of a narrow box.
#include <gtest/gtest.h>

#include <imgui.h>

#include <functional>
#include <string>
#include <string_view>

#include "content/game_host.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_model.hpp"
#include "platform/ui_fonts.hpp"
#include "platform/ui_text_painter.hpp"

namespace {

using platform::TextPainter;

// Only these three characters count as a word's edge; a hyphen or an exclamation mark belongs to
// its word.
bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// Empty when every line starts and ends at a word's edge and the block fits the box; else what is wrong.
std::string CheckFit(TextPainter& painter, const ImFont* font, float pixels, float w, float h, std::string_view text) {
    // Fit returns the size it settled on and leaves the line breaks in painter.lines(), so it must
    // run before the loop. The lines point into `text` itself, which is why they can be compared
    // with its begin and end.
    const float fitted = painter.Fit(font, pixels, w, h, text);
    if (fitted > pixels) return "grew from " + std::to_string(pixels) + " to " + std::to_string(fitted);
    const char* begin = text.data();
    const char* end = begin + text.size();
    for (const TextPainter::Line& l : painter.lines()) {
        // The first line has no character before it, so the position is tested before begin[-1] is
        // read.
        if (l.begin > begin && !Blank(l.begin[-1]))
            return "a line starts inside a word: '" + std::string(l.begin, l.end) + "'";
        // A string_view need not end in a zero, so *l.end is read only when it lies inside the
        // text. Empty lines are let through.
        if (l.end < end && l.end > l.begin && !Blank(*l.end))
            return "a line ends inside a word: '" + std::string(l.begin, l.end) + "'";
        // At kMinPixels a line may stick out of its box, but the two checks above still hold
        // there: overflowing is accepted, breaking a word is not.
        if (fitted > TextPainter::kMinPixels && l.width > w + 1)
            return "'" + std::string(l.begin, l.end) + "' is wider than its box";
    }
    // The height gets 5% and one pixel of slack: in a box 40 high, two lines pass at 21 pixels (42
    // against a limit of 43) and fail at 22.
    if (fitted > TextPainter::kMinPixels && fitted * static_cast<float>(painter.lines().size()) > h * 1.05f + 1)
        return std::to_string(painter.lines().size()) + " lines are taller than the box";
    return {};
}

class TextFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fonts must be in the atlas before Build, which rasterises what has been added. No
        // window or GL context is needed.
        fonts.Load(atlas);
        ASSERT_TRUE(atlas.Build());
    }
    // The atlas owns the ImFont objects that Pick hands out, so it has to live as long as they are
    // used.
    ImFontAtlas atlas;
    platform::UiFonts fonts;
    TextPainter painter;
};

TEST_F(TextFitTest, AWordWiderThanItsBoxShrinksInsteadOfBreaking) {
    struct Case {
        std::string_view text;
        float pixels, w, h;
    };
    for (const Case& c : {Case{"REVIVE", 72, 180, 180}, Case{"Finish!", 60, 120, 70}, Case{"NO, THANKS", 48, 180, 50},
                          Case{"COLLECT 100", 52, 260, 70}, Case{"Please check your connection and try again.", 40, 380, 80},
                          Case{"LEVEL COMPLETE!", 90, 450, 70}, Case{"SENSITIVITY", 48, 100, 40}, Case{"A B C", 30, 400, 40},
                          Case{"", 30, 100, 40}, Case{"two\nlines", 40, 400, 100}}) {
        // Bold and regular glyphs differ in width, so a text that fits in one weight may not fit
        // in the other.
        for (bool bold : {false, true}) {
            const ImFont* font = fonts.Pick(bold, c.pixels);
            EXPECT_EQ(CheckFit(painter, font, c.pixels, c.w, c.h, c.text), "") << c.text;
        }
    }
    // Text that fits keeps its size.
    EXPECT_FLOAT_EQ(painter.Fit(fonts.Pick(true, 40), 40, 600, 100, "PLAY"), 40.0f);
}

TEST_F(TextFitTest, NoWordIsBrokenInAnyScreenOfTheGame) {
    vexaroo::HostOptions options;
    options.memoryPrefs = true;
    std::string error;
    auto host = vexaroo::GameHost::Create(options, error);
    ASSERT_TRUE(host) << error;
    host->Boot();
    host->driver().Frames(30);
    engine::World& world = host->world();
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{360, 640}, std::pair{720, 1280}}) {
        // The size is set before the frame below runs and the list is collected, so rects and font
        // sizes are those of this screen.
        world.input().SetScreenSize(width, height);
        // Every screen, popup and hidden element of every canvas at once.
        std::function<void(engine::Transform&)> showAll = [&](engine::Transform& t) {
            // The parent is switched on before its children, down the whole tree.
            t.gameObject().SetActive(true);
            for (engine::Transform* child : t.children()) showAll(*child);
        };
        for (engine::Canvas* canvas : world.FindObjectsOfType<engine::Canvas>(true)) showAll(canvas->transform());
        host->driver().Frames(1);
        engine::UiDrawList list;
        // Collecting the list draws nothing; the texts are measured from its rects and font sizes
        // alone.
        engine::ui::CollectDrawList(world, list);
        int texts = 0;
        for (const engine::UiDrawItem& item : list.items) {
            if (item.kind != engine::UiDrawItem::Kind::Text || item.text.empty()) continue;
            ++texts;
            const ImFont* font = fonts.Pick(item.bold, item.fontPixels);
            EXPECT_EQ(CheckFit(painter, font, item.fontPixels, item.rect.width, item.rect.height, item.text), "")
                << "'" << item.text << "' at " << width << "x" << height;
        }
        // With an empty list the loop would check nothing and still pass, so a minimum number of
        // texts is demanded.
        EXPECT_GT(texts, 30) << "every screen's texts were looked at";
    }
}

}  // namespace
