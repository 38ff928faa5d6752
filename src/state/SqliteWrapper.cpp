/*
 * Turns SQLite result codes into StepError values, so that callers can tell a busy file from a
 * damaged one. Each function that can fail hands its code to fail(), which fills the caller's
 * error and leaves the return value to say only that the step failed. On success the error is left
 * untouched, so a reused StepError keeps its old contents.
 */
#include "state/SqliteWrapper.h"

namespace bullride {

// The low byte of an extended code is its primary code: SQLITE_CORRUPT_INDEX is 779, and 779 &
// 0xff gives 11, SQLITE_CORRUPT.
bool isDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

void fail(StepError& err, sqlite3* db, int rc, std::string_view what) {
    int primary = rc & 0xff;
    err.code = rc;
    err.busy = primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
    err.damaged = isDamage(rc);
    err.message = std::string(what) + ": " + sqlite3_errstr(rc);
    const char* detail = db ? sqlite3_errmsg(db) : nullptr;
    // SQLite's detail often equals the generic text, so it is added only when it says something
    // new.
    if (detail && err.message.find(detail) == std::string::npos)
        err.message += std::string(" (") + detail + ")";
}

DbHandle openDb(const std::string& path, int flags, std::string_view what, StepError& err) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    // Ownership comes before the check because SQLite usually returns a handle even when opening
    // fails, and that handle must be closed too. It stays open until fail() has read its message.
    DbHandle db(raw);
    if (rc != SQLITE_OK) {
        fail(err, raw, rc, what);
        return nullptr;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kOpenBusyTimeoutMs);
    return db;
}

bool exec(sqlite3* db, const std::string& sql, StepError& err) {
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        return true;
    fail(err, db, rc, sql);
    return false;
}

bool prepare(sqlite3* db, const char* sql, sqlite3_stmt** out, StepError& err) {
    int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
    if (rc == SQLITE_OK)
        return true;
    fail(err, db, rc, sql);
    return false;
}

std::string columnText(sqlite3_stmt* stmt, int column) {
    // The text is fetched before its length, since fetching may convert the value and change its
    // byte count.
    const unsigned char* text = sqlite3_column_text(stmt, column);
    int bytes = sqlite3_column_bytes(stmt, column);
    if (!text)
        return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes));
}

namespace {

template <class T, class Read>
std::optional<T> queryFirst(sqlite3* db, const char* sql, StepError& err, T none, Read column) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    // Finalizes the statement on every return path, after the column or the error has been read.
    Statement stmt(raw);
    if (rc != SQLITE_OK) {
        fail(err, db, rc, sql);
        return std::nullopt;
    }
    rc = sqlite3_step(raw);
    if (rc == SQLITE_ROW)
        return column(raw);
    if (rc == SQLITE_DONE)
        return none;
    fail(err, db, rc, sql);
    return std::nullopt;
}

} // namespace

std::optional<std::string> queryText(sqlite3* db, const char* sql, StepError& err) {
    return queryFirst<std::string>(db, sql, err, std::string(),
                                   [](sqlite3_stmt* st) { return columnText(st, 0); });
}

std::optional<std::int64_t> queryInt(sqlite3* db, const char* sql, StepError& err) {
    return queryFirst<std::int64_t>(db, sql, err, 0,
                                    [](sqlite3_stmt* st) { return sqlite3_column_int64(st, 0); });
}

} // namespace bullride
