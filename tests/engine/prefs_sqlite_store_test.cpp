/*
 * Checks the preference stores through their public calls: values are set, the store goes away,
 * and a second store on the same path must read them back. PrefsFileTest gives each case that uses
 * it a temporary folder, while WriteTable and ExpectTable hold the memory and SQLite stores to one
 * contract with one set of values. The damage cases hand the store a broken file, then follow it
 * to the copy moved aside. Inner braces matter, because they end one store's life before the next
 * opens the file. The last cases cover file naming and the choice of path.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/prefs/file_quarantine.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/prefs/prefs_location.hpp"
#include "engine/prefs/sqlite_pref_store.hpp"

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::SqlitePrefStore;

namespace {

// A file that can't be opened gives an empty string, the same as an empty file, so callers compare
// against known content or check for emptiness.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Each test gets a new folder, so stores, moved-aside copies and leftovers of one test can't be
// seen by another.
class PrefsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X characters in place, so this has to be a writable array and not
        // a pointer to a literal.
        char tmpl[] = "/tmp/vx-prefs-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        file_ = (dir_ / "prefs.sqlite3").string();
        engine::Log::SetEnabled(true);
        // The log is reached through static calls and outlives a test. Without this, records of an
        // earlier test could satisfy or break the Contains checks.
        engine::Log::ClearRecords();
    }
    void TearDown() override {
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Looks only at the top level of dir_, in no fixed order, so tests check the count before they
    // index the result.
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir_))
            if (e.path().filename().string().find(".corrupt-") != std::string::npos) out.push_back(e.path());
        return out;
    }
    fs::path dir_;
    std::string file_;
};

// Values that break naive storage: extremes, NaN (SQLite turns it into NULL), NUL bytes, bad UTF-8, quotes.
const int kInts[] = {0, -1, 42, INT_MIN, INT_MAX};
// 1e-30f would be lost by a fixed-point text format, and 3.4e38f sits just below the largest
// finite float.
const float kFloats[] = {0.0f,
                         -2.5f,
                         1e-30f,
                         3.4e38f,
                         std::numeric_limits<float>::infinity(),
                         std::numeric_limits<float>::quiet_NaN()};
// The explicit length 10 counts the NUL (3 + 1 + 6); without it the string would end at "nul". The
// last entry is over 20000 bytes, far more than one default 4096-byte SQLite page can hold.
const std::string kStrings[] = {
    "",
    "plain",
    std::string("nul\0inside", 10),
    "\xff\xfe not utf-8 \xc3",
    "it's \"quoted\"\nline two\r\n\ttab",
    "{\"runs\":[" + std::string(20000, '7') + "],\"name\":\"O'Neil\\n\"}",
};

// Keys are a type letter plus the index, so i3 holds INT_MIN, f5 holds NaN and s2 holds the string
// with the NUL. No key is written twice.
void WriteTable(engine::IPrefStore& s) {
    for (std::size_t i = 0; i < std::size(kInts); ++i) s.SetInt("i" + std::to_string(i), kInts[i]);
    for (std::size_t i = 0; i < std::size(kFloats); ++i) s.SetFloat("f" + std::to_string(i), kFloats[i]);
    for (std::size_t i = 0; i < std::size(kStrings); ++i) s.SetString("s" + std::to_string(i), kStrings[i]);
}
// The defaults passed here (7, 7.5f and "d") occur nowhere in the tables, so a returned default
// can't be mistaken for a stored value.
void ExpectTable(const engine::IPrefStore& s) {
    for (std::size_t i = 0; i < std::size(kInts); ++i) {
        const std::string k = "i" + std::to_string(i);
        EXPECT_EQ(s.GetInt(k, 7), kInts[i]) << k;
        // Another type's getter sees the default, not a conversion.
        EXPECT_EQ(s.GetFloat(k, 7.5f), 7.5f) << k;
        EXPECT_EQ(s.GetString(k, "d"), "d") << k;
    }
    for (std::size_t i = 0; i < std::size(kFloats); ++i) {
        const std::string k = "f" + std::to_string(i);
        const float v = s.GetFloat(k, 7.5f);
        // NaN is unequal even to itself, so EXPECT_EQ would fail on a correct result. Getting 7.5f
        // here would mean the key was lost on the way through NULL.
        if (std::isnan(kFloats[i]))
            EXPECT_TRUE(std::isnan(v)) << k;
        else
            EXPECT_EQ(v, kFloats[i]) << k;
        EXPECT_EQ(s.GetInt(k, 7), 7) << k;
        EXPECT_EQ(s.GetString(k, "d"), "d") << k;
    }
    for (std::size_t i = 0; i < std::size(kStrings); ++i) {
        const std::string k = "s" + std::to_string(i);
        EXPECT_EQ(s.GetString(k, "d"), kStrings[i]) << k;
        EXPECT_EQ(s.GetInt(k, 7), 7) << k;
        EXPECT_EQ(s.GetFloat(k, 7.5f), 7.5f) << k;
    }
    EXPECT_FALSE(s.HasKey("missing"));
    EXPECT_EQ(s.GetInt("missing", -3), -3);
    EXPECT_EQ(s.GetFloat("missing", 0.25f), 0.25f);
    EXPECT_EQ(s.GetString("missing", "fallback"), "fallback");
}

}  // namespace

TEST(PrefsMemoryStore, KeepsEachTypeAndReadsDefaultsUnderAnotherType) {
    engine::MemoryPrefStore s;
    WriteTable(s);
    ExpectTable(s);
}

TEST_F(PrefsFileTest, KeepsEachTypeAcrossReopen) {
    {
        SqlitePrefStore s(file_);
        ASSERT_TRUE(s.persistent());
        EXPECT_FALSE(s.recoveredFromCorruption());
        WriteTable(s);
        // Checked before closing as well, so a failure tells whether the value was lost in the
        // live store or on reopening.
        ExpectTable(s);
    }
    SqlitePrefStore reopened(file_);
    ASSERT_TRUE(reopened.persistent());
    ExpectTable(reopened);
    EXPECT_FALSE(engine::Log::Contains("prefs", LogLevel::Error));
}

// A key holds one value whatever its type. After SetInt then SetString on "coins", the int getter
// must give its default, and two keys written twice must count as 2, not 4.
TEST_F(PrefsFileTest, RewritingAKeyUnderAnotherTypeReplacesItOnDisk) {
    {
        SqlitePrefStore s(file_);
        s.SetInt("coins", 10);
        s.SetString("coins", "ten");
        s.SetFloat("volume", 0.5f);
        s.SetInt("volume", 1);
    }
    SqlitePrefStore s(file_);
    EXPECT_EQ(s.GetInt("coins", -1), -1);
    EXPECT_EQ(s.GetString("coins"), "ten");
    EXPECT_EQ(s.GetFloat("volume", -1.0f), -1.0f);
    EXPECT_EQ(s.GetInt("volume"), 1);
    EXPECT_EQ(s.size(), 2u);
}

TEST_F(PrefsFileTest, DeletesReachTheFile) {
    {
        SqlitePrefStore s(file_);
        s.SetInt("a", 1);
        s.SetInt("b", 2);
        s.SetString("c", "3");
        s.DeleteKey("b");
        // Deleting an absent key must do no harm: the next block still finds "a" and "c".
        s.DeleteKey("never-set");
        EXPECT_FALSE(s.HasKey("b"));
    }
    {
        SqlitePrefStore s(file_);
        EXPECT_TRUE(s.HasKey("a"));
        EXPECT_FALSE(s.HasKey("b"));
        EXPECT_EQ(s.GetInt("b", -1), -1);
        EXPECT_EQ(s.GetString("c"), "3");
        s.DeleteAll();
        EXPECT_EQ(s.size(), 0u);
        s.SetInt("after", 5);  // the store stays usable after wiping
    }
    SqlitePrefStore s(file_);
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_FALSE(s.HasKey("c"));
    EXPECT_EQ(s.GetInt("after"), 5);
    // A size of 1 shows both halves reached the file: the wipe removed "a" and "c", and the set
    // made after it stayed.
    EXPECT_EQ(s.size(), 1u);
}

// Each set must be on disk when it returns: the child never closes the store, never flushes, never runs
// destructors or atexit handlers.
TEST_F(PrefsFileTest, SetsSurviveAProcessThatDiesWithoutCleanup) {
    // The store is opened after the fork, inside the child, because a SQLite connection must not
    // be carried across fork.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto* s = new SqlitePrefStore(file_);  // leaked on purpose
        // A failed assertion in the child would not reach the parent's result, so the child
        // reports through its exit code: 2 means the store had fallen back to memory.
        if (!s->persistent()) _exit(2);
        s->SetInt("best", 1234);
        s->SetFloat("volume", 0.75f);
        s->SetString("profile", "{\"name\":\"it's me\"}");
        // Overwrites 1234, so the parent also learns that the latest value of a key is the one on
        // disk.
        s->SetInt("best", 1250);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit code has meaning only after a normal exit; a child killed by a signal stops the
    // test here.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    SqlitePrefStore s(file_);
    ASSERT_TRUE(s.persistent());
    EXPECT_FALSE(s.recoveredFromCorruption());
    EXPECT_EQ(s.GetInt("best"), 1250);
    EXPECT_EQ(s.GetFloat("volume"), 0.75f);
    EXPECT_EQ(s.GetString("profile"), "{\"name\":\"it's me\"}");
}

TEST_F(PrefsFileTest, KeysThatLookLikeSqlAreStoredLiterally) {
    // The two NUL keys differ only in their last byte, so code that passes keys as C strings would
    // merge both into "nul". The empty string is a valid key too.
    const std::vector<std::string> keys = {
        "'",
        "\"",
        "''",
        "a'); DROP TABLE prefs; --",
        "x' OR '1'='1",
        "%",
        "_",
        "*",
        "\n",
        "?1",
        std::string("nul\0key", 7),
        std::string("nul\0kez", 7),
        "",
    };
    {
        SqlitePrefStore s(file_);
        // Each value is 100 plus the key's index, so a mix-up shows which keys were confused: "%"
        // at index 5 gets 105.
        for (std::size_t i = 0; i < keys.size(); ++i) s.SetInt(keys[i], static_cast<int>(i) + 100);
        s.DeleteKey("%");  // a LIKE-style match would take "_" and "*" with it
    }
    SqlitePrefStore s(file_);
    ASSERT_TRUE(s.persistent());
    EXPECT_FALSE(s.recoveredFromCorruption());
    // Only "%" was deleted, so 12 of the 13 keys remain. Merged keys or a pattern delete would
    // make this smaller.
    EXPECT_EQ(s.size(), keys.size() - 1);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == "%") {
            EXPECT_FALSE(s.HasKey("%"));
            continue;
        }
        EXPECT_EQ(s.GetInt(keys[i], -1), static_cast<int>(i) + 100) << "key #" << i;
    }
}

namespace {
// Builds the damaged file; returns its bytes as they were before the store saw it.
using Damage = std::string (*)(const std::string& path);

// Starts with plain text where SQLite expects its own header, so the file can't be read as a
// database at all. The cast wraps i * 31 into one byte, which gives a repeatable spread of values.
std::string Garbage(const std::string& path) {
    std::string bytes = "this is not a database\n";
    for (int i = 0; i < 5000; ++i) bytes.push_back(static_cast<char>(i * 31));
    WriteFile(path, bytes);
    return bytes;
}
// A sound SQLite file with a foreign table. SQLite opens it without complaint, so the store has to
// look at the contents to refuse it.
std::string AnotherProgramsDatabase(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE scores(player TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return ReadFile(path);
}
// Builds a real store first and closes it before reading its bytes, then spoils part of the file.
std::string DamagedPages(const std::string& path) {
    {
        SqlitePrefStore s(path);
        for (int i = 0; i < 20; ++i) s.SetInt("k" + std::to_string(i), i);
    }
    std::string bytes = ReadFile(path);
    // With fewer than two 4096-byte pages there is nothing to spoil; the empty result trips the
    // caller's ASSERT_FALSE.
    if (bytes.size() < 8192) return {};
    // Bytes 4096 to 8191 are the second page. The first page with SQLite's header stays intact, so
    // the file still looks like a database until that page is read.
    for (std::size_t i = 4096; i < 8192; ++i) bytes[i] = static_cast<char>(0xA5);  // the table's page
    WriteFile(path, bytes);
    return bytes;
}
struct DamageCase {
    const char* name;
    Damage make;
};
}  // namespace

// Joins the temporary-folder fixture with a parameter, so each kind of damage runs as its own test
// in its own folder.
class PrefsDamagedFileTest : public PrefsFileTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PrefsDamagedFileTest, IsMovedAsideAndAFreshStoreStarts) {
    const std::string oldBytes = GetParam().make(file_);
    ASSERT_FALSE(oldBytes.empty());
    // DamagedPages opens a store of its own while building the file, so records from that step are
    // dropped before the recovery is judged.
    engine::Log::ClearRecords();

    {
        SqlitePrefStore s(file_);
        ASSERT_TRUE(s.recoveredFromCorruption());
        ASSERT_TRUE(s.persistent());
        EXPECT_EQ(s.size(), 0u);
        EXPECT_EQ(s.GetInt("k1", -1), -1);

        const auto aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(aside[0].string(), s.movedAsidePath());
        // rfind with position 0 can match only at the start, which makes this a prefix test: the
        // copy stays beside the original under its full name.
        EXPECT_EQ(aside[0].string().rfind(file_ + ".corrupt-", 0), 0u) << aside[0];
        // The user's old data must survive byte for byte, since the copy is all that is left of
        // it.
        EXPECT_EQ(ReadFile(aside[0]), oldBytes);
        EXPECT_TRUE(engine::Log::Contains(file_, LogLevel::Error));
        EXPECT_TRUE(engine::Log::Contains(s.movedAsidePath(), LogLevel::Error));

        s.SetInt("fresh", 9);
    }
    // The new file is a healthy store: no second recovery, and it kept what was written.
    engine::Log::ClearRecords();
    SqlitePrefStore again(file_);
    EXPECT_FALSE(again.recoveredFromCorruption());
    EXPECT_EQ(again.GetInt("fresh"), 9);
    // Still one copy: the second open moved nothing aside.
    EXPECT_EQ(AsideFiles().size(), 1u);
    EXPECT_FALSE(engine::Log::Contains("prefs", LogLevel::Error));
}

// The lambda turns the case name into the test name, so names have to be unique and plain letters
// or digits.
INSTANTIATE_TEST_SUITE_P(Cases, PrefsDamagedFileTest,
                         ::testing::Values(DamageCase{"Garbage", Garbage},
                                           DamageCase{"AnotherProgramsDatabase", AnotherProgramsDatabase},
                                           DamageCase{"DamagedPages", DamagedPages}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsFileTest, AnUnusableFolderFallsBackToMemoryAndSaysSo) {
    // A regular file where the folder should be: nothing can be created beneath it, even as root.
    WriteFile(dir_ / "blocker", "x");
    const std::string path = (dir_ / "blocker" / "vexaroo" / "prefs.sqlite3").string();
    SqlitePrefStore s(path);
    EXPECT_FALSE(s.persistent());
    EXPECT_FALSE(s.recoveredFromCorruption());
    EXPECT_TRUE(engine::Log::Contains(path, LogLevel::Error));
    // In fallback the setters and getters must keep working, so callers need not check
    // persistent() before use.
    s.SetInt("coins", 3);
    s.SetString("name", "x");
    EXPECT_EQ(s.GetInt("coins"), 3);
    EXPECT_EQ(s.GetString("name"), "x");
    EXPECT_EQ(ReadFile(dir_ / "blocker"), "x");
}

TEST_F(PrefsFileTest, MissingFoldersAreCreated) {
    const std::string path = (dir_ / "a" / "b" / "prefs.sqlite3").string();
    { SqlitePrefStore(path).SetInt("x", 1); }
    // Each store here is a temporary that dies at the end of its statement, so the writer has
    // closed before this one opens the file.
    EXPECT_EQ(SqlitePrefStore(path).GetInt("x"), 1);
}

TEST_F(PrefsFileTest, MovingAsideTwiceInOneSecondKeepsBothCopies) {
    const std::time_t when = 1700000000;
    std::string error;
    WriteFile(file_, "first");
    WriteFile(file_ + "-wal", "first-wal");
    // Both calls get the same time, so the plain names would collide. The second call must pick
    // another name rather than overwrite the first copy.
    const auto a = engine::MoveAside(file_, when, error, {"-wal"});
    WriteFile(file_, "second");
    // This time no "-wal" file exists, and the missing companion must not make the move fail.
    const auto b = engine::MoveAside(file_, when, error, {"-wal"});
    ASSERT_TRUE(a && b) << error;
    EXPECT_NE(*a, *b);
    EXPECT_EQ(ReadFile(*a), "first");
    EXPECT_EQ(ReadFile(*a + "-wal"), "first-wal");
    EXPECT_EQ(ReadFile(*b), "second");
    EXPECT_FALSE(fs::exists(file_));
    EXPECT_FALSE(fs::exists(file_ + "-wal"));
    // The day is checked by value but the time of day only by length: 13 characters up to the
    // dash, then 8 + 1 + 6, makes 28.
    EXPECT_EQ(engine::QuarantineName("/p/x", when).rfind("/p/x.corrupt-20231114-", 0), 0u);
    EXPECT_EQ(engine::QuarantineName("/p/x", when).size(),
              std::string("/p/x.corrupt-YYYYMMDD-HHMMSS").size());
}

// The data folder override is used as it stands, while the XDG and home paths gain a "vexaroo"
// folder. Empty counts as unset, a relative XDG path is skipped, and with nothing set the result
// is relative to the working directory.
TEST(PrefsLocation, FollowsOverrideThenXdgThenHome) {
    struct Case {
        const char* dataDir;
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/scratch", "/xdg", "/home/p", "/scratch/prefs.sqlite3"},
        {"", "/xdg", "/home/p", "/xdg/vexaroo/prefs.sqlite3"},
        {nullptr, "/xdg", "/home/p", "/xdg/vexaroo/prefs.sqlite3"},
        {nullptr, "relative/xdg", "/home/p", "/home/p/.local/share/vexaroo/prefs.sqlite3"},
        {nullptr, "", "/home/p", "/home/p/.local/share/vexaroo/prefs.sqlite3"},
        {nullptr, nullptr, nullptr, "vexaroo/prefs.sqlite3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::PrefsPathFrom(c.dataDir, c.xdg, c.home), c.expected)
            << (c.dataDir ? c.dataDir : "-") << " " << (c.xdg ? c.xdg : "-") << " "
            << (c.home ? c.home : "-");
}

TEST_F(PrefsFileTest, DefaultPathHonoursTheDataDirVariable) {
    const char* old = std::getenv("VEXAROO_DATA_DIR");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    setenv("VEXAROO_DATA_DIR", dir_.c_str(), 1);
    EXPECT_EQ(SqlitePrefStore::DefaultPath(), file_);
    // The environment belongs to the whole process, so it is put back for later tests, and a
    // variable that was unset becomes unset again rather than empty.
    if (old)
        setenv("VEXAROO_DATA_DIR", saved.c_str(), 1);
    else
        unsetenv("VEXAROO_DATA_DIR");
}
