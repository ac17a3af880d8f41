// The executable's command line, run as a user would: exit codes, messages, and the two data tools.
#include <gtest/gtest.h>

#include "run_command.hpp"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using app_test::ReadBytes;
using app_test::RunGame;
using app_test::RunResult;
using app_test::Shell;

class CommandLineTest : public ::testing::Test {
protected:
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("vexaroo-cli-" + std::to_string(::getpid()));
    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(CommandLineTest, BadArgumentsSayWhatIsWrongAndExitTwo) {
    struct Case {
        const char* args;
        const char* says;
    };
    for (const Case& c : {Case{"--frobnicate", "unknown argument '--frobnicate'"},
                          Case{"--seed banana", "--seed takes a whole number"},
                          Case{"--network maybe", "--network takes on, off or system"},
                          Case{"--max-frames", "--max-frames needs a value"},
                          Case{"--screenshot nonsense", "--screenshot takes FRAME:FILE"},
                          // from_chars reads these as numbers.
                          Case{"--autopilot nan", "--autopilot takes a skill from 0 to 1, not 'nan'"},
                          Case{"--ads nan", "--ads takes the advert fill from 0 to 1, not 'nan'"},
                          Case{"--skill -nan", "--skill takes a value from 0 to 1"},
                          Case{"--ads inf", "--ads takes the advert fill from 0 to 1"},
                          // A flag is not the folder a flag before it needed.
                          Case{"--data-dir --headless --max-frames 5", "--data-dir needs a value"},
                          Case{"--content --trace", "--content needs a value"},
                          // A screenshot that could never be saved is found before the first frame.
                          Case{"--headless --screenshot 5:/nonexistent-folder/shot.png",
                               "--screenshot cannot save 5:/nonexistent-folder/shot.png: the folder "
                               "'/nonexistent-folder' does not exist"},
                          Case{"--headless --screenshot 5:/tmp", "--screenshot cannot save 5:/tmp: '/tmp' is a folder"}}) {
        const RunResult r = RunGame(c.args);
        EXPECT_EQ(r.code, 2) << c.args;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << " printed: " << r.out;
    }
    const RunResult help = RunGame("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("--data-dir DIR"), std::string::npos);
}

TEST_F(CommandLineTest, HeadlessRunSavesDataThatThePrefsToolLists) {
    const RunResult run = RunGame("--headless --trace --seed 5 --max-frames 120 --data-dir " + dir.string());
    ASSERT_EQ(run.code, 0) << run.out;
    // One JSON object per line, with the frame and the event.
    EXPECT_NE(run.out.find("\"event\":\"game_state\""), std::string::npos);
    EXPECT_NE(run.out.find("\"state\":\"LOBBY\""), std::string::npos);

    const RunResult prefs = RunGame("prefs --data-dir " + dir.string());
    ASSERT_EQ(prefs.code, 0) << prefs.out;
    EXPECT_NE(prefs.out.find("DataEquipSkinSKILL=0"), std::string::npos) << prefs.out;
    EXPECT_NE(prefs.out.find("DataTypeSkinSKILL0=1"), std::string::npos) << prefs.out;

    const RunResult missing = RunGame("prefs --data-dir " + (dir / "nowhere").string());
    EXPECT_EQ(missing.code, 2);
}

// The plain lines leave out the screen's running commentary; --trace keeps every event. Long enough for
// the autopilot's first coins (the top bar's event).
TEST_F(CommandLineTest, PlainLinesLeaveOutTheScreensCommentaryThatTheTraceKeeps) {
    const std::string args = "--headless --fast-start --seed 3 --max-frames 200 --data-dir ";
    const RunResult plain = RunGame(args + (dir / "plain").string());
    const RunResult json = RunGame("--trace " + args + (dir / "json").string());
    ASSERT_EQ(plain.code, 0) << plain.out;
    ASSERT_EQ(json.code, 0) << json.out;
    for (const std::string event : {"ui_text", "ui_button", "top_bar"}) {
        EXPECT_NE(json.out.find("\"event\":\"" + event + "\""), std::string::npos) << event;
        EXPECT_EQ(plain.out.find(": " + event + " "), std::string::npos) << event;
    }
    for (const std::string event : {"game_state", "screen", "wallet"}) {
        EXPECT_NE(json.out.find("\"event\":\"" + event + "\""), std::string::npos) << event;
        EXPECT_NE(plain.out.find(": " + event + " "), std::string::npos) << event << " printed: " << plain.out;
    }
}

// Headless, the window's libraries stay on disk: the dynamic loader (asked to list what it loads) never
// opens SDL2, OpenGL, FFmpeg or the window module. The module is there beside the game for a window.
TEST_F(CommandLineTest, AHeadlessRunLoadsNoneOfTheWindowOrNetworkLibraries) {
    const RunResult run =
        RunGame("--headless --no-autopilot --max-frames 30 --data-dir " + dir.string(), "LD_DEBUG=files ");
    ASSERT_EQ(run.code, 0) << run.out;
    ASSERT_NE(run.out.find("file=libsqlite3"), std::string::npos) << "the loader's list is missing: " << run.out;
    for (const char* library : {"file=libSDL2", "file=libepoxy", "file=libGL", "libvexaroo_window", "libvexaroo_net",
                                "file=libssl", "file=libcrypto", "file=libcpp-httplib", "file=libavcodec",
                                "file=libavformat", "file=libswscale"})
        EXPECT_EQ(run.out.find(library), std::string::npos) << library;
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(VX_BIN_DIR) / "libvexaroo_window.so"));
}

// A window maps no video decoder (FFmpeg and the libraries it pulls in) until a video is shown: that
// load would cost the first frame more than the whole frame.
TEST_F(CommandLineTest, AWindowMapsNoVideoDecoderBeforeAVideoIsShown) {
    // The GL driver leaves a few allocations of its own at exit: not what this test looks at.
    const RunResult run = RunGame("--max-frames 3 --fast-start --data-dir " + dir.string(),
                                  "LD_DEBUG=files SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "
                                  "ASAN_OPTIONS=detect_leaks=0 ");
    ASSERT_EQ(run.code, 0) << run.out;
    if (run.out.find("no window here") != std::string::npos) GTEST_SKIP() << "no GL context here: " << run.out;
    ASSERT_NE(run.out.find("libvexaroo_window"), std::string::npos) << run.out;
    for (const char* library : {"libvexaroo_video", "file=libavcodec", "file=libavformat", "file=libswscale"})
        EXPECT_EQ(run.out.find(library), std::string::npos) << library;
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(VX_BIN_DIR) / "libvexaroo_video.so"));
}

// The system's network comes from its module, loaded (with the HTTP client) only when asked for.
TEST_F(CommandLineTest, TheSystemNetworkLoadsItsModule) {
    const RunResult run = RunGame("--headless --no-autopilot --network system --max-frames 30 --data-dir " + dir.string(),
                                  "LD_DEBUG=files ");
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_NE(run.out.find("calling init: " + (std::filesystem::path(VX_BIN_DIR) / "libvexaroo_net.so").string()),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("playing offline"), std::string::npos) << run.out;
}

// A short soak: a few seeds and skills played to the end of every level, side by side. `vexaroo sim` says
// how many levels ran past its frame budget and exits non-zero when one did (a level that never ends).
TEST_F(CommandLineTest, ShortSoakEndsEveryLevelAndSimFailsOnALevelThatDoesNot) {
    struct Run {
        const char* args;
        FILE* pipe = nullptr;
        RunResult result;
    } runs[] = {{"--seed 2 --skill 1"}, {"--seed 7 --skill 0.9"}, {"--seed 11 --skill 0.7"}, {"--seed 5 --skill 1"}};
    for (Run& run : runs) {
        const std::string command = std::string(VX_BIN_DIR) + "/vexaroo sim --levels 12 " + run.args + " 2>&1";
        run.pipe = popen(command.c_str(), "r");
        ASSERT_NE(run.pipe, nullptr);
    }
    for (Run& run : runs) {
        std::array<char, 4096> buffer{};
        while (std::fgets(buffer.data(), buffer.size(), run.pipe)) run.result.out += buffer.data();
        const int status = pclose(run.pipe);
        run.result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        EXPECT_EQ(run.result.code, 0) << run.args << ": " << run.result.out;
        EXPECT_NE(run.result.out.find("12 level results"), std::string::npos) << run.args << ": " << run.result.out;
        EXPECT_NE(run.result.out.find("0 levels over the budget"), std::string::npos) << run.args << ": " << run.result.out;
    }
    // No level ends within 300 frames (its lobby alone takes a second): the budget is hit at once.
    const RunResult tight = RunGame("sim --levels 2 --seed 1 --level-frames 300");
    EXPECT_EQ(tight.code, 1) << tight.out;
    EXPECT_NE(tight.out.find("1 level over the budget of 300 frames"), std::string::npos) << tight.out;
    EXPECT_NE(tight.out.find("a level did not end within 300 frames"), std::string::npos) << tight.out;
}

TEST_F(CommandLineTest, BrokenDesignerDataStopsTheGameWithOneMessage) {
    std::filesystem::copy(VX_DATA_DIR, dir / "data", std::filesystem::copy_options::recursive);
    {
        std::ofstream broken(dir / "data" / "levels.json");
        broken << "{ not json";
    }
    const RunResult play = RunGame("--headless --max-frames 5 --content " + (dir / "data").string());
    EXPECT_EQ(play.code, 2);
    EXPECT_NE(play.out.find("levels.json: (file) = unparsable at byte 4: must be valid JSON"), std::string::npos) << play.out;

    const RunResult check = RunGame("validate " + (dir / "data").string());
    EXPECT_EQ(check.code, 2);
    EXPECT_NE(check.out.find("levels.json"), std::string::npos) << check.out;
    EXPECT_EQ(RunGame("validate").code, 0) << "the game's own data is clean";
}

}  // namespace
