#pragma once
// Opening one of the game's SQLite files (preferences, analytics records) and checking that it is sound
// and ours, written once for every store.
//
// What an open can find, and what the stores do about it:
//   Ok          the file is ours and writable (created with its schema when new).
//   ReadOnly    ours and sound but only readable (a read-only file or folder): its values are loaded, the
//               session keeps changes in memory.
//   Damaged     real damage: not a database, a damaged header, pages that fail the check, another layout.
//               Only this may move a file aside.
//   Unavailable a passing failure (disk full, an I/O error, the file busy): the file is left exactly as it is.
//
// Writers run in WAL mode with synchronous=NORMAL: a commit is one write into the log, in the kernel when
// it returns (so it survives the process being killed) but not yet on the platter. Checkpoints, the only
// place that waits on the disk, are not run by the writing connection (see Checkpointer).
#include <sqlite3.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace engine::sqlite {

// What a file of ours looks like.
struct FileLayout {
    int applicationId = 0;   // marks the file as ours (PRAGMA application_id)
    int schemaVersion = 1;   // PRAGMA user_version
    const char* createSql = "";  // the schema, run once in a new file
    const char* what = "";       // "preference store": for messages
    bool fullCheck = true;       // integrity_check (every index) or quick_check (large files)
    // Further layout checks on a file with the right id and version: empty when fine, else the reason.
    std::function<std::string(sqlite3*)> checkLayout;
};

enum class OpenOutcome { Ok, ReadOnly, Damaged, Unavailable };

// One open connection; closes it when destroyed (and removes the private copy it may read from).
class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& other) noexcept;
    Connection& operator=(Connection&& other) noexcept;

    sqlite3* get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    std::string Error() const;
    int Exec(const char* sql) const;

private:
    friend struct Opener;
    sqlite3* handle_ = nullptr;
    std::string privateCopyDir_;
};

struct Opened {
    OpenOutcome outcome = OpenOutcome::Unavailable;
    std::string reason;  // empty when Ok
    Connection db;       // open when Ok or ReadOnly
};

// Opens for writing, creating missing parent folders and, in a new file, the schema.
Opened OpenForWriting(const std::string& path, const FileLayout& layout);

// Opens an existing file only to read it, creating, moving and changing no file in its folder: in place
// when that needs nothing new (no log, or a log with its index), else from a private copy. Works in a
// read-only folder. Outcome Unavailable with a reason when there is no file.
Opened OpenForReading(const std::string& path, const FileLayout& layout);

// Reads what can still be read of a damaged file: a copy in memory with a damaged header repaired.
// Damaged when even that cannot be read as a file of this layout.
Opened OpenSalvageCopy(const std::string& path, const FileLayout& layout);

// A single-value read (a pragma, a count): the sqlite result code; `out` gets the first column.
int QueryInt(sqlite3* db, const char* sql, long long& out);

// Owns one prepared statement.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt); }
};

// The file's pages are damaged or it is not a database at all.
bool IsDamage(int rc);

// Runs the log's checkpoints on a thread of its own, with its own connection, a short while after each
// burst of commits: the writer never waits on the disk. A checkpoint syncs the log, copies it into the
// file and syncs that, so a commit is safe against power loss once the checkpoint after it is done
// (Settle() waits for that).
class Checkpointer {
public:
    explicit Checkpointer(std::string path);
    ~Checkpointer();  // stops after a last checkpoint
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    // A commit was made: one wake of the thread at most.
    void Poke();
    // Blocks until every commit poked so far is checkpointed (tests, tools, shutdown).
    void Settle();

private:
    void Run();

    std::string path_;
    std::mutex mutex_;
    std::condition_variable wake_, settled_;
    unsigned long long poked_ = 0, done_ = 0;
    bool stop_ = false;
    bool hurry_ = false;  // someone waits in Settle: skip gathering
    std::thread thread_;
};

}  // namespace engine::sqlite
