// The game installed under a prefix, as a packager or a user does it: `cmake --install` puts the game,
// its modules, its data, a desktop entry and an icon there, and the installed game plays from any
// folder on its own data, keeping saved data in the player's data home.
#include <gtest/gtest.h>

#include "run_command.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using app_test::ReadBytes;
using app_test::RunGame;
using app_test::RunResult;
using app_test::Shell;

namespace fs = std::filesystem;

TEST(InstallTest, TheInstalledGamePlaysFromAnyFolderOnItsOwnData) {
    const fs::path root = fs::temp_directory_path() / ("vexaroo-install-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path prefix = root / "prefix", elsewhere = root / "elsewhere", home = root / "home";
    fs::create_directories(elsewhere);
    const std::string build = fs::path(VX_BIN_DIR).parent_path().string();
    const RunResult install = Shell("cmake --install " + build + " --prefix " + prefix.string());
    ASSERT_EQ(install.code, 0) << install.out;

    EXPECT_TRUE(fs::exists(prefix / "bin/vexaroo"));
    EXPECT_TRUE(fs::exists(prefix / "share/vexaroo/data/master.json"));
    const std::string entry = ReadBytes(prefix / "share/applications/vexaroo.desktop");
    EXPECT_NE(entry.find("Exec=vexaroo"), std::string::npos) << entry;
    EXPECT_NE(entry.find("Icon=vexaroo"), std::string::npos) << entry;
    const std::string icon = ReadBytes(prefix / "share/icons/hicolor/256x256/apps/vexaroo.png");
    ASSERT_GT(icon.size(), 24u);
    EXPECT_EQ(icon.substr(1, 3), "PNG");

    // From another folder, with no data folder given: the installed data, the player's data home.
    const std::string env = "cd " + elsewhere.string() + " && env -u VEXAROO_DATA_DIR XDG_DATA_HOME=" + home.string() + " ";
    const RunResult validate = Shell(env + (prefix / "bin/vexaroo").string() + " validate");
    EXPECT_EQ(validate.code, 0) << validate.out;
    EXPECT_NE(validate.out.find((prefix / "share/vexaroo/data").string()), std::string::npos)
        << "the installed data, not the source tree's: " << validate.out;
    const RunResult play = Shell(env + (prefix / "bin/vexaroo").string() + " --headless --autopilot 1 --levels 1");
    EXPECT_EQ(play.code, 0) << play.out;
    EXPECT_NE(play.out.find("and 1 level results."), std::string::npos) << play.out;
    EXPECT_TRUE(fs::exists(home / "vexaroo")) << "saved data in the data home";
    EXPECT_TRUE(fs::is_empty(elsewhere)) << "nothing written where it was started";
    fs::remove_all(root);
}

}  // namespace
