/*
 * Keeps typed preferences in one SQLite table behind a memory cache that answers the reads and
 * takes each change before the file does. The constructor opens the file, fills cache_ through
 * LoadRows and settles whether the session can write, only read, or must salvage a damaged file.
 * Setters change cache_ and call Persist, which writes one row at once or leaves the key in
 * unsaved_ for Flush; WriteCurrent then takes the value from cache_. A null db_ means there is no
 * file to write to, so Flush and WriteCurrent need it set, and checkpointer_ has to exist whenever
 * db_ does.
 */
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
#include "engine/prefs/sqlite_file.hpp"

namespace engine {
namespace {

// Marks the file as ours, so another program's database at this path reads as "wrong layout".
constexpr int kApplicationId = 0x56585052;  // "VXPR"
constexpr int kSchemaVersion = 1;

// These numbers are stored in the kind column of every row, so renumbering them would make rows in
// existing files load as skipped or as the wrong type.
enum Kind : int { kKindInt = 0, kKindFloat = 1, kKindString = 2 };

// Key and string bytes go in as BLOBs: any byte, NUL and invalid UTF-8 included, comes back unchanged.
constexpr const char* kCreateSchema =
    "CREATE TABLE IF NOT EXISTS prefs("
    " key BLOB PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value ANY"
    ") STRICT, WITHOUT ROWID";
// WriteCurrent binds the parameters by number: key, kind, value. The update rewrites kind together
// with value, so a key that changes from int to string does not keep its old kind and get skipped
// at the next load.
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDeleteOne = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
// LoadRows reads these columns by position (0, 1, 2), so the order here and there must change
// together.
constexpr const char* kSelectAll = "SELECT key, kind, value FROM prefs";

using sqlite::Statement;

// sqlite3_bind_blob treats a null pointer as SQL NULL; an empty view may have one.
const char* Bytes(std::string_view s) { return s.data() ? s.data() : ""; }


}  // namespace

// The writing connection with its three statements. It is handed to db_ only after all three were
// prepared, so a non-null db_ means every kind of write is ready.
struct SqlitePrefStore::Database {
    sqlite::Connection db;
    Statement upsert, deleteOne, deleteAll;

    ~Database() {
        // Statements first: close refuses while any is live.
        sqlite3_finalize(upsert.stmt);
        sqlite3_finalize(deleteOne.stmt);
        sqlite3_finalize(deleteAll.stmt);
        // Each Statement finalizes again in its own destructor; finalizing null does nothing,
        // while finalizing the same statement twice is undefined.
        upsert.stmt = deleteOne.stmt = deleteAll.stmt = nullptr;
    }
    // The persistent flag tells SQLite that the statement will be kept and reused many times, as
    // these are for the whole session.
    int Prepare(const char* sql, Statement& s) {
        return sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &s.stmt, nullptr);
    }
};

namespace {

// Built once and shared by every open, so writing, reading and salvaging all judge a file by the
// same rules. The values are positional and must follow the field order of FileLayout; the true
// asks for the full integrity check.
const sqlite::FileLayout& Layout() {
    static const sqlite::FileLayout layout{
        kApplicationId, kSchemaVersion, kCreateSchema, "preference store", true,
        // The columns, in order: a hand-edited table with the right id still must not be misread.
        [](sqlite3* db) -> std::string {
            Statement info;
            if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('prefs')", -1, &info.stmt, nullptr) !=
                SQLITE_OK)
                return "no prefs table";
            std::string columns;
            // The names are joined with a comma after each, so a sound table gives
            // "key,kind,value,". A missing table yields no rows rather than an error here, which
            // leaves the text empty and fails the comparison too.
            while (sqlite3_step(info.stmt) == SQLITE_ROW) {
                const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(info.stmt, 0));
                columns += name ? name : "?";
                columns += ',';
            }
            return columns == "key,kind,value," ? std::string() : "prefs columns " + columns;
        }};
    return layout;
}

const char* Unsaved() { return "; changes last only for this session"; }

}  // namespace

SqlitePrefStore::SqlitePrefStore(std::string path) : path_(std::move(path)) {
    using sqlite::OpenOutcome;
    sqlite::Opened opened = sqlite::OpenForWriting(path_, Layout());
    std::string readFailure;
    // A file can pass the open and still fail while its rows are read, so the load result may turn
    // the outcome into Damaged or Unavailable and send it down the branches below. LoadRows has
    // emptied the cache in that case.
    if (opened.outcome == OpenOutcome::Ok || opened.outcome == OpenOutcome::ReadOnly) {
        if (const int rc = LoadCache(opened.db.get()); rc != SQLITE_DONE) {
            opened.outcome = sqlite::IsDamage(rc) ? OpenOutcome::Damaged : OpenOutcome::Unavailable;
            opened.reason = std::string("loading: ") + sqlite3_errstr(rc);
            // Closes this connection before the same path is opened again or moved aside.
            opened.db = sqlite::Connection();
        }
    }
    if (opened.outcome == OpenOutcome::Ok) {
        // Held locally until every statement is prepared: if one fails, db_ stays null and the
        // session runs on the values already loaded, counting its changes as unsaved.
        auto db = std::make_unique<Database>();
        db->db = std::move(opened.db);
        int rc = SQLITE_OK;
        if ((rc = db->Prepare(kUpsert, db->upsert)) != SQLITE_OK ||
            (rc = db->Prepare(kDeleteOne, db->deleteOne)) != SQLITE_OK ||
            (rc = db->Prepare(kDeleteAll, db->deleteAll)) != SQLITE_OK) {
            Log::Error("prefs: cannot prepare the store " + path_ + " (" + db->db.Error() + ")" + Unsaved());
            readOnly_ = true;
            return;
        }
        db_ = std::move(db);
        checkpointer_ = std::make_unique<sqlite::Checkpointer>(path_);
        return;
    }
    if (opened.outcome == OpenOutcome::ReadOnly) {
        readOnly_ = true;
        Log::Error("prefs: store " + path_ + " is read-only; its values are loaded" + Unsaved());
        return;
    }
    if (opened.outcome == OpenOutcome::Unavailable) {
        // Nothing here says the file is damaged: read what it holds and leave it exactly as it is.
        sqlite::Opened reading = sqlite::OpenForReading(path_, Layout());
        if (reading.outcome == OpenOutcome::Ok && LoadCache(reading.db.get()) == SQLITE_DONE) {
            readOnly_ = true;
            Log::Error("prefs: cannot write the store " + path_ + " now (" + opened.reason +
                       "); its values are loaded read-only" + Unsaved());
            return;
        }
        // Only a second open that also reports damage goes on to the salvage. On any other failure
        // the file stays where it is and the cache starts empty, so readOnly_ stays false: no
        // values were loaded.
        if (reading.outcome != OpenOutcome::Damaged) {
            Log::Error("prefs: cannot open store " + path_ + " (" + opened.reason +
                       "); preferences are kept in memory for this session");
            return;
        }
        opened.reason = reading.reason;
    }

    // Real damage. What can still be read goes into the fresh file; the damaged one is kept aside.
    {
        // This has to come before the move, while path_ still names the damaged file. The block
        // closes the copy before that file is touched. If the rows cannot be read to the end,
        // LoadRows leaves the cache empty and salvaged_ becomes 0.
        sqlite::Opened salvage = sqlite::OpenSalvageCopy(path_, Layout());
        if (salvage.outcome == OpenOutcome::Ok) {
            LoadCache(salvage.db.get());
            salvaged_ = cache_.size();
        }
    }
    std::string moveError;
    // The log and journal files belong to the damaged database and go with it; left behind, they
    // would sit beside the fresh file under the names SQLite looks for.
    auto aside = MoveAside(path_, std::time(nullptr), moveError, {"-wal", "-shm", "-journal"});
    if (!aside) {
        readOnly_ = salvaged_ > 0;
        Log::Error("prefs: store file " + path_ + " is unusable (" + opened.reason + ") and could not be moved aside (" +
                   moveError + "); " + std::to_string(salvaged_) + " readable value(s) are kept in memory" + Unsaved());
        return;
    }
    movedAsidePath_ = *aside;
    sqlite::Opened fresh = sqlite::OpenForWriting(path_, Layout());
    if (fresh.outcome == OpenOutcome::Ok) {
        auto db = std::make_unique<Database>();
        db->db = std::move(fresh.db);
        if (db->Prepare(kUpsert, db->upsert) == SQLITE_OK && db->Prepare(kDeleteOne, db->deleteOne) == SQLITE_OK &&
            db->Prepare(kDeleteAll, db->deleteAll) == SQLITE_OK) {
            db_ = std::move(db);
            checkpointer_ = std::make_unique<sqlite::Checkpointer>(path_);
        }
    }
    if (db_ && salvaged_ > 0) {
        // Marks every salvaged key as waiting, so that one Flush writes them all in a single
        // transaction. If it fails they stay in unsaved_ and go with the next change. The
        // checkpointer is already set, which Flush relies on.
        for (const auto& [key, text] : cache_.Listing()) unsaved_.insert(key);
        Flush();
    }
    const std::string carried =
        salvaged_ > 0 ? "; " + std::to_string(salvaged_) + " readable value(s) were carried over" : std::string();
    if (db_) {
        Log::Error("prefs: store file " + path_ + " is unusable (" + opened.reason + "); moved it to " + movedAsidePath_ +
                   " and started a fresh store" + carried + (moveError.empty() ? std::string() : " (" + moveError + ")"));
        return;
    }
    Log::Error("prefs: store file " + path_ + " is unusable (" + opened.reason + "); moved it to " + movedAsidePath_ +
               " but cannot create a fresh store (" + fresh.reason + ")" + carried + Unsaved());
}

SqlitePrefStore::~SqlitePrefStore() {
    // The checkpointer's last checkpoint first, then the writer closes (and removes the log).
    checkpointer_.reset();
    db_.reset();
}

std::string SqlitePrefStore::DefaultPath() { return PrefsPathFromEnvironment(); }

// Waits for commits that were poked. Keys still in unsaved_ after a failed write are not among
// them, and without a writable file it returns at once.
void SqlitePrefStore::Settle() {
    if (checkpointer_) checkpointer_->Settle();
}

SqlitePrefStore::ReadResult SqlitePrefStore::ReadFile(const std::string& path, MemoryPrefStore& out,
                                                      std::string& error) {
    std::error_code ec;
    // The link itself is examined, not its target, so a dangling link is not reported as Missing.
    // Errors other than "not found" give another type and go on to the open, which supplies the
    // reason.
    if (std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found) {
        error = "no saved data at " + path;
        return ReadResult::Missing;
    }
    sqlite::Opened opened = sqlite::OpenForReading(path, Layout());
    int rc = SQLITE_DONE;
    if (opened.outcome == sqlite::OpenOutcome::Ok && (rc = LoadRows(opened.db.get(), out, path)) != SQLITE_DONE) {
        opened.outcome = sqlite::IsDamage(rc) ? sqlite::OpenOutcome::Damaged : sqlite::OpenOutcome::Unavailable;
        opened.reason = std::string("loading: ") + sqlite3_errstr(rc);
    }
    error = opened.reason;
    if (opened.outcome == sqlite::OpenOutcome::Ok) return ReadResult::Ok;
    return opened.outcome == sqlite::OpenOutcome::Damaged ? ReadResult::Damaged : ReadResult::Unreadable;
}

// Replaces the contents of into with the table's rows, all or nothing: a failure part way empties
// it again and returns the SQLite code, while a single row of an unexpected shape is just skipped
// and counted.
int SqlitePrefStore::LoadRows(sqlite3* db, MemoryPrefStore& into, const std::string& path) {
    into.DeleteAll();
    Statement all;
    int rc = sqlite3_prepare_v2(db, kSelectAll, -1, &all.stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    int skipped = 0;
    while ((rc = sqlite3_step(all.stmt)) == SQLITE_ROW) {
        // SQLite returns a null pointer for a zero-length blob, so an empty key or string is given
        // a real pointer to no bytes.
        const auto* keyBytes = static_cast<const char*>(sqlite3_column_blob(all.stmt, 0));
        const std::string_view key(keyBytes ? keyBytes : "",
                                   static_cast<std::size_t>(sqlite3_column_bytes(all.stmt, 0)));
        const int kind = sqlite3_column_int(all.stmt, 1);
        const int type = sqlite3_column_type(all.stmt, 2);
        if (kind == kKindInt && type == SQLITE_INTEGER) {
            const long long v = sqlite3_column_int64(all.stmt, 2);
            // The column holds 64 bits but the cache an int. A stored 3000000000 is above
            // 2147483647, so it falls through to the skipped count instead of being cut to a wrong
            // number.
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                into.SetInt(key, static_cast<int>(v));
                continue;
            }
        } else if (kind == kKindFloat && (type == SQLITE_FLOAT || type == SQLITE_NULL)) {
            // SQLite keeps no NaN: it stores one as NULL.
            into.SetFloat(key, type == SQLITE_NULL
                                     ? std::numeric_limits<float>::quiet_NaN()
                                     : static_cast<float>(sqlite3_column_double(all.stmt, 2)));
            continue;
        } else if (kind == kKindString && (type == SQLITE_BLOB || type == SQLITE_TEXT)) {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(all.stmt, 2));
            into.SetString(key,
                             std::string_view(bytes ? bytes : "",
                                              static_cast<std::size_t>(sqlite3_column_bytes(all.stmt, 2))));
            continue;
        }
        ++skipped;
    }
    if (rc != SQLITE_DONE) {
        into.DeleteAll();
        return rc;
    }
    if (skipped > 0)
        Log::Warning("prefs: " + std::to_string(skipped) + " unreadable value(s) in " + path +
                     " read as absent");
    return SQLITE_DONE;
}

// Brings the file's row for key in line with the cache: an upsert when the cache has a value, a
// delete when it does not. Deleting a key that the file never had also ends in SQLITE_DONE and
// counts as success.
bool SqlitePrefStore::WriteCurrent(std::string_view key) {
    const MemoryPrefStore::Value* value = cache_.Find(key);
    sqlite3_stmt* s = value ? db_->upsert.stmt : db_->deleteOne.stmt;
    // SQLITE_STATIC makes SQLite use these bytes without copying them, so key and the cached
    // string must stay unchanged until the bindings are cleared below.
    sqlite3_bind_blob64(s, 1, Bytes(key), key.size(), SQLITE_STATIC);
    if (!value) {
        // deleted: the statement takes the key alone
    } else if (const int* i = std::get_if<int>(value)) {
        sqlite3_bind_int(s, 2, kKindInt);
        sqlite3_bind_int(s, 3, *i);
    } else if (const float* f = std::get_if<float>(value)) {
        sqlite3_bind_int(s, 2, kKindFloat);
        sqlite3_bind_double(s, 3, static_cast<double>(*f));
    } else {
        const std::string& str = std::get<std::string>(*value);
        sqlite3_bind_int(s, 2, kKindString);
        sqlite3_bind_blob64(s, 3, Bytes(str), str.size(), SQLITE_STATIC);
    }
    const int rc = sqlite3_step(s);
    // The result is taken before the reset, which readies the shared statement for its next use
    // whether the step worked or not.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc == SQLITE_DONE;
}

void SqlitePrefStore::Commit(const std::function<void()>& changes) {
    ++commitDepth_;
    changes();
    // Only the outermost call flushes: with one Commit inside another the depth goes 1, 2, 1, 0
    // and the write happens at 0. Keys left from an earlier failure are written here too, even if
    // changes did nothing.
    if (--commitDepth_ == 0 && db_ && (!unsaved_.empty() || deleteAllPending_)) Flush();
}

// Every change goes to the file before the setter returns. The common case, nothing pending, writes one
// row and allocates nothing; keys that could not be written wait in unsaved_ and go with the next change.
void SqlitePrefStore::Persist(std::string_view key) {
    if (!db_) {
        ++unsavedChanges_;
        return;
    }
    // A lone statement outside BEGIN is its own transaction. This path is closed while anything
    // waits, because a pending DeleteAll or older keys must go to the file together with this
    // change.
    if (commitDepth_ == 0 && unsaved_.empty() && !deleteAllPending_) {
        if (WriteCurrent(key)) {
            checkpointer_->Poke();
            if (onCommitted_) onCommitted_(key, cache_.Find(key));
            return;
        }
        unsaved_.emplace(key);
        SaveFailed();
        return;
    }
    // The lookup comes first because emplace would build a std::string even for a key that is
    // already waiting.
    if (unsaved_.find(key) == unsaved_.end()) unsaved_.emplace(key);
    if (commitDepth_ == 0) Flush();
}

void SqlitePrefStore::Flush() {
    sqlite3* db = db_->db.get();
    // IMMEDIATE takes the write lock at the start, so a busy file is noticed before any row is
    // written.
    bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    // The wipe comes before the rows, since the waiting keys were changed after it. DeleteAll
    // followed by SetInt("a", 1) in one Commit leaves just "a" in the table.
    if (ok && deleteAllPending_) {
        ok = sqlite3_step(db_->deleteAll.stmt) == SQLITE_DONE;
        sqlite3_reset(db_->deleteAll.stmt);
    }
    for (auto it = unsaved_.begin(); ok && it != unsaved_.end(); ++it) ok = WriteCurrent(*it);
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    // unsaved_ and deleteAllPending_ are left as they are, so the next change tries the whole
    // batch again. When BEGIN itself failed, the ROLLBACK has nothing to undo and its error is
    // ignored.
    if (!ok) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        SaveFailed();
        return;
    }
    checkpointer_->Poke();
    deleteAllPending_ = false;
    if (onCommitted_)
        for (const std::string& key : unsaved_) onCommitted_(key, cache_.Find(key));
    unsaved_.clear();
}

// Counts one per failed attempt, however many keys were in it, and logs just the first failure of
// the session so that a full disk does not fill the log.
void SqlitePrefStore::SaveFailed() {
    ++unsavedChanges_;
    if (failureLogged_) return;
    failureLogged_ = true;
    Log::Error("prefs: could not save to " + path_ + ": " + db_->db.Error() +
               " (kept for this session; written again with the next change)");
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

// The cache must change before Persist is called, because WriteCurrent looks the value up there;
// the other setters and DeleteKey keep the same order.
void SqlitePrefStore::SetInt(std::string_view key, int value) {
    cache_.SetInt(key, value);
    Persist(key);
}
void SqlitePrefStore::SetFloat(std::string_view key, float value) {
    cache_.SetFloat(key, value);
    Persist(key);
}
void SqlitePrefStore::SetString(std::string_view key, std::string_view value) {
    cache_.SetString(key, value);
    Persist(key);
}
void SqlitePrefStore::DeleteKey(std::string_view key) {
    cache_.DeleteKey(key);
    Persist(key);
}
void SqlitePrefStore::DeleteAll() {
    cache_.DeleteAll();
    // Earlier waiting keys are covered by the wipe, so they are dropped. After SetInt("a", 1),
    // DeleteAll and SetInt("b", 2) in one Commit, only "b" is still waiting when Flush runs.
    unsaved_.clear();
    if (!db_) {
        ++unsavedChanges_;
        return;
    }
    deleteAllPending_ = true;
    if (commitDepth_ == 0) Flush();
}

}  // namespace engine
