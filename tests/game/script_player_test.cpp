// Input scripts played by the host through the real input path, and what a tester reads from the trace
// while they play: screen texts, usable buttons, the top bar, opened addresses, the foreground.
#include <gtest/gtest.h>

#include <string>

#include "content/input_script.hpp"
#include "content/script_player.hpp"
#include "economy/profile.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "foundation/date_time.hpp"
#include "game_host_fixture.hpp"

namespace vexaroo {
namespace {

// Drives a running game host with short text scripts and judges the outcome mostly from the events
// the trace collected. A host has to be started first, through Boot when the test needs the lobby;
// Play then parses a script, hands it to the host's script player and steps frames until that
// player finishes or fails. The lookup helpers scan the trace gathered so far, so they are called
// after the frames that should have produced the events.
class ScriptPlayerTest : public testing_support::GameHostTest {
protected:
    void Boot(HostOptions options = {}) {
        Start(std::move(options));
        ASSERT_TRUE(FramesUntil([&] { return InLobby(); }));
    }
    // Plays a script to its end (or its failure) within maxFrames.
    void Play(const std::string& text, int maxFrames = 2000) {
        std::string error;
        auto script = ParseInputScript(text, "test.txt", error);
        ASSERT_TRUE(script) << error;
        host->script().Play(std::move(*script));
        // Returns without judging the result, so tests of failing scripts can use it too; the
        // caller checks failed(). If maxFrames runs out first, the script is neither finished nor
        // failed.
        FramesUntil([&] { return host->script().finished() || host->script().failed(); }, maxFrames);
    }
    // The last ui_text of an element (by the end of its path), or "(none)".
    std::string LastText(const std::string& screen, const std::string& path) const {
        std::string out = "(none)";
        // Each match overwrites the one before, so the newest text wins, and "(none)" tells a
        // missing event from an empty text.
        for (const auto& e : Events("ui_text"))
            if (e.value("screen", "") == screen && e.value("path", "") == path) out = e.value("text", "");
        return out;
    }
    int ButtonEvents(const std::string& screen, const std::string& path, bool usable) const {
        int n = 0;
        // The default is the opposite of what is asked for, so an event without the field is not
        // counted.
        for (const auto& e : Events("ui_button"))
            n += e.value("screen", "") == screen && e.value("path", "") == path && e.value("usable", !usable) == usable;
        return n;
    }
};

// Listens for the application's foreground changes.
struct PauseEars : engine::Component {
    std::vector<bool> heard;
    void OnApplicationPause(bool paused) override { heard.push_back(paused); }
};

TEST_F(ScriptPlayerTest, TapsByNameOpenAndCloseScreensAndTheTraceTellsTheirTextsAndButtons) {
    Boot();
    EXPECT_EQ(LastText("UiMainLobby", "TxtCurentLevel"), "LEVEL 1");
    EXPECT_EQ(ButtonEvents("UiMainLobby", "BtnSkin", true), 1);
    Play("tap BtnSetting\n"
         "wait screen UISetting\n"
         "tap UISetting/Panel/BtnMusic\n"
         "wait 2\n"
         "tap BtnRateUs\n"
         "wait 2\n"
         "tap Panel/BtnClose\n"
         "wait 2\n");
    ASSERT_FALSE(host->script().failed()) << host->script().error();
    EXPECT_EQ(LastText("UISetting", "Panel/BtnMusic/Text"), "OFF");
    const auto opened = Events("open_address");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].value("address", ""), "market://details?id=com.talvo.vexaroo");
    EXPECT_TRUE(opened[0].value("opened", false));
}

TEST_F(ScriptPlayerTest, ATopBarRedrawTellsWhatChanged) {
    Boot();
    gm().profile().AddGold(250, "test");
    gm().profile().AddKey(1, "test");
    Frames(30);
    const auto top = Events("top_bar");
    // Two changes made before any frame ran still give two events, in the order of the calls; the
    // size is asserted first because both are indexed below.
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].value("changed", ""), "coin");
    EXPECT_EQ(top[0].value("gold", 0), 250);
    EXPECT_EQ(top[1].value("changed", ""), "key");
    EXPECT_EQ(top[1].value("keys", 0), 1);
    EXPECT_EQ(LastText("UiTop", "TxtGold"), "250");
}

TEST_F(ScriptPlayerTest, AStepThatCannotBeDoneFailsNamingItsLine) {
    Boot();
    struct Case {
        const char* script;
        const char* says;
    };
    // The limit of 20 frames is below the 100 given to Play, so a step runs into its own limit
    // before Play gives up. The cases share one host, so each new script must replace the failure
    // of the last.
    for (const Case& c : {Case{"limit 20\nwait 1\ntap NoSuchButton\n", "test.txt:3: 'tap NoSuchButton': there is no element"},
                          // The wheel's close button exists, but the wheel is not shown.
                          Case{"limit 20\ntap LuckyWheel/BtnClose\n", "test.txt:2: 'tap LuckyWheel/BtnClose': LuckyWheel/BtnClose was not shown and clickable within 20 frames"},
                          Case{"limit 20\nwait screen UiWin\n", "test.txt:2: 'wait screen UiWin': the screen UiWin was not shown within 20 frames"},
                          Case{"limit 20\nwait unusable BtnSkin\n", "BtnSkin did not become unusable"},
                          Case{"limit 20\nwait usable LuckyWheel/BtnFreeSpin\n", "did not become usable"}}) {
        Play(c.script, 100);
        EXPECT_TRUE(host->script().failed()) << c.script;
        EXPECT_NE(host->script().error().find(c.says), std::string::npos) << host->script().error();
    }
    EXPECT_FALSE(Events("script_failed").empty());
}

TEST_F(ScriptPlayerTest, BackgroundAndForegroundReachEveryComponentAndTheTrace) {
    Boot();
    auto& ears = host->world().CreateObject("Ears").AddComponent<PauseEars>();
    Play("background\nwait 5\nforeground\nforeground\n");
    // The second "foreground" changes nothing, so the component hears one pause and one resume.
    EXPECT_EQ(ears.heard, (std::vector<bool>{true, false}));
    const auto app = Events("application");
    ASSERT_EQ(app.size(), 3u);
    // The defaults are the opposite of the expected values, so a missing field fails the check.
    EXPECT_FALSE(app[0].value("foreground", true));
    EXPECT_TRUE(app[1].value("foreground", false));
}

TEST_F(ScriptPlayerTest, TheClockGivenAtStartRunsWithTheFrames) {
    const auto start = *ParseDateTime("01/31/2026 23:59:30");
    HostOptions options;
    options.nowSerialSeconds = ToSerialSeconds(start);
    // Boot is not used here: its frames on the way to the lobby would move the clock before the
    // next check.
    Start(options);
    EXPECT_EQ(Now(), start);
    // At 60 frames a second this is 45 seconds: 23:59:30 becomes 00:00:15, crossing midnight and
    // the end of January.
    Frames(60 * 45);
    EXPECT_EQ(FormatDateTime(Now()), "02/01/2026 00:00:15");
    host.reset();
    EXPECT_GT(Now().year, 2000);  // the system clock again
    // The year alone would also hold for the given clock of 2026, so this rules out that clock
    // having merely stopped where the frames left it.
    EXPECT_NE(Now(), AddSeconds(start, 45));
}

}  // namespace
}  // namespace vexaroo
