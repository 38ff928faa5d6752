#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace bullride {

// Small owners and error helpers around the SQLite C API, as the save store uses it.

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;

struct StmtFinalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// A failed step. "busy" means another program holds the file: no reason to call it broken.
// "damaged" means SQLite found the file's contents broken.
struct StepError {
    int code = SQLITE_OK;
    bool busy = false;
    bool damaged = false;
    std::string message;
};

// SQLite's word that the file's contents are broken (as opposed to busy, full or unreadable).
bool isDamage(int rc);

// At open we may wait for a previous run that is still closing the file; frames never wait.
inline constexpr int kOpenBusyTimeoutMs = 2000;
inline constexpr int kCloseBusyTimeoutMs = 2000;

// Fills `err` from a result code: "<what>: <reason> (<detail>)".
void fail(StepError& err, sqlite3* db, int rc, std::string_view what);

// Opens with extended result codes and the open-time busy wait. On failure `err` says
// "<what>: ..." and the handle is null.
DbHandle openDb(const std::string& path, int flags, std::string_view what, StepError& err);

bool exec(sqlite3* db, const std::string& sql, StepError& err);
bool prepare(sqlite3* db, const char* sql, sqlite3_stmt** out, StepError& err);

// A column as bytes; a null column is empty.
std::string columnText(sqlite3_stmt* stmt, int column);

// The first column of the first row: "" or 0 when there is no row, nullopt on an error.
std::optional<std::string> queryText(sqlite3* db, const char* sql, StepError& err);
std::optional<std::int64_t> queryInt(sqlite3* db, const char* sql, StepError& err);

} // namespace bullride
