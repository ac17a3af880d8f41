// The saved-data tools of the executable, run as a tester would: listing changes nothing and reports
// damage, changes go through the game's store and wait for a game that runs on the folder.
#include <gtest/gtest.h>

#include "run_command.hpp"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/prefs/folder_lock.hpp"

namespace {

namespace fs = std::filesystem;

using app_test::ReadBytes;
using app_test::RunGame;
using app_test::RunResult;

// Runs the built game as a child process on a temporary data folder and judges it by exit code,
// printed text and the bytes left in the folder. SetUp empties the folder and plays a short
// headless session, so the tools meet files that the game itself wrote. The tests take a Snapshot
// before and after a command and compare the two to show that it wrote nothing. The last test
// holds the folder lock in the test process, so its child processes find the folder taken.
void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
// The saved files of a folder, by name, with their bytes (the lock file says who ran last: left out).
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    // The map sorts by name, so two snapshots compare equal whatever order the directory was read
    // in. A file that appears, vanishes or changes a single byte makes them differ.
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename() != engine::kLockFileName) out[e.path().filename().string()] = ReadBytes(e.path());
    return out;
}
// Gives names and sizes for failure messages only. A change that keeps a file's size prints two
// equal lists, although the snapshots differ.
std::string Names(const std::map<std::string, std::string>& files) {
    std::string names;
    for (const auto& [name, bytes] : files) names += name + " (" + std::to_string(bytes.size()) + " bytes) ";
    return names;
}

class SavedDataToolsTest : public ::testing::Test {
protected:
    // The process id keeps test programs running side by side apart. Tests within one process
    // share the folder one after another, which is why SetUp clears it first.
    fs::path dir = fs::temp_directory_path() / ("vexaroo-tools-" + std::to_string(::getpid()));
    // The leading space lets the option be appended straight to a command.
    std::string Dir() const { return " --data-dir " + dir.string(); }
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        // A short headless session leaves saved preferences and analytics records behind.
        const RunResult run = RunGame("--headless --seed 5 --max-frames 120" + Dir());
        // A fatal failure here makes gtest skip the test body, so no tool is judged on a folder
        // that the session failed to fill.
        ASSERT_EQ(run.code, 0) << run.out;
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(SavedDataToolsTest, ListingCreatesMovesAndChangesNothing) {
    const auto before = Snapshot(dir);
    // Without this check a session that saved nothing would let the comparison below pass on a
    // folder without preferences.
    ASSERT_TRUE(before.count("prefs.sqlite3"));
    const RunResult prefs = RunGame("prefs" + Dir());
    EXPECT_EQ(prefs.code, 0) << prefs.out;
    // Shows that the tool really read the database: an empty listing with exit code 0 would not
    // pass.
    EXPECT_NE(prefs.out.find("DataTypeSkinSKILL0=1"), std::string::npos) << prefs.out;
    const RunResult events = RunGame("events" + Dir());
    EXPECT_EQ(events.code, 0) << events.out;
    const auto after = Snapshot(dir);
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print the raw database bytes on failure.
    EXPECT_TRUE(after == before) << "before: " << Names(before) << "\nafter: " << Names(after);
}

TEST_F(SavedDataToolsTest, ListingADamagedFileSaysSoExitsNonZeroAndLeavesItThere) {
    // `damage` is a plain function pointer, so the lambdas in the table cannot capture anything.
    struct Case {
        const char* name;
        const char* file;
        const char* tool;
        void (*damage)(const fs::path&);
    };
    const Case cases[] = {
        {"prefs garbage", "prefs.sqlite3", "prefs", [](const fs::path& f) { WriteBytes(f, std::string(5000, 'x')); }},
        {"prefs header", "prefs.sqlite3", "prefs",
         [](const fs::path& f) {
             std::string b = ReadBytes(f);
             // Only one byte changes. The file keeps its size and the rest of its content, and the
             // tool must still call it damaged.
             b[18] = 3;
             WriteBytes(f, b);
         }},
        {"events garbage", "analytics.sqlite3", "events",
         [](const fs::path& f) { WriteBytes(f, "not a database at all, but long enough to have a header" + std::string(4000, '?')); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest has already run SetUp once for this test. It is called again so that each case
        // starts from intact files: otherwise the events case would also find the broken
        // preferences of the case before it.
        SetUp();
        c.damage(dir / c.file);
        // Taken after the damage, so the comparison below shows that the tool did not repair, move
        // or delete the broken file.
        const auto before = Snapshot(dir);
        const RunResult r = RunGame(std::string(c.tool) + Dir());
        // Damaged data gives exit code 1; the tests below expect 2 for a command that is refused.
        EXPECT_EQ(r.code, 1) << r.out;
        EXPECT_NE(r.out.find("damaged"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find((dir / c.file).string()), std::string::npos) << r.out;
        const auto after = Snapshot(dir);
        EXPECT_TRUE(after == before) << "before: " << Names(before) << "\nafter: " << Names(after);
    }
}

TEST_F(SavedDataToolsTest, SetAndUnsetWriteThroughTheGamesStoreWithTheKeysTypes) {
    // The shell strips the single quotes, so `note` keeps its space and DataLevel arrives as
    // {"level":9}. `note` and `count` carry their type before the value: count=int:-7 is stored as
    // a whole number and listed as count=-7.
    const RunResult set = RunGame("prefs" + Dir() +
                                  " --set GOLD=500 --set desktop.steeringSensitivity=1.25 --set 'note=text:hi there'"
                                  " --set count=int:-7 --set DataLevel='{\"level\":9}' --unset DataEquipSkinSKILL");
    ASSERT_EQ(set.code, 0) << set.out;
    const RunResult list = RunGame("prefs" + Dir());
    ASSERT_EQ(list.code, 0) << list.out;
    // The newline belongs to the match: without it GOLD=500 would also be found in GOLD=5000.
    for (const char* line : {"GOLD=500\n", "desktop.steeringSensitivity=1.25\n", "note=hi there\n", "count=-7\n",
                             "DataLevel={\"level\":9}\n"})
        EXPECT_NE(list.out.find(line), std::string::npos) << line << " in " << list.out;
    EXPECT_EQ(list.out.find("DataEquipSkinSKILL="), std::string::npos) << list.out;

    // Refused before anything is written: a value that is not of the key's type, a key of no known type,
    // a change without a key.
    const auto before = Snapshot(dir);
    struct Bad {
        const char* args;
        const char* says;
    };
    // The first case puts a valid change before the bad one. GOLD=6 must not be written either, so
    // all changes have to be checked before the first is stored.
    for (const Bad& b : {Bad{" --set GOLD=6 --set KEY=lots", "'KEY' takes a whole number"},
                         Bad{" --set count=float:nan", "'count' takes a number"},
                         Bad{" --set mystery=1", "give the type"},
                         Bad{" --set =1", "--set takes KEY=VALUE"},
                         Bad{" --set", "--set needs a value"}}) {
        const RunResult r = RunGame("prefs" + Dir() + b.args);
        EXPECT_EQ(r.code, 2) << b.args << ": " << r.out;
        EXPECT_NE(r.out.find(b.says), std::string::npos) << b.args << ": " << r.out;
    }
    // One comparison after the loop covers all the refused commands together.
    const auto after = Snapshot(dir);
    EXPECT_TRUE(after == before) << "before: " << Names(before) << "\nafter: " << Names(after);
}

TEST_F(SavedDataToolsTest, WhileTheGameRunsOnTheFolderChangesAndASecondGameAreRefused) {
    // The same kernel lock a running game holds.
    {
        // The lock lives until the end of the inner block, and the commands inside it must find it
        // held. The block has to close before the second half of the test, which expects the same
        // kinds of command to succeed.
        engine::FolderLock running = engine::FolderLock::Acquire(dir.string());
        ASSERT_EQ(running.state(), engine::FolderLock::State::Held);
        const RunResult set = RunGame("prefs" + Dir() + " --set GOLD=1");
        EXPECT_EQ(set.code, 2) << set.out;
        EXPECT_NE(set.out.find("is using the data folder"), std::string::npos) << set.out;
        const RunResult listing = RunGame("notifications" + Dir());  // it marks fired reminders delivered
        EXPECT_EQ(listing.code, 2) << listing.out;
        EXPECT_NE(listing.out.find("is using the data folder"), std::string::npos) << listing.out;
        const RunResult second = RunGame("--headless --max-frames 10" + Dir());
        EXPECT_EQ(second.code, 2) << second.out;
        EXPECT_NE(second.out.find("another copy of the game"), std::string::npos) << second.out;
        // Reading is still fine.
        EXPECT_EQ(RunGame("prefs" + Dir()).code, 0);
    }
    // The same change as above now goes through, so it was the lock that caused the refusal and
    // not the arguments.
    const RunResult set = RunGame("prefs" + Dir() + " --set GOLD=1");
    EXPECT_EQ(set.code, 0) << set.out;
    const RunResult listing = RunGame("notifications" + Dir());
    EXPECT_EQ(listing.code, 0) << listing.out;
    EXPECT_NE(listing.out.find("channel="), std::string::npos) << listing.out;
    EXPECT_EQ(RunGame("--headless --max-frames 10" + Dir()).code, 0);
}

}  // namespace
