#pragma once
// Small pieces shared by the SQLite-backed stores (preferences, analytics records).
#include <sqlite3.h>

namespace engine::sqlite {

// Owns one prepared statement.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt); }
};

// The file is not a database of ours at all (or its pages are damaged).
inline bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// A single-value read (a pragma, a count): the sqlite result code; `out` gets the first column.
inline int QueryInt(sqlite3* db, const char* sql, long long& out) {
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

}  // namespace engine::sqlite
