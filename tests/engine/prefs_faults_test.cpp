// The preference file under faults a player's machine has: a full disk at start-up and during play, a
// damaged header byte, a read-only data folder, and how often a set waits on the disk.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/prefs/sqlite_pref_store.hpp"
#include "sqlite_fault_vfs.hpp"

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::SqlitePrefStore;

namespace {

std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file of the folder with its bytes: what "nothing was moved, created or changed" compares.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out[e.path().filename().string()] = ReadBytes(e.path());
    return out;
}

class PrefsFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/vx-prefs-fault-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        file_ = (dir_ / "prefs.sqlite3").string();
        engine::Log::SetEnabled(true);
        engine::Log::SetEcho(false);
        engine::Log::ClearRecords();
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }
    // A store with a player's progress, closed cleanly.
    void SaveProgress() {
        SqlitePrefStore s(file_);
        ASSERT_TRUE(s.persistent());
        s.SetInt("GOLD", 1250);
        s.SetInt("KEY", 2);
        s.SetString("DataLevel", R"({"level":12,"levelType":0,"displayLevel":12,"isKeyCollected":false})");
        s.SetFloat("volume", 0.5f);
    }
    void ExpectProgress(const SqlitePrefStore& s) {
        EXPECT_EQ(s.GetInt("GOLD"), 1250);
        EXPECT_EQ(s.GetInt("KEY"), 2);
        EXPECT_EQ(s.GetString("DataLevel"), R"({"level":12,"levelType":0,"displayLevel":12,"isKeyCollected":false})");
        EXPECT_EQ(s.GetFloat("volume"), 0.5f);
    }
    bool AnythingMovedAside() const {
        for (const auto& e : fs::directory_iterator(dir_))
            if (e.path().filename().string().find(".corrupt-") != std::string::npos) return true;
        return false;
    }
    fs::path dir_;
    std::string file_;
};

}  // namespace

TEST_F(PrefsFaultTest, AFullDiskAtStartUpLoadsTheGoodFileReadOnlyAndLeavesItAlone) {
    SaveProgress();
    const std::string before = ReadBytes(file_);
    {
        vxtest::FaultVfs vfs;
        vfs.SetDiskFull(true);
        SqlitePrefStore s(file_);
        EXPECT_FALSE(s.recoveredFromCorruption());
        EXPECT_FALSE(s.persistent());
        EXPECT_TRUE(s.readOnly());
        ExpectProgress(s);
        EXPECT_TRUE(engine::Log::Contains("read-only", LogLevel::Error));
        // The session goes on in memory, and says how much is not saved.
        s.SetInt("GOLD", 1350);
        EXPECT_EQ(s.GetInt("GOLD"), 1350);
        EXPECT_EQ(s.unsavedChanges(), 1u);
    }
    EXPECT_FALSE(AnythingMovedAside());
    EXPECT_EQ(ReadBytes(file_), before);
    SqlitePrefStore later(file_);
    EXPECT_TRUE(later.persistent());
    EXPECT_FALSE(later.recoveredFromCorruption());
    ExpectProgress(later);
}

TEST_F(PrefsFaultTest, ADiskThatFillsDuringPlayKeepsTheChangesAndWritesThemOnceSpaceReturns) {
    vxtest::FaultVfs vfs;
    {
        SqlitePrefStore s(file_);
        ASSERT_TRUE(s.persistent());
        s.SetInt("GOLD", 100);
        vfs.SetDiskFull(true);
        s.SetInt("GOLD", 200);
        s.SetString("DataLevel", "{\"level\":3}");
        s.DeleteKey("never-set");
        EXPECT_EQ(s.unsavedChanges(), 3u);
        EXPECT_EQ(s.GetInt("GOLD"), 200);
        EXPECT_TRUE(engine::Log::Contains("could not save", LogLevel::Error));
        vfs.SetDiskFull(false);
        s.SetInt("KEY", 1);  // the next change carries the waiting ones
        EXPECT_EQ(s.unsavedChanges(), 3u);
    }
    SqlitePrefStore reopened(file_);
    EXPECT_EQ(reopened.GetInt("GOLD"), 200);
    EXPECT_EQ(reopened.GetString("DataLevel"), "{\"level\":3}");
    EXPECT_EQ(reopened.GetInt("KEY"), 1);
    EXPECT_FALSE(reopened.recoveredFromCorruption());
}

// The frame sets values; syncing to the platter is the store's thread's business.
TEST_F(PrefsFaultTest, SetsNeverSyncOnTheCallersThreadAndAreSyncedSoonAfter) {
    vxtest::FaultVfs vfs;
    SqlitePrefStore s(file_);
    ASSERT_TRUE(s.persistent());
    const int syncsAtOpen = vfs.ownerSyncs();
    const int allAtOpen = vfs.allSyncs();
    for (int i = 0; i < 20; ++i) s.SetInt("k" + std::to_string(i % 4), i);
    s.Commit([&] {
        s.SetInt("GOLD", 5);
        s.SetInt("KEY", 6);
    });
    EXPECT_EQ(vfs.ownerSyncs(), syncsAtOpen);
    s.Settle();
    EXPECT_GT(vfs.allSyncs(), allAtOpen);  // the store's checkpoint synced the log and the file
    EXPECT_EQ(vfs.ownerSyncs(), syncsAtOpen);
}

namespace {
struct HeaderDamage {
    const char* name;
    std::size_t offset;
    unsigned char value;
};
}  // namespace

class PrefsDamagedHeaderTest : public PrefsFaultTest, public ::testing::WithParamInterface<HeaderDamage> {};

TEST_P(PrefsDamagedHeaderTest, IsRepairedIntoAFreshStoreWithEveryReadableValueAndTheFileKeptAside) {
    SaveProgress();
    std::string bytes = ReadBytes(file_);
    ASSERT_GT(bytes.size(), 100u);
    bytes[GetParam().offset] = static_cast<char>(GetParam().value);
    {
        std::ofstream out(file_, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    {
        SqlitePrefStore s(file_);
        EXPECT_TRUE(s.recoveredFromCorruption());
        EXPECT_TRUE(s.persistent());
        EXPECT_EQ(s.salvagedValues(), 4u);
        ExpectProgress(s);
        EXPECT_EQ(ReadBytes(s.movedAsidePath()), bytes);
        EXPECT_TRUE(engine::Log::Contains("damaged header", LogLevel::Error));
        s.SetInt("GOLD", 1300);
    }
    // Writable again for good: the next launch finds a sound store with the new value.
    engine::Log::ClearRecords();
    SqlitePrefStore again(file_);
    EXPECT_TRUE(again.persistent());
    EXPECT_FALSE(again.recoveredFromCorruption());
    EXPECT_EQ(again.GetInt("GOLD"), 1300);
    EXPECT_EQ(again.GetInt("KEY"), 2);
    EXPECT_FALSE(engine::Log::Contains("prefs", LogLevel::Error));
}

INSTANTIATE_TEST_SUITE_P(Bytes, PrefsDamagedHeaderTest,
                         ::testing::Values(HeaderDamage{"WriteVersionAboveTwo", 18, 3},
                                           HeaderDamage{"WriteVersionFar", 18, 0xF7},
                                           HeaderDamage{"ReadVersionAboveTwo", 19, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {
// Runs `body` where file permissions hold: in a child that gives up root when the tests run as root
// (root writes anywhere). The child's exit code is the number of failed checks.
int AsUnprivileged(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

// A read-only data folder, after a clean close (no log beside the file) and after a killed game (log and
// index left beside it): the saved values load, and nothing in the folder is created or changed.
TEST_F(PrefsFaultTest, AReadOnlyFolderStillLoadsTheSavedValues) {
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "after a killed game" : "after a clean close");
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        if (!killed) {
            SaveProgress();
        } else {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                auto* s = new SqlitePrefStore(file_);  // never closed: the log stays
                s->SetInt("GOLD", 1250);
                s->SetInt("KEY", 2);
                s->SetString("DataLevel", R"({"level":12,"levelType":0,"displayLevel":12,"isKeyCollected":false})");
                s->SetFloat("volume", 0.5f);
                _exit(0);
            }
            waitpid(child, nullptr, 0);
            ASSERT_TRUE(fs::exists(file_ + "-wal"));
        }
        for (const auto& e : fs::directory_iterator(dir_)) fs::permissions(e.path(), fs::perms(0644));
        fs::permissions(dir_, fs::perms(0555));
        const auto before = Snapshot(dir_);
        const int failures = AsUnprivileged([&] {
            SqlitePrefStore s(file_);
            int bad = 0;
            bad += s.GetInt("GOLD") != 1250;
            bad += s.GetInt("KEY") != 2;
            bad += s.GetFloat("volume") != 0.5f;
            bad += s.recoveredFromCorruption();
            bad += !s.readOnly();
            s.SetInt("GOLD", 1);  // lasts for the session
            bad += s.GetInt("GOLD") != 1;
            bad += s.unsavedChanges() != 1;
            return bad;
        });
        EXPECT_EQ(failures, 0);
        EXPECT_EQ(Snapshot(dir_), before);
        fs::permissions(dir_, fs::perms(0755));
    }
}
