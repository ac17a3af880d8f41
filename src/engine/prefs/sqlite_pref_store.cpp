#include "engine/prefs/sqlite_pref_store.hpp"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/prefs/file_quarantine.hpp"
#include "engine/prefs/prefs_location.hpp"
#include "engine/prefs/sqlite_util.hpp"

namespace engine {
namespace {

// Marks the file as ours, so another program's database at this path reads as "wrong layout".
constexpr int kApplicationId = 0x56585052;  // "VXPR"
constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 2000;

enum Kind : int { kKindInt = 0, kKindFloat = 1, kKindString = 2 };

// Key and string bytes go in as BLOBs: any byte, NUL and invalid UTF-8 included, comes back unchanged.
constexpr const char* kCreateSchema =
    "CREATE TABLE IF NOT EXISTS prefs("
    " key BLOB PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value ANY"
    ") STRICT, WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDeleteOne = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM prefs";

using sqlite::IsDamage;
using sqlite::Statement;

// sqlite3_bind_blob treats a null pointer as SQL NULL; an empty view may have one.
const char* Bytes(std::string_view s) { return s.data() ? s.data() : ""; }

// The file exists but cannot be read as ours; moving it aside is safe because nothing else holds it.
bool IsUnreadable(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR || primary == SQLITE_PERM ||
           primary == SQLITE_AUTH;
}

std::string Shorten(std::string_view key) {
    constexpr std::size_t kMax = 64;
    return key.size() <= kMax ? std::string(key) : std::string(key.substr(0, kMax)) + "...";
}

}  // namespace

struct SqlitePrefStore::Database {
    sqlite3* handle = nullptr;
    Statement upsert, deleteOne, deleteAll;

    ~Database() {
        // Statements first: close refuses while any is live.
        sqlite3_finalize(upsert.stmt);
        sqlite3_finalize(deleteOne.stmt);
        sqlite3_finalize(deleteAll.stmt);
        upsert.stmt = deleteOne.stmt = deleteAll.stmt = nullptr;
        sqlite3_close_v2(handle);
    }
    std::string Error() const { return handle ? sqlite3_errmsg(handle) : "out of memory"; }
    int Exec(const char* sql) { return sqlite3_exec(handle, sql, nullptr, nullptr, nullptr); }
    int Prepare(const char* sql, Statement& s) {
        return sqlite3_prepare_v3(handle, sql, -1, SQLITE_PREPARE_PERSISTENT, &s.stmt, nullptr);
    }
    int QueryInt(const char* sql, long long& out) { return sqlite::QueryInt(handle, sql, out); }
};

SqlitePrefStore::SqlitePrefStore(std::string path) : path_(std::move(path)) {
    OpenResult first = TryOpen();
    if (first.outcome == OpenOutcome::Ok) return;
    if (first.outcome == OpenOutcome::ReadOnly) {
        Log::Error("prefs: store " + path_ +
                   " is read-only; its values are loaded but changes last only for "
                   "this session");
        return;
    }
    Close();

    if (first.outcome == OpenOutcome::Damaged) {
        std::string moveError;
        auto aside = MoveAside(path_, std::time(nullptr), moveError, {"-wal", "-shm", "-journal"});
        if (!aside) {
            Log::Error("prefs: store file " + path_ + " is unusable (" + first.reason +
                       ") and could not be moved aside (" + moveError +
                       "); preferences are kept in memory for this session");
            return;
        }
        movedAsidePath_ = *aside;
        Log::Error("prefs: store file " + path_ + " is unusable (" + first.reason + "); moved it to " +
                   movedAsidePath_ + " and started a fresh store" +
                   (moveError.empty() ? std::string() : " (" + moveError + ")"));
        OpenResult fresh = TryOpen();
        if (fresh.outcome == OpenOutcome::Ok) return;
        Close();  // a fresh file cannot be read-only with content worth keeping
        Log::Error("prefs: cannot create a fresh store at " + path_ + " (" + fresh.reason +
                   "); preferences are kept in memory for this session");
        return;
    }
    Log::Error("prefs: cannot open store " + path_ + " (" + first.reason +
               "); preferences are kept in memory for this session");
}

SqlitePrefStore::~SqlitePrefStore() = default;

std::string SqlitePrefStore::DefaultPath() { return PrefsPathFromEnvironment(); }

void SqlitePrefStore::Close() {
    db_.reset();
    cache_.DeleteAll();
}

SqlitePrefStore::OpenResult SqlitePrefStore::TryOpen() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path file(path_);
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec)
            return {OpenOutcome::Failed,
                    "cannot create folder " + file.parent_path().string() + ": " + ec.message()};
    }
    const bool existed = fs::symlink_status(file, ec).type() != fs::file_type::not_found;

    auto db = std::make_unique<Database>();
    int rc = sqlite3_open_v2(path_.c_str(), &db->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code, const std::string& what) -> OpenResult {
        std::string reason = what + ": " + db->Error();
        if (IsDamage(code) || (existed && IsUnreadable(code))) return {OpenOutcome::Damaged, reason};
        return {OpenOutcome::Failed, reason};  // e.g. busy: another copy of the game holds it
    };
    if (rc != SQLITE_OK) return fail(rc, "open");
    sqlite3_extended_result_codes(db->handle, 1);
    sqlite3_busy_timeout(db->handle, kBusyTimeoutMs);

    // The whole file is a few pages; checking all of it at every start is cheap and catches damage early.
    {
        Statement check;
        rc = sqlite3_prepare_v2(db->handle, "PRAGMA integrity_check", -1, &check.stmt, nullptr);
        if (rc != SQLITE_OK) return fail(rc, "integrity check");
        rc = sqlite3_step(check.stmt);
        if (rc != SQLITE_ROW) return fail(rc, "integrity check");
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.stmt, 0));
        if (!verdict || std::string_view(verdict) != "ok")
            return {OpenOutcome::Damaged,
                    std::string("integrity check failed: ") + (verdict ? verdict : "?")};
    }

    long long tables = 0, appId = 0, version = 0;
    if ((rc = db->QueryInt("SELECT count(*) FROM sqlite_schema WHERE type = 'table'", tables)) != SQLITE_OK ||
        (rc = db->QueryInt("PRAGMA application_id", appId)) != SQLITE_OK ||
        (rc = db->QueryInt("PRAGMA user_version", version)) != SQLITE_OK)
        return fail(rc, "reading layout");
    const bool fresh = tables == 0;
    if (!fresh) {
        if (appId != kApplicationId) return {OpenOutcome::Damaged, "wrong layout: not a preference store"};
        if (version != kSchemaVersion)
            return {OpenOutcome::Damaged, "wrong layout: version " + std::to_string(version)};
        // The columns, in order: a hand-edited table with the right id still must not be misread.
        Statement info;
        rc = sqlite3_prepare_v2(db->handle, "SELECT name FROM pragma_table_info('prefs')", -1, &info.stmt,
                                nullptr);
        if (rc != SQLITE_OK) return fail(rc, "reading layout");
        std::string columns;
        while ((rc = sqlite3_step(info.stmt)) == SQLITE_ROW) {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(info.stmt, 0));
            columns += name ? name : "?";
            columns += ',';
        }
        if (rc != SQLITE_DONE) return fail(rc, "reading layout");
        if (columns != "key,kind,value,")
            return {OpenOutcome::Damaged, "wrong layout: prefs columns " + columns};
    }

    // Still worth reading: the player keeps their progress for the session even if it cannot be saved.
    if (sqlite3_db_readonly(db->handle, "main") == 1) {
        if ((rc = LoadCache(*db)) != SQLITE_DONE) return fail(rc, "loading");
        return {OpenOutcome::ReadOnly, "the file is read-only"};
    }

    // journal_mode answers with the mode in force; anything but wal means the file system refused it,
    // and the rollback journal with synchronous=FULL is still durable, only slower.
    {
        Statement mode;
        rc = sqlite3_prepare_v2(db->handle, "PRAGMA journal_mode=WAL", -1, &mode.stmt, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(mode.stmt);
        if (rc != SQLITE_ROW) return fail(rc, "setting journal mode");
        const auto* m = reinterpret_cast<const char*>(sqlite3_column_text(mode.stmt, 0));
        if (!m || std::string_view(m) != "wal")
            Log::Warning(std::string("prefs: ") + path_ + " runs in journal mode " + (m ? m : "?"));
    }
    if ((rc = db->Exec("PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc, "setting synchronous");

    if (fresh) {
        const std::string create = std::string("BEGIN IMMEDIATE;") + kCreateSchema +
                                   ";PRAGMA application_id=" + std::to_string(kApplicationId) +
                                   ";PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";COMMIT;";
        if ((rc = db->Exec(create.c_str())) != SQLITE_OK) {
            OpenResult r = fail(rc, "creating the store");
            db->Exec("ROLLBACK");
            return r;
        }
    }

    if ((rc = db->Prepare(kUpsert, db->upsert)) != SQLITE_OK ||
        (rc = db->Prepare(kDeleteOne, db->deleteOne)) != SQLITE_OK ||
        (rc = db->Prepare(kDeleteAll, db->deleteAll)) != SQLITE_OK)
        return fail(rc, "preparing statements");

    if ((rc = LoadCache(*db)) != SQLITE_DONE) return fail(rc, "loading");
    db_ = std::move(db);
    return {OpenOutcome::Ok, {}};
}

int SqlitePrefStore::LoadCache(Database& db) {
    cache_.DeleteAll();
    Statement all;
    int rc = sqlite3_prepare_v2(db.handle, kSelectAll, -1, &all.stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    int skipped = 0;
    while ((rc = sqlite3_step(all.stmt)) == SQLITE_ROW) {
        const auto* keyBytes = static_cast<const char*>(sqlite3_column_blob(all.stmt, 0));
        const std::string_view key(keyBytes ? keyBytes : "",
                                   static_cast<std::size_t>(sqlite3_column_bytes(all.stmt, 0)));
        const int kind = sqlite3_column_int(all.stmt, 1);
        const int type = sqlite3_column_type(all.stmt, 2);
        if (kind == kKindInt && type == SQLITE_INTEGER) {
            const long long v = sqlite3_column_int64(all.stmt, 2);
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                cache_.SetInt(key, static_cast<int>(v));
                continue;
            }
        } else if (kind == kKindFloat && (type == SQLITE_FLOAT || type == SQLITE_NULL)) {
            // SQLite keeps no NaN: it stores one as NULL.
            cache_.SetFloat(key, type == SQLITE_NULL
                                     ? std::numeric_limits<float>::quiet_NaN()
                                     : static_cast<float>(sqlite3_column_double(all.stmt, 2)));
            continue;
        } else if (kind == kKindString && (type == SQLITE_BLOB || type == SQLITE_TEXT)) {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(all.stmt, 2));
            cache_.SetString(key,
                             std::string_view(bytes ? bytes : "",
                                              static_cast<std::size_t>(sqlite3_column_bytes(all.stmt, 2))));
            continue;
        }
        ++skipped;
    }
    if (rc != SQLITE_DONE) {
        cache_.DeleteAll();
        return rc;
    }
    if (skipped > 0)
        Log::Warning("prefs: " + std::to_string(skipped) + " unreadable value(s) in " + path_ +
                     " read as absent");
    return SQLITE_DONE;
}

void SqlitePrefStore::WriteRow(std::string_view key, const MemoryPrefStore::Value& value) {
    if (!db_) return;
    sqlite3_stmt* s = db_->upsert.stmt;
    sqlite3_bind_blob64(s, 1, Bytes(key), key.size(), SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(s, 2, kKindInt);
        sqlite3_bind_int(s, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(s, 2, kKindFloat);
        sqlite3_bind_double(s, 3, static_cast<double>(*f));
    } else {
        const std::string& str = std::get<std::string>(value);
        sqlite3_bind_int(s, 2, kKindString);
        sqlite3_bind_blob64(s, 3, Bytes(str), str.size(), SQLITE_STATIC);
    }
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE)
        Log::Error("prefs: could not save \"" + Shorten(key) + "\" to " + path_ + ": " + db_->Error() +
                   " (kept for this session)");
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
}

void SqlitePrefStore::RemoveRows(std::string_view key, bool all) {
    if (!db_) return;
    sqlite3_stmt* s = all ? db_->deleteAll.stmt : db_->deleteOne.stmt;
    if (!all) sqlite3_bind_blob64(s, 1, Bytes(key), key.size(), SQLITE_STATIC);
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE)
        Log::Error("prefs: could not delete " + (all ? std::string("all keys") : "\"" + Shorten(key) + "\"") +
                   " in " + path_ + ": " + db_->Error());
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
}

int SqlitePrefStore::GetInt(std::string_view key, int defaultValue) const {
    return cache_.GetInt(key, defaultValue);
}
float SqlitePrefStore::GetFloat(std::string_view key, float defaultValue) const {
    return cache_.GetFloat(key, defaultValue);
}
std::string SqlitePrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return cache_.GetString(key, defaultValue);
}
bool SqlitePrefStore::HasKey(std::string_view key) const { return cache_.HasKey(key); }

void SqlitePrefStore::SetInt(std::string_view key, int value) {
    cache_.SetInt(key, value);
    WriteRow(key, MemoryPrefStore::Value(value));
}
void SqlitePrefStore::SetFloat(std::string_view key, float value) {
    cache_.SetFloat(key, value);
    WriteRow(key, MemoryPrefStore::Value(value));
}
void SqlitePrefStore::SetString(std::string_view key, std::string_view value) {
    cache_.SetString(key, value);
    if (const MemoryPrefStore::Value* stored = cache_.Find(key)) WriteRow(key, *stored);
}
void SqlitePrefStore::DeleteKey(std::string_view key) {
    cache_.DeleteKey(key);
    RemoveRows(key, false);
}
void SqlitePrefStore::DeleteAll() {
    cache_.DeleteAll();
    RemoveRows({}, true);
}

}  // namespace engine
