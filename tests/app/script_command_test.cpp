// --record, --script and --now run as a tester would run them: a recorded autopilot session replays
// to the same trace (the same seed and clock: notification times are wall-clock times), and a script that cannot go on ends the game with exit code 2 and its line.
#include <gtest/gtest.h>

#include "run_command.hpp"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using app_test::ReadBytes;
using app_test::RunGame;
using app_test::RunResult;
using app_test::Shell;

// The trace without the autopilot's own events.
std::string WithoutAutopilot(const std::string& trace) {
    // Works line by line and matches the start of the event name, so each event beginning with
    // autopilot_ goes. The newline that getline removes is put back, which keeps the result
    // comparable byte for byte.
    std::istringstream in(trace);
    std::string line, out;
    while (std::getline(in, line))
        if (line.find("\"event\":\"autopilot_") == std::string::npos) out += line + "\n";
    return out;
}

// Offers two empty data folders, so that a replay can start without saved data just as the
// recording did.
class ScriptCommandTest : public ::testing::Test {
protected:
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vexaroo-script-" + std::to_string(::getpid()));
    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "a");
        std::filesystem::create_directories(dir / "b");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Write(const std::string& name, const std::string& text) {
        const auto path = dir / name;
        // The unnamed stream closes at the end of this statement, so the file is complete before a
        // game is started on it.
        std::ofstream(path) << text;
        return path.string();
    }
};

TEST_F(ScriptCommandTest, ARecordedAutopilotSessionReplaysToTheSameTrace) {
    const std::string rec = (dir / "rec.txt").string();
    const RunResult played =
        RunGame("--headless --trace --seed 7 --now 2026-03-01T10:00:00 --levels 3 --data-dir " + (dir / "a").string() + " --record " + rec);
    ASSERT_EQ(played.code, 0) << played.out.substr(0, 2000);
    // Runs in folder b: in a it would start from the progress that the recorded session saved, and
    // the traces would part.
    const RunResult replayed =
        RunGame("--headless --trace --seed 7 --now 2026-03-01T10:00:00 --no-autopilot --data-dir " + (dir / "b").string() + " --script " + rec);
    ASSERT_EQ(replayed.code, 0) << replayed.out.substr(0, 2000);
    // Three levels: the race, the win or lose screens and the way back are all in it.
    EXPECT_NE(played.out.find("\"event\":\"level_end\""), std::string::npos);
    // Proves that the autopilot did play the first run; the next check proves that the script
    // alone drove the second.
    EXPECT_NE(played.out.find("\"event\":\"autopilot_pick\""), std::string::npos);
    EXPECT_EQ(replayed.out.find("\"event\":\"autopilot_"), std::string::npos);
    // Compares everything printed, stderr included, so one extra warning in either run fails the
    // test.
    EXPECT_EQ(WithoutAutopilot(played.out), replayed.out);
}

TEST_F(ScriptCommandTest, AScriptThatCannotGoOnExitsTwoNamingTheLine) {
    struct Case {
        std::string script;
        std::string says;
    };
    for (const Case& c : {Case{"wait 5\nhop 1\n", "bad.txt:2: unknown step 'hop'"},
                          Case{"tap BtnSkin\nwait screen ShopCharacter\nlimit 30\ntap BtnNowhere\n",
                               "bad.txt:4: 'tap BtnNowhere': there is no element BtnNowhere"}}) {
        const std::string file = Write("bad.txt", c.script);
        const RunResult r = RunGame("--headless --no-autopilot --data-dir " + (dir / "a").string() + " --script " + file);
        EXPECT_EQ(r.code, 2) << c.script;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    }
    // Nothing writes none.txt, so the path is valid but there is no file to read.
    const RunResult missing = RunGame("--headless --data-dir " + (dir / "a").string() + " --script " + (dir / "none.txt").string());
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.out.find("cannot read the script"), std::string::npos) << missing.out;
    const RunResult badNow = RunGame("--headless --data-dir " + (dir / "a").string() + " --now yesterday");
    EXPECT_EQ(badNow.code, 2);
    EXPECT_NE(badNow.out.find("--now takes a date and time"), std::string::npos) << badNow.out;
    // Only the text is checked here, not the exit code.
    const RunResult help = RunGame("--help");
    for (const char* word : {"--script FILE", "--record FILE", "--now TIME", "wait usable PATH", "background",
                             "remote_config.url"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
}

}  // namespace
