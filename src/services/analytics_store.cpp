#include "services/analytics_store.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <ostream>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/prefs/file_quarantine.hpp"
#include "engine/prefs/sqlite_util.hpp"
#include "services/data_folder.hpp"

namespace vexaroo {
namespace {

// Marks the file as ours, so another program's database at this path reads as "wrong layout".
constexpr int kApplicationId = 0x56584556;  // "VXEV"
constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 2000;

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
    ") STRICT, WITHOUT ROWID;";
constexpr const char* kInsertEvent = "INSERT INTO events(time, frame, name, params) VALUES(?1, ?2, ?3, ?4)";
constexpr const char* kUpsertProperty =
    "INSERT INTO user_properties(key, value, time) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value, time = excluded.time";
constexpr const char* kSelectEvents = "SELECT time, frame, name, params FROM events ORDER BY id";
constexpr const char* kSelectProperties = "SELECT key, value, time FROM user_properties ORDER BY key";

using engine::sqlite::IsDamage;
using engine::sqlite::QueryInt;
using engine::sqlite::Statement;

// sqlite3_bind_text treats a null pointer as SQL NULL; an empty view may carry one.
void BindText(sqlite3_stmt* s, int index, std::string_view text) {
    sqlite3_bind_text64(s, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* s, int column) {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(s, column))) : std::string();
}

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
    sqlite3* handle = nullptr;
    Statement insertEvent, upsertProperty;

    ~Database() {
        // Statements first: close refuses while any is live.
        sqlite3_finalize(insertEvent.stmt);
        sqlite3_finalize(upsertProperty.stmt);
        insertEvent.stmt = upsertProperty.stmt = nullptr;
        sqlite3_close_v2(handle);
    }
    std::string Error() const { return handle ? sqlite3_errmsg(handle) : "out of memory"; }
    int Exec(const char* sql) { return sqlite3_exec(handle, sql, nullptr, nullptr, nullptr); }
};

AnalyticsStore::AnalyticsStore(std::string path) : path_(std::move(path)) {
    OpenResult first = TryOpen();
    if (first.outcome == OpenOutcome::Ok) return;
    db_.reset();
    if (first.outcome == OpenOutcome::Damaged) {
        std::string moveError;
        auto aside = engine::MoveAside(path_, std::time(nullptr), moveError, {"-wal", "-shm", "-journal"});
        if (!aside) {
            engine::Log::Error("analytics: record file " + path_ + " is unusable (" + first.reason +
                               ") and could not be moved aside (" + moveError +
                               "); events are kept in memory for this session");
            return;
        }
        movedAsidePath_ = *aside;
        engine::Log::Error("analytics: record file " + path_ + " is unusable (" + first.reason + "); moved it to " +
                           movedAsidePath_ + " and started a fresh one" +
                           (moveError.empty() ? std::string() : " (" + moveError + ")"));
        OpenResult fresh = TryOpen();
        if (fresh.outcome == OpenOutcome::Ok) return;
        db_.reset();
        first = fresh;
    }
    engine::Log::Error("analytics: cannot open record file " + path_ + " (" + first.reason +
                       "); events are kept in memory for this session");
}

AnalyticsStore::~AnalyticsStore() = default;

std::string AnalyticsStore::DefaultPath() {
    return (std::filesystem::path(DataFolderFromEnvironment()) / kAnalyticsFileName).string();
}

AnalyticsStore::OpenResult AnalyticsStore::TryOpen() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path file(path_);
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec)
            return {OpenOutcome::Failed, "cannot create folder " + file.parent_path().string() + ": " + ec.message()};
    }

    auto db = std::make_unique<Database>();
    int rc = sqlite3_open_v2(path_.c_str(), &db->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code, const std::string& what) -> OpenResult {
        std::string reason = what + ": " + db->Error();
        if (IsDamage(code)) return {OpenOutcome::Damaged, reason};
        return {OpenOutcome::Failed, reason};
    };
    if (rc != SQLITE_OK) return fail(rc, "open");
    sqlite3_extended_result_codes(db->handle, 1);
    sqlite3_busy_timeout(db->handle, kBusyTimeoutMs);

    {
        // quick_check: the events table grows over a long install, and the full check reads every index.
        Statement check;
        rc = sqlite3_prepare_v2(db->handle, "PRAGMA quick_check", -1, &check.stmt, nullptr);
        if (rc != SQLITE_OK) return fail(rc, "integrity check");
        rc = sqlite3_step(check.stmt);
        if (rc != SQLITE_ROW) return fail(rc, "integrity check");
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.stmt, 0));
        if (!verdict || std::string_view(verdict) != "ok")
            return {OpenOutcome::Damaged, std::string("integrity check failed: ") + (verdict ? verdict : "?")};
    }

    long long tables = 0, appId = 0, version = 0;
    if ((rc = QueryInt(db->handle, "SELECT count(*) FROM sqlite_schema WHERE type = 'table'", tables)) != SQLITE_OK ||
        (rc = QueryInt(db->handle, "PRAGMA application_id", appId)) != SQLITE_OK ||
        (rc = QueryInt(db->handle, "PRAGMA user_version", version)) != SQLITE_OK)
        return fail(rc, "reading layout");
    const bool fresh = tables == 0;
    if (!fresh) {
        if (appId != kApplicationId) return {OpenOutcome::Damaged, "wrong layout: not an analytics record file"};
        if (version != kSchemaVersion)
            return {OpenOutcome::Damaged, "wrong layout: version " + std::to_string(version)};
    }
    if (sqlite3_db_readonly(db->handle, "main") == 1) return {OpenOutcome::Failed, "the file is read-only"};

    {
        Statement mode;
        rc = sqlite3_prepare_v2(db->handle, "PRAGMA journal_mode=WAL", -1, &mode.stmt, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(mode.stmt);
        if (rc != SQLITE_ROW) return fail(rc, "setting journal mode");
        const auto* m = reinterpret_cast<const char*>(sqlite3_column_text(mode.stmt, 0));
        // Another journal mode with synchronous=FULL is still durable, only slower.
        if (!m || std::string_view(m) != "wal")
            engine::Log::Warning(std::string("analytics: ") + path_ + " runs in journal mode " + (m ? m : "?"));
    }
    if ((rc = db->Exec("PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc, "setting synchronous");

    if (fresh) {
        const std::string create = std::string("BEGIN IMMEDIATE;") + kCreateSchema +
                                   "PRAGMA application_id=" + std::to_string(kApplicationId) +
                                   ";PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";COMMIT;";
        if ((rc = db->Exec(create.c_str())) != SQLITE_OK) {
            OpenResult r = fail(rc, "creating the record file");
            db->Exec("ROLLBACK");
            return r;
        }
    }
    if ((rc = sqlite3_prepare_v2(db->handle, kInsertEvent, -1, &db->insertEvent.stmt, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v2(db->handle, kUpsertProperty, -1, &db->upsertProperty.stmt, nullptr)) != SQLITE_OK)
        // A table missing from a file with our id is damage too.
        return {OpenOutcome::Damaged, "preparing statements: " + db->Error()};
    db_ = std::move(db);
    return {OpenOutcome::Ok, {}};
}

bool AnalyticsStore::RecordEvent(std::string_view name, std::string_view paramsJson, std::string_view time,
                                 std::int64_t frame) {
    if (!db_) {
        memoryEvents_.push_back({std::string(time), frame, std::string(name), std::string(paramsJson)});
        return false;
    }
    sqlite3_stmt* s = db_->insertEvent.stmt;
    BindText(s, 1, time);
    sqlite3_bind_int64(s, 2, frame);
    BindText(s, 3, name);
    BindText(s, 4, paramsJson);
    const int rc = sqlite3_step(s);
    const bool ok = rc == SQLITE_DONE;
    if (!ok)
        engine::Log::Error("analytics: could not record event \"" + std::string(name) + "\" in " + path_ + ": " +
                           db_->Error());
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return ok;
}

bool AnalyticsStore::SetUserProperty(std::string_view key, std::string_view value, std::string_view time) {
    if (!db_) {
        auto it = std::find_if(memoryProperties_.begin(), memoryProperties_.end(),
                               [&](const UserPropertyRecord& r) { return r.key == key; });
        if (it == memoryProperties_.end())
            memoryProperties_.push_back({std::string(key), std::string(value), std::string(time)});
        else
            *it = {std::string(key), std::string(value), std::string(time)};
        return false;
    }
    sqlite3_stmt* s = db_->upsertProperty.stmt;
    BindText(s, 1, key);
    BindText(s, 2, value);
    BindText(s, 3, time);
    const int rc = sqlite3_step(s);
    const bool ok = rc == SQLITE_DONE;
    if (!ok)
        engine::Log::Error("analytics: could not record user property \"" + std::string(key) + "\" in " + path_ +
                           ": " + db_->Error());
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return ok;
}

std::vector<AnalyticsEventRecord> AnalyticsStore::Events() const {
    if (!db_) return memoryEvents_;
    std::vector<AnalyticsEventRecord> out;
    if (ReadEvents(db_->handle, out) != SQLITE_OK)
        engine::Log::Error("analytics: could not read events from " + path_ + ": " + db_->Error());
    return out;
}

std::vector<UserPropertyRecord> AnalyticsStore::UserProperties() const {
    if (!db_) {
        std::vector<UserPropertyRecord> sorted = memoryProperties_;
        std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
        return sorted;
    }
    std::vector<UserPropertyRecord> out;
    Statement s;
    int rc = sqlite3_prepare_v2(db_->handle, kSelectProperties, -1, &s.stmt, nullptr);
    if (rc == SQLITE_OK)
        while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW)
            out.push_back({ColumnText(s.stmt, 0), ColumnText(s.stmt, 1), ColumnText(s.stmt, 2)});
    if (rc != SQLITE_DONE)
        engine::Log::Error("analytics: could not read user properties from " + path_ + ": " + db_->Error());
    return out;
}

std::string FormatEventLine(const AnalyticsEventRecord& record) {
    return record.time + " " + record.name + " " + (record.params.empty() ? std::string("{}") : record.params);
}

int PrintRecordedEvents(const std::string& dataDir, std::ostream& out, std::ostream& err) {
    namespace fs = std::filesystem;
    const std::string path = (fs::path(dataDir) / kAnalyticsFileName).string();
    std::error_code ec;
    if (fs::symlink_status(path, ec).type() == fs::file_type::not_found) return 0;

    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::vector<AnalyticsEventRecord> events;
    if (rc == SQLITE_OK) rc = ReadEvents(db, events);
    if (rc != SQLITE_OK) {
        err << "events: cannot read " << path << ": " << (db ? sqlite3_errmsg(db) : "out of memory") << '\n';
        sqlite3_close_v2(db);
        return 1;
    }
    sqlite3_close_v2(db);
    for (const AnalyticsEventRecord& e : events) out << FormatEventLine(e) << '\n';
    return 0;
}

int RunEventsCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    std::string dataDir;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--data-dir" && i + 1 < args.size()) {
            dataDir = std::string(args[++i]);
        } else if (args[i].starts_with("--data-dir=")) {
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
