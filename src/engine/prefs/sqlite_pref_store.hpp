#pragma once
// The preference store the game ships with: one SQLite file, written through on every set.
//
// Durability: the file runs in WAL mode with synchronous=FULL and every set is its own autocommit
// transaction, so a set has been fsynced to the log when it returns and survives the process being
// killed or the device losing power right after. WAL rather than a rollback journal because a commit
// then costs one append and one fsync instead of journal write + two fsyncs + journal delete, and
// preference writes come in bursts (end of a run, settings screen).
//
// Reads never touch the disk: every value is loaded into a memory cache at open and sets update the cache
// first. A file that is not a database, fails its integrity check or has another layout is moved aside to
// "<name>.corrupt-YYYYMMDD-HHMMSS" (never overwritten or deleted), reported through Log::Error, and a
// fresh file is started; when even that fails (read-only folder, file locked by another copy of the game)
// the store keeps values in memory for the session and says so. A read-only file is loaded and kept
// read-only: changes last for the session.
//
// Main-thread only, like the rest of the frame code.
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/pref_store.hpp"

namespace engine {

class SqlitePrefStore : public IPrefStore {
public:
    // Opens or creates the file, creating missing parent folders. Never throws: problems are logged.
    explicit SqlitePrefStore(std::string path);
    ~SqlitePrefStore() override;
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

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

    const std::string& path() const { return path_; }
    // False when the store fell back to memory: sets last only as long as the process.
    bool persistent() const { return db_ != nullptr; }
    // True when the open found a damaged file and moved it aside; movedAsidePath() says where to.
    bool recoveredFromCorruption() const { return !movedAsidePath_.empty(); }
    const std::string& movedAsidePath() const { return movedAsidePath_; }
    std::size_t size() const { return cache_.size(); }

private:
    struct Database;
    enum class OpenOutcome { Ok, ReadOnly, Damaged, Failed };
    struct OpenResult {
        OpenOutcome outcome;
        std::string reason;
    };

    OpenResult TryOpen();
    int LoadCache(Database& db);  // an sqlite result code: SQLITE_DONE when all rows were read
    void Close();
    void WriteRow(std::string_view key, const MemoryPrefStore::Value& value);
    void RemoveRows(std::string_view key, bool all);

    std::string path_;
    std::string movedAsidePath_;
    std::unique_ptr<Database> db_;
    MemoryPrefStore cache_;
};

}  // namespace engine
