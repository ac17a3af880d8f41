#pragma once
// The durable record of every analytics event and user property, in one SQLite file of the data folder.
//
// Every record is its own autocommit transaction in WAL mode with synchronous=FULL: when a call returns
// the record is on disk and survives the process being killed. Statements are prepared once and take
// their values as bound parameters. A file that is not a database, fails its integrity check or has
// another layout is moved aside ("<name>.corrupt-YYYYMMDD-HHMMSS", never deleted) and a fresh one is
// started; when no file can be used, records are kept in memory for the session and the log says so.
// Main-thread only.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vexaroo {

inline constexpr const char* kAnalyticsFileName = "analytics.sqlite3";

struct AnalyticsEventRecord {
    std::string time;  // local "yyyy-MM-ddTHH:mm:ss"
    std::int64_t frame = 0;
    std::string name;
    std::string params;  // JSON object text
};

struct UserPropertyRecord {
    std::string key;
    std::string value;
    std::string time;
};

class AnalyticsStore {
public:
    // Opens or creates the file, creating missing parent folders. Never throws: problems are logged.
    explicit AnalyticsStore(std::string path);
    ~AnalyticsStore();
    AnalyticsStore(const AnalyticsStore&) = delete;
    AnalyticsStore& operator=(const AnalyticsStore&) = delete;

    // "<data folder>/analytics.sqlite3".
    static std::string DefaultPath();

    // False when the record could only be kept in memory.
    bool RecordEvent(std::string_view name, std::string_view paramsJson, std::string_view time,
                     std::int64_t frame);
    // The latest value of each property is kept.
    bool SetUserProperty(std::string_view key, std::string_view value, std::string_view time);

    // Oldest first.
    std::vector<AnalyticsEventRecord> Events() const;
    // Sorted by key.
    std::vector<UserPropertyRecord> UserProperties() const;

    const std::string& path() const { return path_; }
    bool persistent() const { return db_ != nullptr; }
    bool recoveredFromCorruption() const { return !movedAsidePath_.empty(); }
    const std::string& movedAsidePath() const { return movedAsidePath_; }

private:
    struct Database;
    enum class OpenOutcome { Ok, Damaged, Failed };
    struct OpenResult {
        OpenOutcome outcome;
        std::string reason;
    };
    OpenResult TryOpen();

    std::string path_;
    std::string movedAsidePath_;
    std::unique_ptr<Database> db_;
    // Only used when no file could be opened.
    std::vector<AnalyticsEventRecord> memoryEvents_;
    std::vector<UserPropertyRecord> memoryProperties_;
};

// "<time> <name> <json params>".
std::string FormatEventLine(const AnalyticsEventRecord& record);

// Lists the events recorded in "<dataDir>/analytics.sqlite3", a line each, without changing the file
// (nothing is created or moved). Returns a process exit code: 0 also when nothing was recorded yet.
int PrintRecordedEvents(const std::string& dataDir, std::ostream& out, std::ostream& err);

// The `events` tool command: arguments after the command name, "--data-dir DIR" (default: the game's
// data folder).
int RunEventsCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace vexaroo
