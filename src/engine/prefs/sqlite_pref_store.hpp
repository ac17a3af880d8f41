#pragma once
// The preference store the game ships with: one SQLite file, written through on every set.
//
// Durability: every set is its own transaction, committed before the set returns, in WAL mode with
// synchronous=NORMAL. A commit is one write() into the log and no fsync, so the frame never waits on the
// disk, and the value is in the kernel when the set returns: it survives the game being killed at any
// moment. A thread of the store (sqlite::Checkpointer) syncs the log and copies it into the file about
// 40 ms after each burst of sets. Power-loss window: the sets of the last burst, until that checkpoint has
// synced (at most about 40 ms plus two fsyncs after the last set); the file itself is never left damaged
// by a power loss. Commit(fn) groups the sets of one moment into one transaction (durable when it returns).
//
// Reads never touch the disk: every value is loaded into a memory cache at open and sets update the cache
// first. At open (see sqlite_file.hpp for what counts as what):
//   - real damage (not a database, a damaged header byte, pages that fail the check, another layout):
//     the values that can still be read are carried into a fresh file and the damaged one is moved aside
//     to "<name>.corrupt-YYYYMMDD-HHMMSS" (never overwritten or deleted);
//   - a passing failure (disk full, an I/O error) or a read-only file or folder: the saved values are
//     loaded read-only and changes last for the session; the file is left exactly as it was;
//   - no file can be had at all: values are kept in memory.
// Each of these is reported through Log::Error; sets that live only in memory are counted
// (unsavedChanges), and a set that fails later (disk full during play) is kept and written again with the
// next set that succeeds.
//
// Main-thread only, like the rest of the frame code. One game per data folder (see folder_lock.hpp).
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/prefs/pref_store.hpp"

struct sqlite3;

namespace engine {

namespace sqlite {
class Checkpointer;
}

class SqlitePrefStore : public IPrefStore {
public:
    // Opens or creates the file, creating missing parent folders. Never throws: problems are logged.
    explicit SqlitePrefStore(std::string path);
    ~SqlitePrefStore() override;
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    // Reads a store file without changing, creating or moving anything (listing tools): fills `out` and
    // returns Ok, or says why not in `error`.
    enum class ReadResult { Ok, Missing, Damaged, Unreadable };
    static ReadResult ReadFile(const std::string& path, MemoryPrefStore& out, std::string& error);

    // $VEXAROO_DATA_DIR/prefs.sqlite3, else $XDG_DATA_HOME/vexaroo/prefs.sqlite3, else
    // $HOME/.local/share/vexaroo/prefs.sqlite3 (see prefs_location.hpp).
    static std::string DefaultPath();

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    std::vector<std::pair<std::string, std::string>> Listing() const override { return cache_.Listing(); }
    unsigned long unsavedChanges() const override { return unsavedChanges_; }

    // Runs `changes` (sets and deletes on this store) as one transaction: one commit for all of them.
    // Nested calls join the outer one.
    void Commit(const std::function<void()>& changes);
    // Waits until every set so far is synced to the disk (tools and tests; never the frame).
    void Settle();
    // Called on the caller's thread for each change once it is committed to the file (the value is null
    // for a deletion): lets the game tell what it has saved.
    using CommitListener = std::function<void(std::string_view key, const MemoryPrefStore::Value* value)>;
    void SetCommitListener(CommitListener listener) { onCommitted_ = std::move(listener); }

    const std::string& path() const { return path_; }
    // False when sets cannot reach the file this session (read-only, a passing failure, no file at all).
    bool persistent() const { return db_ != nullptr; }
    // True when the file's values were loaded but it cannot be written this session.
    bool readOnly() const { return readOnly_; }
    // True when the open found a damaged file and moved it aside; movedAsidePath() says where to.
    bool recoveredFromCorruption() const { return !movedAsidePath_.empty(); }
    const std::string& movedAsidePath() const { return movedAsidePath_; }
    // Values carried over from a damaged file into the fresh one.
    std::size_t salvagedValues() const { return salvaged_; }
    std::size_t size() const { return cache_.size(); }
    // The stored value, whatever its type; null when absent.
    const MemoryPrefStore::Value* Find(std::string_view key) const { return cache_.Find(key); }

private:
    struct Database;

    void Persist(std::string_view key);
    void Flush();       // the waiting changes in one transaction
    void SaveFailed();
    bool WriteCurrent(std::string_view key);  // the cached value of key, or its deletion
    int LoadCache(::sqlite3* db) { return LoadRows(db, cache_, path_); }
    // An sqlite result code: SQLITE_DONE when all rows were read into `into`.
    static int LoadRows(::sqlite3* db, MemoryPrefStore& into, const std::string& path);

    std::string path_;
    std::string movedAsidePath_;
    std::unique_ptr<Database> db_;
    std::unique_ptr<sqlite::Checkpointer> checkpointer_;
    MemoryPrefStore cache_;
    CommitListener onCommitted_;
    std::set<std::string, std::less<>> unsaved_;  // keys whose last change has not reached the file
    unsigned long unsavedChanges_ = 0;
    std::size_t salvaged_ = 0;
    int commitDepth_ = 0;
    bool readOnly_ = false;
    bool deleteAllPending_ = false;
    bool failureLogged_ = false;
};

}  // namespace engine
