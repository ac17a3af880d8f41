// The input-script format: what each line means, what is refused (with its line), and that every raw
// event --record writes reads back as the same event.
#include <gtest/gtest.h>

#include <string>

#include "content/input_script.hpp"

namespace vexaroo {
namespace {

using engine::InputEvent;
using K = ScriptStep::Kind;

TEST(InputScriptTest, EachLineIsOneStep) {
    std::string error;
    const auto script = ParseInputScript(
        "# a comment\n"
        "tap BtnSkin\n"
        "\n"
        "tap 540 960   # a point\n"
        "drag 100 200 300 200 5\n"
        "key escape\n"
        "wait 30\n"
        "wait screen LuckyWheel\n"
        "wait usable LuckyWheel/BtnFreeSpin\n"
        "wait unusable BtnVideoSpin\n"
        "background\n"
        "foreground\n"
        "limit 90\n",
        "s.txt", error);
    ASSERT_TRUE(script) << error;
    struct Want {
        K kind;
        int line;
        const char* name;
        int frames;
    };
    // The frames column holds the last number of a drag, the count of a plain wait and the limit;
    // it is 0 for the other steps, just as name is empty where a step names nothing.
    const Want want[] = {{K::TapPath, 2, "BtnSkin", 0},   {K::TapAt, 4, "", 0},
                         {K::Drag, 5, "", 5},             {K::KeyPress, 6, "", 0},
                         {K::Wait, 7, "", 30},            {K::WaitScreen, 8, "LuckyWheel", 0},
                         {K::WaitUsable, 9, "LuckyWheel/BtnFreeSpin", 0},
                         {K::WaitUnusable, 10, "BtnVideoSpin", 0},
                         {K::Background, 11, "", 0},      {K::Foreground, 12, "", 0},
                         {K::Limit, 13, "", 90}};
    // Must stop the test on a wrong count, because the loop and the checks after it index the
    // steps directly.
    ASSERT_EQ(script->steps.size(), std::size(want));
    for (std::size_t i = 0; i < std::size(want); ++i) {
        const ScriptStep& s = script->steps[i];
        EXPECT_EQ(s.kind, want[i].kind) << i;
        EXPECT_EQ(s.line, want[i].line) << i;
        EXPECT_EQ(s.name, want[i].name) << i;
        EXPECT_EQ(s.frames, want[i].frames) << i;
    }
    EXPECT_EQ(script->steps[1].from.x, 540);
    EXPECT_EQ(script->steps[2].to.x, 300);
    EXPECT_EQ(script->steps[3].event.id, static_cast<int>(engine::KeyCode::Escape));
}

TEST(InputScriptTest, ALineThatIsNoStepIsRefusedWithItsLineNumber) {
    struct Case {
        const char* text;
        const char* says;
    };
    for (const Case& c : {Case{"wait 1\njump high\n", "s.txt:2: unknown step 'jump'"},
                          Case{"wait soon\n", "s.txt:1: 'wait' takes"},
                          Case{"wait 3\n\nwait screen\n", "s.txt:3: 'wait' takes"},
                          Case{"key banana\n", "s.txt:1: unknown key 'banana'"},
                          Case{"tap\n", "s.txt:1: 'tap' takes"},
                          Case{"drag 1 2 3\n", "s.txt:1: 'drag' takes"},
                          Case{"drag 1 2 3 4 0\n", "s.txt:1: 'drag' takes"},
                          Case{"down 0 nan 3\n", "s.txt:1: 'down' takes FINGER X Y"},
                          Case{"move -1 3 4\n", "s.txt:1: 'move' takes a finger number"},
                          Case{"mouse left sideways\n", "s.txt:1: 'mouse' takes"},
                          Case{"limit 0\n", "s.txt:1: 'limit' takes"},
                          Case{"background now\n", "s.txt:1: unknown step 'background'"}}) {
        std::string error;
        EXPECT_FALSE(ParseInputScript(c.text, "s.txt", error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " said: " << error;
    }
    std::string error;
    // A file that cannot be read is reported through the same error string as a bad line.
    EXPECT_FALSE(LoadInputScript("/nonexistent/dir/script.txt", error));
    EXPECT_NE(error.find("cannot read the script"), std::string::npos) << error;
}

TEST(InputScriptTest, RecordedEventsReadBackAsTheSameEvents) {
    // The id is a finger, a key code or a mouse button depending on the kind. The fractions are
    // there to test the printing: one third written with six digits, 0.333333, would read back as
    // a different float, while nine significant digits are enough for any float.
    const InputEvent events[] = {
        {InputEvent::Kind::Down, 0, true, {540.25f, 319.999985f}},
        {InputEvent::Kind::Move, 0, true, {0.1f, 1919.5f}},
        {InputEvent::Kind::Up, 2, false, {12345.678f, -3.5f}},
        {InputEvent::Kind::UpHere, 1, false, {0, 0}},
        {InputEvent::Kind::Cancel, 4, false, {0, 0}},
        {InputEvent::Kind::Key, static_cast<int>(engine::KeyCode::Space), true, {0, 0}},
        {InputEvent::Kind::Key, static_cast<int>(engine::KeyCode::Q), false, {0, 0}},
        {InputEvent::Kind::MouseButton, 2, true, {0, 0}},
        {InputEvent::Kind::MouseMove, 0, false, {1.0f / 3.0f, 2.0f / 3.0f}},
    };
    for (const InputEvent& e : events) {
        const std::string line = FormatScriptEvent(e);
        std::string error;
        const auto back = ParseInputScript(line, "r.txt", error);
        ASSERT_TRUE(back) << line << ": " << error;
        ASSERT_EQ(back->steps.size(), 1u) << line;
        const InputEvent& got = back->steps[0].event;
        // A recorded key comes back as a raw Event holding its own down or up state, unlike the
        // script's "key escape", which becomes a KeyPress step.
        EXPECT_EQ(back->steps[0].kind, K::Event) << line;
        EXPECT_EQ(got.kind, e.kind) << line;
        EXPECT_EQ(got.id, e.id) << line;
        EXPECT_EQ(got.down, e.down) << line;
        // Bit for bit: a replay must steer exactly as the recording did.
        EXPECT_EQ(got.position.x, e.position.x) << line;
        EXPECT_EQ(got.position.y, e.position.y) << line;
    }
}

}  // namespace
}  // namespace vexaroo
