// Launching the game as a user does: scripts/play where there is no display falls back to the headless
// autopilot with plain lines and exits cleanly, `scripts/play -- --help` lists the options, a piped
// --trace delivers each event as it happens, and the display check decides when a window is tried.
#include <gtest/gtest.h>

#include "run_command.hpp"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "../../apps/vexaroo/display_check.hpp"

namespace {

using app_test::ReadBytes;
using app_test::RunGame;
using app_test::RunResult;
using app_test::Shell;

const std::string kSourceDir = std::filesystem::path(VX_DATA_DIR).parent_path().string();
const std::string kBuildDir = std::filesystem::path(VX_BIN_DIR).parent_path().string();

// scripts/play on the tree these tests were built in, with no display of any kind.
std::string PlayWithoutDisplay(const std::string& args) {
    return "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER JOBS=2 VEXAROO_BUILD=" + kBuildDir + " " +
           kSourceDir + "/scripts/play " + args;
}

class LaunchTest : public ::testing::Test {
protected:
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("vexaroo-launch-" + std::to_string(::getpid()));
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(LaunchTest, PlayWithoutADisplayRunsTheHeadlessAutopilotAndExitsCleanly) {
    const RunResult r = Shell(PlayWithoutDisplay("-- --levels 1 --seed 3 --data-dir " + dir.string()));
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("controls: "), std::string::npos) << "the controls, in one line, before the game";
    EXPECT_NE(r.out.find("no DISPLAY or WAYLAND_DISPLAY, so the autopilot plays headless"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find(": game_state state=IN_GAME"), std::string::npos) << "plain lines of what happens";
    EXPECT_NE(r.out.find(" and 1 level results."), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("ALSA"), std::string::npos) << "no sound library noise";
    EXPECT_EQ(r.out.find("\n{\""), std::string::npos) << "plain lines, not JSON objects";

    const RunResult help = Shell(PlayWithoutDisplay("-- --help"));
    EXPECT_EQ(help.code, 0) << help.out;
    EXPECT_NE(help.out.find("--screenshot FRAME:FILE"), std::string::npos) << help.out;
}

// The lobby without the autopilot traces a few events and then nothing for a long time: with block
// buffering none of them would reach a pipe before the game ends.
TEST_F(LaunchTest, APipedTraceDeliversEachLineAsItHappens) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        const std::string dataDir = dir.string();
        ::execl((std::string(VX_BIN_DIR) + "/vexaroo").c_str(), "vexaroo", "--headless", "--trace", "--no-autopilot",
                "--max-frames", "1000000000", "--data-dir", dataDir.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    std::string got;
    pollfd p{fds[0], POLLIN, 0};
    // Generous: a sanitized build on a loaded machine starts slowly. The game itself runs far longer.
    while (got.find("\"state\":\"LOBBY\"") == std::string::npos && ::poll(&p, 1, 60000) > 0) {
        char buffer[4096];
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        got.append(buffer, static_cast<std::size_t>(n));
    }
    int status = 0;
    EXPECT_EQ(::waitpid(pid, &status, WNOHANG), 0) << "the game still runs while its lines arrive";
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    ::close(fds[0]);
    EXPECT_NE(got.find("\"state\":\"LOBBY\""), std::string::npos) << got;
}

TEST(DisplayCheckTest, AWindowIsTriedOnlyWithARealDisplayOrADriverAskedForByName) {
    using vexaroo::app::DisplayEnvironment;
    struct Case {
        DisplayEnvironment env;
        bool window;
    };
    const Case cases[] = {
        {{":0", nullptr, nullptr}, true},
        {{nullptr, "wayland-0", nullptr}, true},
        {{nullptr, nullptr, nullptr}, false},
        {{"", "", nullptr}, false},
        {{nullptr, nullptr, ""}, false},
        {{nullptr, nullptr, "offscreen"}, true},  // pictures and tests
        {{":0", nullptr, "dummy"}, false},        // draws nowhere even with a display
        {{nullptr, nullptr, "kmsdrm"}, true},     // a console driver, asked for
    };
    for (const Case& c : cases) {
        const std::string why = vexaroo::app::WhyNoDisplay(c.env);
        EXPECT_EQ(why.empty(), c.window) << (c.env.display ? c.env.display : "-") << " "
                                         << (c.env.videoDriver ? c.env.videoDriver : "-") << ": " << why;
    }
}

}  // namespace
