// The durable analytics record: what was recorded is on disk when the call returns, survives reopening,
// keeps odd text verbatim, and a damaged file is moved aside rather than lost.
#include <array>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include "engine/core/log.hpp"
#include "services/analytics_store.hpp"
#include "services_test_support.hpp"

namespace {

namespace fs = std::filesystem;
using services_test::ReadFile;
using services_test::ScratchDir;
using services_test::WriteFile;
using vexaroo::AnalyticsStore;

// Reads through the listing code and the data folder rather than through an open store, so it
// shows what another reader of the file would see. A non-zero result fails the test with the error
// text.
std::string Listing(const std::string& dataDir) {
    std::ostringstream out, err;
    EXPECT_EQ(vexaroo::PrintRecordedEvents(dataDir, out, err), 0) << err.str();
    return out.str();
}

// Files next to the store whose names start with "<name>.corrupt-".
std::vector<fs::path> MovedAside(const fs::path& dir) {
    // The suffix after the prefix is not checked, so callers compare the full path with the
    // store's own movedAsidePath().
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().starts_with(std::string(vexaroo::kAnalyticsFileName) + ".corrupt-"))
            found.push_back(entry.path());
    return found;
}

class AnalyticsStoreTest : public testing::Test {
protected:
    // Records are cleared so that a log check in one test cannot be met by a line from an earlier
    // one; echo is off to keep the test output short.
    AnalyticsStoreTest() {
        engine::Log::SetEnabled(true);
        engine::Log::SetEcho(false);
        engine::Log::ClearRecords();
    }
    // Must stay declared before path, whose initializer calls dir.File().
    ScratchDir dir;
    std::string path = dir.File(vexaroo::kAnalyticsFileName);
};

// Covers three stages on one file: reading while the writer is open, reopening after a normal
// close, and appending to the reopened record.
TEST_F(AnalyticsStoreTest, RecordsReachTheFileOffTheCallerAndSurviveReopening) {
    {
        AnalyticsStore store(path);
        ASSERT_TRUE(store.persistent());
        EXPECT_TRUE(store.RecordEvent("level_win_001", "{}", "2024-05-10T09:00:00", 12));
        // Read by a separate connection while this one is still open: once the writer has had it, it is
        // committed, not held back.
        store.Flush();
        // Without the Flush above, the listing could run before the event had reached the file.
        EXPECT_EQ(Listing(dir.path().string()), "2024-05-10T09:00:00 level_win_001 {}\n");
        EXPECT_TRUE(store.RecordEvent("event_watch_video", R"({"watch_video":"video_reward_revive"})",
                                      "2024-05-10T09:00:05", 340));
        // The same key is set twice on purpose; the reopened store must hold one row with the
        // later value, "4".
        EXPECT_TRUE(store.SetUserProperty("current_level", "3", "2024-05-10T09:00:00"));
        EXPECT_TRUE(store.SetUserProperty("current_level", "4", "2024-05-10T09:01:00"));
    }
    // The block above has closed the first store without a further Flush, so the second event and
    // the properties are here only if closing wrote them out.
    AnalyticsStore reopened(path);
    ASSERT_TRUE(reopened.persistent());
    EXPECT_FALSE(reopened.recoveredFromCorruption());
    const auto events = reopened.Events();
    ASSERT_EQ(events.size(), 2u);
    // The frame number is stored but is not part of the formatted line, so it is checked
    // separately.
    EXPECT_EQ(events[1].frame, 340);
    EXPECT_EQ(vexaroo::FormatEventLine(events[1]),
              R"(2024-05-10T09:00:05 event_watch_video {"watch_video":"video_reward_revive"})");
    const auto properties = reopened.UserProperties();
    ASSERT_EQ(properties.size(), 1u);
    EXPECT_EQ(properties[0].value, "4");

    // New events go after the old ones: the listing below has the two from the first store, then
    // this one.
    reopened.RecordEvent("Monetize_no_reward", "{}", "2024-05-11T08:00:00", 1);
    reopened.Flush();
    EXPECT_EQ(Listing(dir.path().string()),
              "2024-05-10T09:00:00 level_win_001 {}\n"
              "2024-05-10T09:00:05 event_watch_video {\"watch_video\":\"video_reward_revive\"}\n"
              "2024-05-11T08:00:00 Monetize_no_reward {}\n");
}

TEST_F(AnalyticsStoreTest, TextIsStoredVerbatim) {
    // The quote would end an SQL string literal if the name were pasted into the statement, so it
    // comes back intact only when text is kept apart from the SQL.
    const std::string name = "x'); DROP TABLE events; --";
    const std::string params = R"({"q":"it's \"quoted\"","u":"caf\u00e9"})";
    {
        AnalyticsStore store(path);
        store.RecordEvent(name, params, "t", 0);
        // An empty name and empty parameters still make a row; the count of 2 below depends on it.
        store.RecordEvent("", "", "t", 0);
    }
    AnalyticsStore reopened(path);
    const auto events = reopened.Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, name);
    EXPECT_EQ(events[0].params, params);
    EXPECT_EQ(events[1].name, "");
}

TEST_F(AnalyticsStoreTest, DamagedOrForeignFileIsMovedAsideAndAFreshOneStarted) {
    // The first case has no SQLite signature at all. The second has the correct 16-byte signature,
    // its closing zero kept by the explicit length, followed by 100 zero bytes where the rest of
    // the header belongs, so looking at the signature alone would accept it.
    const struct {
        const char* label;
        std::string content;
    } cases[] = {
        {"garbage", std::string(4096, 'x')},
        {"truncated header", std::string("SQLite format 3\0", 16) + std::string(100, '\0')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Both cases share one folder. Leftovers of the previous case would break the check for
        // exactly one moved file, and its database must go before the new content is written.
        for (const auto& old : MovedAside(dir.path())) fs::remove(old);
        fs::remove(path);
        WriteFile(path, c.content);
        {
            AnalyticsStore store(path);
            EXPECT_TRUE(store.persistent());
            EXPECT_TRUE(store.recoveredFromCorruption());
            EXPECT_TRUE(engine::Log::Contains("moved it to", engine::LogLevel::Error));
            const auto aside = MovedAside(dir.path());
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(aside[0].string(), store.movedAsidePath());
            EXPECT_EQ(ReadFile(aside[0].string()), c.content);  // kept as it was, for rescue by hand
            // Recovery has to leave a usable store, not just an empty one, so an event is written
            // at once and looked for after reopening.
            EXPECT_TRUE(store.RecordEvent("after", "{}", "t", 1));
        }
        AnalyticsStore reopened(path);
        // The flag describes one opening: the replacement file is sound, so the second opening
        // reports no recovery.
        EXPECT_FALSE(reopened.recoveredFromCorruption());
        EXPECT_EQ(reopened.Events().size(), 1u);
    }
}

TEST_F(AnalyticsStoreTest, AnotherProgramsDatabaseIsMovedAsideNotMisread) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // This is a sound SQLite file with a table of the expected name but other columns. Neither a
    // damage check nor a look for the table name would tell it apart.
    ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE events(x); INSERT INTO events VALUES(1);", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    // The snapshot is taken after the close, so it holds the finished file and no other connection
    // has the database open.
    const std::string before = ReadFile(path);

    AnalyticsStore store(path);
    EXPECT_TRUE(store.recoveredFromCorruption());
    // The foreign row must not show up as an event; it stays in the moved file, which is compared
    // byte for byte below.
    EXPECT_TRUE(store.Events().empty());
    EXPECT_EQ(ReadFile(store.movedAsidePath()), before);
}

TEST(AnalyticsEventsCommandTest, ListsTheGivenDataFolderAndRejectsUnknownArguments) {
    ScratchDir dir;
    {
        AnalyticsStore store(dir.File(vexaroo::kAnalyticsFileName));
        store.RecordEvent("level_lose_100", "{}", "2024-01-02T03:04:05", 9);
    }
    std::ostringstream out, err;
    // Kept in a named string because the argument array holds only views; a temporary would be
    // gone before the command reads them.
    const std::string where = dir.path().string();
    const std::array<std::string_view, 2> args{"--data-dir", where};
    EXPECT_EQ(vexaroo::RunEventsCommand(args, out, err), 0) << err.str();
    EXPECT_EQ(out.str(), "2024-01-02T03:04:05 level_lose_100 {}\n");

    ScratchDir empty;
    std::ostringstream none;
    const std::string emptyDir = empty.path().string();
    const std::array<std::string_view, 2> emptyArgs{"--data-dir", emptyDir};
    // A folder with no record counts as success with empty output, unlike the unknown argument
    // below, which gives 2.
    EXPECT_EQ(vexaroo::RunEventsCommand(emptyArgs, none, err), 0);
    EXPECT_EQ(none.str(), "");
    // Opening a store would create the database, so a command that only reads must deal with the
    // absent file first.
    EXPECT_FALSE(fs::exists(empty.path() / vexaroo::kAnalyticsFileName)) << "listing created the file";

    const std::array<std::string_view, 1> bad{"--bogus"};
    EXPECT_EQ(vexaroo::RunEventsCommand(bad, out, err), 2);
}

}  // namespace
