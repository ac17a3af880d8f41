#pragma once
// The durable record of every analytics event and user property, in one SQLite file of the data folder.
//
// Records are batched off the frame: a call queues the record and returns; the store's writer thread
// writes what has queued (the events of about one frame) in one transaction, WAL mode with
// synchronous=NORMAL, and checkpoints on that thread too. Kill window: records queued in the last
// ~10 ms before the process dies (not yet handed to the kernel) are lost. Power-loss window: batches
// since the writer's last checkpoint (the log is synced at each checkpoint, every ~1000 pages).
// Statements are prepared once and take their values as bound parameters. A file that is not a
// database, fails its check or has another layout is moved aside ("<name>.corrupt-YYYYMMDD-HHMMSS",
// never deleted) and a fresh one is started; when no file can be written (disk full, read-only
// folder), records are kept in memory for the session and the log says so; the file is left as it is.
// Calls from the main thread only; the writer thread is the store's own.
#include <condition_variable>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <thread>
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

    // False when the record can only be kept in memory.
    bool RecordEvent(std::string_view name, std::string_view paramsJson, std::string_view time,
                     std::int64_t frame);
    // The latest value of each property is kept.
    bool SetUserProperty(std::string_view key, std::string_view value, std::string_view time);

    // Oldest first. Waits for the records queued so far to be written.
    std::vector<AnalyticsEventRecord> Events() const;
    // Sorted by key. Waits likewise.
    std::vector<UserPropertyRecord> UserProperties() const;
    // Waits until every record queued so far is in the file (or has failed to get there).
    void Flush() const;

    const std::string& path() const { return path_; }
    bool persistent() const { return db_ != nullptr; }
    bool recoveredFromCorruption() const { return !movedAsidePath_.empty(); }
    const std::string& movedAsidePath() const { return movedAsidePath_; }

private:
    struct Database;
    struct Pending {
        bool property = false;  // a user property (name is its key, params its value), else an event
        std::string time, name, params;
        std::int64_t frame = 0;
    };
    bool Open();
    void Run();
    void WriteBatch(const std::vector<Pending>& batch);

    std::string path_;
    std::string movedAsidePath_;
    std::unique_ptr<Database> db_;
    // Only used when no file could be opened.
    std::vector<AnalyticsEventRecord> memoryEvents_;
    std::vector<UserPropertyRecord> memoryProperties_;

    // The writer: the queue and its counts are guarded by mutex_; the connection is used by one side at a
    // time, under dbMutex_.
    mutable std::mutex mutex_, dbMutex_;
    mutable std::condition_variable wake_, written_;
    std::vector<Pending> queue_;
    unsigned long long queued_ = 0, writtenCount_ = 0;
    bool stop_ = false;
    bool failureLogged_ = false;
    std::thread writer_;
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
