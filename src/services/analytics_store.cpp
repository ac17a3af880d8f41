/*
 * Keeps analytics events and user properties in a SQLite file without making the recording caller
 * wait for the disk. Recording calls append to a queue under one mutex; a writer thread takes the
 * whole queue and writes it as one transaction under a second mutex that guards the database.
 * Reads wait for the records queued so far and then query the file. If the file cannot be opened,
 * no writer starts and the records stay in memory. A separate command path prints a recorded file
 * without creating a store.
 */
#include "services/analytics_store.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <ostream>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/prefs/file_quarantine.hpp"
#include "engine/prefs/sqlite_file.hpp"
#include "services/data_folder.hpp"

namespace vexaroo {
namespace {

// Marks the file as ours, so another program's database at this path reads as "wrong layout".
constexpr int kApplicationId = 0x56584556;  // "VXEV"
constexpr int kSchemaVersion = 1;

// AUTOINCREMENT makes ids rise in the order of insertion, which kSelectEvents relies on. STRICT
// makes SQLite refuse values that do not fit the column type.
constexpr const char* kCreateSchema =
    "CREATE TABLE events("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " time TEXT NOT NULL,"
    " frame INTEGER NOT NULL,"
    " name TEXT NOT NULL,"
    " params TEXT NOT NULL"
    ") STRICT;"
    "CREATE TABLE user_properties("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value TEXT NOT NULL,"
    " time TEXT NOT NULL"
    ") STRICT, WITHOUT ROWID";
constexpr const char* kInsertEvent = "INSERT INTO events(time, frame, name, params) VALUES(?1, ?2, ?3, ?4)";
// Each key has one row, so setting a property again replaces its value and time.
constexpr const char* kUpsertProperty =
    "INSERT INTO user_properties(key, value, time) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value, time = excluded.time";
constexpr const char* kSelectEvents = "SELECT time, frame, name, params FROM events ORDER BY id";
constexpr const char* kSelectProperties = "SELECT key, value, time FROM user_properties ORDER BY key";

using engine::sqlite::Statement;

// sqlite3_bind_text treats a null pointer as SQL NULL; an empty view may carry one.
void BindText(sqlite3_stmt* s, int index, std::string_view text) {
    // SQLITE_STATIC means SQLite keeps the pointer without copying, so the text must stay alive
    // and unchanged until the statement has run and its bindings are cleared.
    sqlite3_bind_text64(s, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* s, int column) {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    // The length is asked for after the text, so it counts the UTF-8 bytes just fetched. A NULL
    // column becomes an empty string.
    return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(s, column))) : std::string();
}

// Returns SQLITE_OK once the last row is read. On a failure midway, the rows read before it stay
// in out.
int ReadEvents(sqlite3* db, std::vector<AnalyticsEventRecord>& out) {
    Statement s;
    int rc = sqlite3_prepare_v2(db, kSelectEvents, -1, &s.stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW)
        out.push_back({ColumnText(s.stmt, 0), sqlite3_column_int64(s.stmt, 1), ColumnText(s.stmt, 2),
                       ColumnText(s.stmt, 3)});
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

struct AnalyticsStore::Database {
    engine::sqlite::Connection db;
    Statement insertEvent, upsertProperty;

    ~Database() {
        // Statements first: close refuses while any is live.
        sqlite3_finalize(insertEvent.stmt);
        sqlite3_finalize(upsertProperty.stmt);
        // Cleared so that nothing finalizes the same statements twice; finalizing null does
        // nothing.
        insertEvent.stmt = upsertProperty.stmt = nullptr;
    }
};

namespace {
// The store and the events command share this layout, so both judge a file by the same id, version
// and schema.
const engine::sqlite::FileLayout& Layout() {
    // quick_check: the events table grows over a long install, and the full check reads every index.
    static const engine::sqlite::FileLayout layout{kApplicationId, kSchemaVersion, kCreateSchema,
                                                   "analytics record file", false, {}};
    return layout;
}
}  // namespace

AnalyticsStore::AnalyticsStore(std::string path) : path_(std::move(path)) {
    // The writer starts only once db_ is set, so a null db_ also means that there is no writer
    // thread.
    if (Open()) writer_ = std::thread([this] { Run(); });
}

AnalyticsStore::~AnalyticsStore() {
    if (writer_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        writer_.join();
    }
}

// Tries at most twice. Only a damaged file is moved aside and replaced; one that cannot be opened
// for another reason stays where it is, and the store falls back to memory.
bool AnalyticsStore::Open() {
    using engine::sqlite::OpenOutcome;
    engine::sqlite::Opened opened = engine::sqlite::OpenForWriting(path_, Layout());
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (opened.outcome == OpenOutcome::Ok) {
            auto db = std::make_unique<Database>();
            db->db = std::move(opened.db);
            if (sqlite3_prepare_v2(db->db.get(), kInsertEvent, -1, &db->insertEvent.stmt, nullptr) == SQLITE_OK &&
                sqlite3_prepare_v2(db->db.get(), kUpsertProperty, -1, &db->upsertProperty.stmt, nullptr) == SQLITE_OK) {
                // Off the frame, the writer checkpoints itself.
                db->db.Exec("PRAGMA wal_autocheckpoint=1000");
                db_ = std::move(db);
                return true;
            }
            // A table missing from a file with our id is damage too.
            opened.outcome = OpenOutcome::Damaged;
            // The error text has to be taken here, because db closes the connection at the end of
            // this block, before the file is moved.
            opened.reason = "preparing statements: " + db->db.Error();
        }
        if (opened.outcome != OpenOutcome::Damaged || attempt > 0) break;
        std::string moveError;
        // The side files move with the database; a leftover "-wal" would carry the name that
        // belongs to the fresh file.
        auto aside = engine::MoveAside(path_, std::time(nullptr), moveError, {"-wal", "-shm", "-journal"});
        if (!aside) {
            engine::Log::Error("analytics: record file " + path_ + " is unusable (" + opened.reason +
                               ") and could not be moved aside (" + moveError +
                               "); events are kept in memory for this session");
            return false;
        }
        movedAsidePath_ = *aside;
        engine::Log::Error("analytics: record file " + path_ + " is unusable (" + opened.reason + "); moved it to " +
                           movedAsidePath_ + " and started a fresh one" +
                           (moveError.empty() ? std::string() : " (" + moveError + ")"));
        opened = engine::sqlite::OpenForWriting(path_, Layout());
    }
    engine::Log::Error("analytics: cannot write record file " + path_ + " (" + opened.reason +
                       "); events are kept in memory for this session");
    return false;
}

std::string AnalyticsStore::DefaultPath() {
    return (std::filesystem::path(DataFolderFromEnvironment()) / kAnalyticsFileName).string();
}

void AnalyticsStore::Run() {
    // A short gather, so the records of one frame share a transaction.
    constexpr auto kGather = std::chrono::milliseconds(10);
    std::vector<Pending> batch;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        // An empty queue here means stop_ was set. Records still queued at shutdown are therefore
        // written before the thread ends.
        if (queue_.empty()) break;
        // The condition tests stop_ alone, so further records do not end the gather early but a
        // shutdown does.
        if (!stop_) wake_.wait_for(lock, kGather, [&] { return stop_; });
        batch.swap(queue_);
        // Read under the same lock as the swap, so it covers exactly the records taken so far. If
        // it is 5 and a sixth record arrives during the write, writtenCount_ becomes 5 and a Flush
        // waiting for 6 keeps waiting.
        const unsigned long long upTo = queued_;
        // Recording calls need this mutex, so it is released while the disk is busy.
        lock.unlock();
        WriteBatch(batch);
        batch.clear();
        lock.lock();
        // Advances after a failed batch too; otherwise Flush would wait forever for records that
        // are not tried again.
        writtenCount_ = upTo;
        written_.notify_all();
    }
}

// A batch is stored whole or not at all: the first failing record ends the loop and the
// transaction is rolled back.
void AnalyticsStore::WriteBatch(const std::vector<Pending>& batch) {
    std::lock_guard dbLock(dbMutex_);
    sqlite3* db = db_->db.get();
    // IMMEDIATE asks for the write lock at once, so a database locked by another writer shows up
    // before any row is inserted.
    bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const Pending& p : batch) {
        if (!ok) break;
        sqlite3_stmt* s = p.property ? db_->upsertProperty.stmt : db_->insertEvent.stmt;
        if (p.property) {
            BindText(s, 1, p.name);
            BindText(s, 2, p.params);
            BindText(s, 3, p.time);
        } else {
            BindText(s, 1, p.time);
            sqlite3_bind_int64(s, 2, p.frame);
            BindText(s, 3, p.name);
            BindText(s, 4, p.params);
        }
        ok = sqlite3_step(s) == SQLITE_DONE;
        // The reset readies the statement for the next record, and clearing drops its pointers
        // into the batch's strings.
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok) return;
    // Read before the ROLLBACK, which would replace the connection's last error.
    const std::string error = db_->db.Error();
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    if (!failureLogged_) {
        failureLogged_ = true;
        // Not from this thread into the game's log: the log is the main thread's. Written to stderr once.
        std::fprintf(stderr, "analytics: could not record %zu record(s) in %s: %s\n", batch.size(), path_.c_str(),
                     error.c_str());
    }
}

void AnalyticsStore::Flush() const {
    if (!writer_.joinable()) return;
    std::unique_lock lock(mutex_);
    // The target is fixed at the start, so records queued during the wait do not prolong it.
    const unsigned long long target = queued_;
    written_.wait(lock, [&] { return writtenCount_ >= target; });
}

// Returns true when the record is queued for the file, which is not yet proof that it was written,
// and false when it is kept in memory only.
bool AnalyticsStore::RecordEvent(std::string_view name, std::string_view paramsJson, std::string_view time,
                                 std::int64_t frame) {
    if (!db_) {
        memoryEvents_.push_back({std::string(time), frame, std::string(name), std::string(paramsJson)});
        return false;
    }
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({false, std::string(time), std::string(name), std::string(paramsJson), frame});
        ++queued_;
    }
    // Signalled after the lock is released, so the writer does not wake only to wait for the
    // mutex.
    wake_.notify_one();
    return true;
}

bool AnalyticsStore::SetUserProperty(std::string_view key, std::string_view value, std::string_view time) {
    if (!db_) {
        // Replaces the entry with the same key, as the upsert does in the file.
        auto it = std::find_if(memoryProperties_.begin(), memoryProperties_.end(),
                               [&](const UserPropertyRecord& r) { return r.key == key; });
        if (it == memoryProperties_.end())
            memoryProperties_.push_back({std::string(key), std::string(value), std::string(time)});
        else
            *it = {std::string(key), std::string(value), std::string(time)};
        return false;
    }
    {
        std::lock_guard lock(mutex_);
        // A property travels in the event's fields: the key as name and the value as params.
        // WriteBatch binds them that way and ignores the frame.
        queue_.push_back({true, std::string(time), std::string(key), std::string(value), 0});
        ++queued_;
    }
    wake_.notify_one();
    return true;
}

std::vector<AnalyticsEventRecord> AnalyticsStore::Events() const {
    if (!db_) return memoryEvents_;
    // Must come before dbMutex_ is taken: the writer needs that mutex to finish its batch, so
    // waiting while holding it would deadlock.
    Flush();
    std::lock_guard dbLock(dbMutex_);
    std::vector<AnalyticsEventRecord> out;
    if (ReadEvents(db_->db.get(), out) != SQLITE_OK)
        engine::Log::Error("analytics: could not read events from " + path_ + ": " + db_->db.Error());
    return out;
}

std::vector<UserPropertyRecord> AnalyticsStore::UserProperties() const {
    if (!db_) {
        std::vector<UserPropertyRecord> sorted = memoryProperties_;
        // Sorted by key so that callers get the same order as from the file's query.
        std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
        return sorted;
    }
    Flush();
    std::lock_guard dbLock(dbMutex_);
    std::vector<UserPropertyRecord> out;
    Statement s;
    int rc = sqlite3_prepare_v2(db_->db.get(), kSelectProperties, -1, &s.stmt, nullptr);
    if (rc == SQLITE_OK)
        while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW)
            out.push_back({ColumnText(s.stmt, 0), ColumnText(s.stmt, 1), ColumnText(s.stmt, 2)});
    if (rc != SQLITE_DONE)
        engine::Log::Error("analytics: could not read user properties from " + path_ + ": " + db_->db.Error());
    return out;
}

std::string FormatEventLine(const AnalyticsEventRecord& record) {
    return record.time + " " + record.name + " " + (record.params.empty() ? std::string("{}") : record.params);
}

int PrintRecordedEvents(const std::string& dataDir, std::ostream& out, std::ostream& err) {
    namespace fs = std::filesystem;
    const std::string path = (fs::path(dataDir) / kAnalyticsFileName).string();
    std::error_code ec;
    // A missing file means nothing was recorded and counts as success. The link itself is
    // examined, so a link to a missing target is not mistaken for that and goes on to the open.
    if (fs::symlink_status(path, ec).type() == fs::file_type::not_found) return 0;

    engine::sqlite::Opened opened = engine::sqlite::OpenForReading(path, Layout());
    std::vector<AnalyticsEventRecord> events;
    int rc = SQLITE_OK;
    if (opened.outcome == engine::sqlite::OpenOutcome::Ok && (rc = ReadEvents(opened.db.get(), events)) != SQLITE_OK) {
        // A read that fails after a good open is sorted into the same outcomes as a failed open,
        // so the reports below serve both. Events read up to then are not printed.
        opened.outcome = engine::sqlite::IsDamage(rc) ? engine::sqlite::OpenOutcome::Damaged
                                                      : engine::sqlite::OpenOutcome::Unavailable;
        opened.reason = opened.db.Error();
    }
    if (opened.outcome == engine::sqlite::OpenOutcome::Damaged) {
        err << "events: the record file " << path << " is damaged (" << opened.reason
            << "); it was left as it is (the game moves it aside and starts a fresh one)\n";
        return 1;
    }
    if (opened.outcome != engine::sqlite::OpenOutcome::Ok) {
        err << "events: cannot read " << path << ": " << opened.reason << '\n';
        return 1;
    }
    for (const AnalyticsEventRecord& e : events) out << FormatEventLine(e) << '\n';
    return 0;
}

// Returns 2 for wrong arguments, otherwise the print's result: 0 for success, 1 for an unreadable
// file. If the folder is given twice, the last one counts.
int RunEventsCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    std::string dataDir;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A final "--data-dir" with no value after it fails this test and ends at the usage line.
        if (args[i] == "--data-dir" && i + 1 < args.size()) {
            dataDir = std::string(args[++i]);
        } else if (args[i].starts_with("--data-dir=")) {
            // 11 is the length of "--data-dir=", so "--data-dir=saves" yields "saves". Nothing
            // after the equals sign leaves the folder empty, and the environment's folder is used.
            dataDir = std::string(args[i].substr(11));
        } else {
            err << "usage: vexaroo events [--data-dir DIR]\n";
            return 2;
        }
    }
    if (dataDir.empty()) dataDir = DataFolderFromEnvironment();
    return PrintRecordedEvents(dataDir, out, err);
}

}  // namespace vexaroo
