#include "engine/prefs/sqlite_file.hpp"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "engine/core/log.hpp"

namespace engine::sqlite {
namespace {

namespace fs = std::filesystem;

constexpr int kBusyTimeoutMs = 1000;
// Bytes 18 and 19 of the header: the format versions SQLite needs to write and to read the file
// (1 rollback journal, 2 WAL). Anything above makes SQLite refuse to write, or to read at all.
constexpr std::size_t kWriteVersionByte = 18;
constexpr std::size_t kReadVersionByte = 19;
constexpr std::size_t kHeaderSize = 100;
constexpr char kMagic[] = "SQLite format 3";  // with its NUL: the first 16 bytes

struct Header {
    bool read = false;    // false: the file could not be read (not: is not a database)
    bool ours = false;    // starts like an SQLite file
    int writeVersion = 0, readVersion = 0;
};

Header ReadHeader(const std::string& path) {
    Header h;
    std::ifstream in(path, std::ios::binary);
    if (!in) return h;
    std::array<char, kHeaderSize> bytes{};
    in.read(bytes.data(), bytes.size());
    if (in.bad()) return h;
    h.read = true;
    if (in.gcount() < static_cast<std::streamsize>(kHeaderSize)) return h;
    h.ours = std::equal(kMagic, kMagic + sizeof kMagic, bytes.begin());
    h.writeVersion = static_cast<unsigned char>(bytes[kWriteVersionByte]);
    h.readVersion = static_cast<unsigned char>(bytes[kReadVersionByte]);
    return h;
}

// Empty when the header is fine (or not SQLite's at all: SQLite itself says that one).
std::string HeaderDamage(const Header& h) {
    if (!h.ours) return {};
    if (h.writeVersion > 2 || h.writeVersion == 0)
        return "damaged header: write version " + std::to_string(h.writeVersion);
    if (h.readVersion > 2 || h.readVersion == 0)
        return "damaged header: read version " + std::to_string(h.readVersion);
    return {};
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}
bool NonEmpty(const std::string& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    return !ec && size > 0;
}

// A path as an SQLite URI: only the characters URIs give a meaning to are escaped.
std::string UriOf(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (const char c : fs::absolute(path).string()) {
        if (c == '%' || c == '?' || c == '#') {
            char esc[4];
            std::snprintf(esc, sizeof esc, "%%%02X", static_cast<unsigned char>(c));
            uri += esc;
        } else {
            uri += c;
        }
    }
    return uri + "?" + query;
}

OpenOutcome Classify(int rc) { return IsDamage(rc) ? OpenOutcome::Damaged : OpenOutcome::Unavailable; }

}  // namespace

struct Opener {
    static sqlite3*& Handle(Connection& c) { return c.handle_; }
    static std::string& CopyDir(Connection& c) { return c.privateCopyDir_; }
};

namespace {

Opened Fail(Opened& o, int rc, const std::string& what) {
    o.outcome = Classify(rc);
    o.reason = what + ": " + o.db.Error();
    o.db = Connection();
    return std::move(o);
}
Opened Verdict(OpenOutcome outcome, std::string reason) {
    Opened o;
    o.outcome = outcome;
    o.reason = std::move(reason);
    return o;
}

// The check every open runs: sound pages, our id and version, the store's own layout. `fresh` says
// whether the file holds no table yet.
Opened Check(Opened o, const FileLayout& layout, bool& fresh) {
    sqlite3* db = o.db.get();
    {
        Statement check;
        int rc = sqlite3_prepare_v2(db, layout.fullCheck ? "PRAGMA integrity_check" : "PRAGMA quick_check", -1,
                                    &check.stmt, nullptr);
        if (rc != SQLITE_OK) return Fail(o, rc, "integrity check");
        rc = sqlite3_step(check.stmt);
        if (rc != SQLITE_ROW) return Fail(o, rc, "integrity check");
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.stmt, 0));
        if (!verdict || std::string_view(verdict) != "ok")
            return Verdict(OpenOutcome::Damaged, std::string("integrity check failed: ") + (verdict ? verdict : "?"));
    }
    long long tables = 0, appId = 0, version = 0;
    int rc = SQLITE_OK;
    if ((rc = QueryInt(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table'", tables)) != SQLITE_OK ||
        (rc = QueryInt(db, "PRAGMA application_id", appId)) != SQLITE_OK ||
        (rc = QueryInt(db, "PRAGMA user_version", version)) != SQLITE_OK)
        return Fail(o, rc, "reading layout");
    fresh = tables == 0;
    if (!fresh) {
        if (appId != layout.applicationId)
            return Verdict(OpenOutcome::Damaged, std::string("wrong layout: not a ") + layout.what);
        if (version != layout.schemaVersion)
            return Verdict(OpenOutcome::Damaged, "wrong layout: version " + std::to_string(version));
        if (layout.checkLayout) {
            std::string problem = layout.checkLayout(db);
            if (!problem.empty()) return Verdict(OpenOutcome::Damaged, "wrong layout: " + problem);
        }
    }
    o.outcome = OpenOutcome::Ok;
    return o;
}

Opened OpenRaw(const std::string& name, int flags) {
    Opened o;
    const int rc = sqlite3_open_v2(name.c_str(), &Opener::Handle(o.db), flags, nullptr);
    if (rc != SQLITE_OK) return Fail(o, rc, "open");
    sqlite3_extended_result_codes(o.db.get(), 1);
    sqlite3_busy_timeout(o.db.get(), kBusyTimeoutMs);
    o.outcome = OpenOutcome::Ok;
    return o;
}

// Copies the file (and its log, when it has one) into a private folder and opens the copy there, with
// `fixHeader` setting damaged version bytes back to what the copy's log needs.
Opened OpenPrivateCopy(const std::string& path, const FileLayout& layout, bool fixHeader) {
    const char* tmp = std::getenv("TMPDIR");
    std::string tmpl = (fs::path(tmp && *tmp ? tmp : "/tmp") / "vexaroo-read-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return Verdict(OpenOutcome::Unavailable, "no private folder to read a copy in");
    Connection guard;
    Opener::CopyDir(guard) = tmpl;  // removes the folder on every way out
    const std::string copy = (fs::path(tmpl) / "copy.sqlite3").string();
    std::error_code ec;
    fs::copy_file(path, copy, ec);
    if (ec) return Verdict(OpenOutcome::Unavailable, "cannot copy " + path + ": " + ec.message());
    const bool hasLog = NonEmpty(path + "-wal");
    if (hasLog) {
        fs::copy_file(path + "-wal", copy + "-wal", ec);
        if (ec) return Verdict(OpenOutcome::Unavailable, "cannot copy " + path + "-wal: " + ec.message());
    }
    if (fixHeader) {
        std::fstream f(copy, std::ios::binary | std::ios::in | std::ios::out);
        const char version = hasLog ? 2 : 1;
        f.seekp(kWriteVersionByte);
        f.write(&version, 1);
        f.write(&version, 1);
        if (!f) return Verdict(OpenOutcome::Unavailable, "cannot repair the copy's header");
    }
    Opened o = OpenRaw(copy, SQLITE_OPEN_READWRITE);
    if (o.outcome != OpenOutcome::Ok) return o;
    Opener::CopyDir(o.db) = std::move(Opener::CopyDir(guard));
    bool fresh = false;
    return Check(std::move(o), layout, fresh);
}

}  // namespace

Connection::~Connection() {
    if (handle_) sqlite3_close_v2(handle_);
    if (!privateCopyDir_.empty()) {
        std::error_code ec;
        fs::remove_all(privateCopyDir_, ec);
    }
}
Connection::Connection(Connection&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), privateCopyDir_(std::move(other.privateCopyDir_)) {
    other.privateCopyDir_.clear();
}
Connection& Connection::operator=(Connection&& other) noexcept {
    if (this != &other) {
        Connection old(std::move(*this));
        handle_ = std::exchange(other.handle_, nullptr);
        privateCopyDir_ = std::move(other.privateCopyDir_);
        other.privateCopyDir_.clear();
    }
    return *this;
}
std::string Connection::Error() const { return handle_ ? sqlite3_errmsg(handle_) : "out of memory"; }
int Connection::Exec(const char* sql) const { return sqlite3_exec(handle_, sql, nullptr, nullptr, nullptr); }

bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

int QueryInt(sqlite3* db, const char* sql, long long& out) {
    Statement s;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s.stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(s.stmt);
    if (rc == SQLITE_ROW) {
        out = sqlite3_column_int64(s.stmt, 0);
        return SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

Opened OpenForWriting(const std::string& path, const FileLayout& layout) {
    std::error_code ec;
    const fs::path file(path);
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec)
            return Verdict(OpenOutcome::Unavailable,
                           "cannot create folder " + file.parent_path().string() + ": " + ec.message());
    }
    if (Exists(path)) {
        const Header header = ReadHeader(path);
        if (!header.read) return Verdict(OpenOutcome::Unavailable, "cannot read " + path);
        if (std::string damage = HeaderDamage(header); !damage.empty())
            return Verdict(OpenOutcome::Damaged, std::move(damage));
    }
    Opened o = OpenRaw(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (o.outcome != OpenOutcome::Ok) return o;
    bool fresh = false;
    o = Check(std::move(o), layout, fresh);
    if (o.outcome != OpenOutcome::Ok) return o;

    // Still worth reading: the player keeps their progress for the session even if it cannot be saved.
    if (sqlite3_db_readonly(o.db.get(), "main") == 1) {
        o.outcome = OpenOutcome::ReadOnly;
        o.reason = "the file is read-only";
        return o;
    }
    {
        // journal_mode answers with the mode in force; anything but wal means the file system refused it.
        // The store still works, each commit then syncs the rollback journal.
        Statement mode;
        int rc = sqlite3_prepare_v2(o.db.get(), "PRAGMA journal_mode=WAL", -1, &mode.stmt, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(mode.stmt);
        if (rc != SQLITE_ROW) return Fail(o, rc, "setting journal mode");
        const auto* m = reinterpret_cast<const char*>(sqlite3_column_text(mode.stmt, 0));
        if (!m || std::string_view(m) != "wal")
            Log::Warning(std::string(layout.what) + " " + path + " runs in journal mode " + (m ? m : "?"));
    }
    // No checkpoint by the writer: it would wait on the disk (see Checkpointer).
    if (int rc = o.db.Exec("PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0"); rc != SQLITE_OK)
        return Fail(o, rc, "setting synchronous");
    if (fresh) {
        const std::string create = std::string("BEGIN IMMEDIATE;") + layout.createSql +
                                   ";PRAGMA application_id=" + std::to_string(layout.applicationId) +
                                   ";PRAGMA user_version=" + std::to_string(layout.schemaVersion) + ";COMMIT;";
        if (int rc = o.db.Exec(create.c_str()); rc != SQLITE_OK) {
            o.db.Exec("ROLLBACK");
            return Fail(o, rc, std::string("creating the ") + layout.what);
        }
    }
    return o;
}

Opened OpenForReading(const std::string& path, const FileLayout& layout) {
    if (!Exists(path)) return Verdict(OpenOutcome::Unavailable, "there is no file " + path);
    const Header header = ReadHeader(path);
    if (!header.read) return Verdict(OpenOutcome::Unavailable, "cannot read " + path);
    if (std::string damage = HeaderDamage(header); !damage.empty())
        return Verdict(OpenOutcome::Damaged, std::move(damage));

    // Without a log everything is in the file itself: read it as unchangeable, which creates nothing.
    // With a log and its index (a running or killed game left them) read in place. A log without its
    // index would need a new file: read a private copy instead.
    const bool hasLog = NonEmpty(path + "-wal");
    if (!hasLog || Exists(path + "-shm")) {
        Opened o = OpenRaw(UriOf(path, hasLog ? "mode=ro" : "immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
        bool fresh = false;
        if (o.outcome == OpenOutcome::Ok) o = Check(std::move(o), layout, fresh);
        if (o.outcome != OpenOutcome::Unavailable) return o;
    }
    return OpenPrivateCopy(path, layout, false);
}

Opened OpenSalvageCopy(const std::string& path, const FileLayout& layout) {
    Opened o = OpenPrivateCopy(path, layout, HeaderDamage(ReadHeader(path)).size() > 0);
    // The copy is only read: pages that fail the check may still give up most rows.
    if (o.outcome == OpenOutcome::Damaged && o.db) o.outcome = OpenOutcome::Ok;
    return o;
}

Checkpointer::Checkpointer(std::string path) : path_(std::move(path)), thread_([this] { Run(); }) {}

Checkpointer::~Checkpointer() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void Checkpointer::Poke() {
    {
        std::lock_guard lock(mutex_);
        ++poked_;
    }
    wake_.notify_one();
}

void Checkpointer::Settle() {
    std::unique_lock lock(mutex_);
    const unsigned long long target = poked_;
    hurry_ = true;
    wake_.notify_one();
    settled_.wait(lock, [&] { return done_ >= target || stop_; });
}

void Checkpointer::Run() {
    // Gathers a burst (the writes of one level end come over a few frames) into one checkpoint.
    constexpr auto kGather = std::chrono::milliseconds(40);
    Connection db;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || poked_ > done_; });
        if (poked_ == done_) break;  // stopping with nothing left to do
        if (!stop_ && !hurry_) wake_.wait_for(lock, kGather, [&] { return stop_ || hurry_; });
        hurry_ = false;
        const unsigned long long target = poked_;
        lock.unlock();
        if (!db) {
            Opened o = OpenRaw(path_, SQLITE_OPEN_READWRITE);
            // A connection finds the log only once it has read the file: before, a checkpoint does nothing.
            long long pages = 0;
            if (o.outcome == OpenOutcome::Ok && QueryInt(o.db.get(), "PRAGMA page_count", pages) == SQLITE_OK)
                db = std::move(o.db);
        }
        // A passive checkpoint takes no lock the writer needs: the game's commits go on meanwhile.
        if (db) sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
        done_ = target;
        settled_.notify_all();
    }
    settled_.notify_all();
}

}  // namespace engine::sqlite
