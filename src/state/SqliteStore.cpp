#include "state/SqliteStore.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

namespace bullride {

namespace fs = std::filesystem;

namespace {

// Marks the file as one of our saves ("BRID"), so a stranger's database is never mistaken
// for progress.
constexpr int kApplicationId = 0x42524944;
constexpr int kSchemaVersion = 1;
// The kind column: 1 integer, 2 text.
constexpr std::int64_t kKindInt = 1;
constexpr std::int64_t kKindText = 2;
// At open we may wait for a previous run that is still closing the file; frames never wait.
constexpr int kOpenBusyTimeoutMs = 2000;
constexpr int kCloseBusyTimeoutMs = 2000;

constexpr const char* kCreateTable = "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, kind "
                                     "INTEGER NOT NULL, int_value INTEGER, text_value TEXT)";
constexpr const char* kUpsert =
    "INSERT INTO kv(key, kind, int_value, text_value) VALUES(?1, ?2, ?3, ?4) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, int_value = excluded.int_value, "
    "text_value = excluded.text_value";
constexpr const char* kSelectAll = "SELECT key, kind, int_value, text_value FROM kv";
constexpr const char* kSiblings[] = {"-wal", "-shm", "-journal"};

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;
struct StmtFinalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// A failed step. "busy" means another program holds the file: no reason to call it broken.
struct StepError {
    int code = SQLITE_OK;
    bool busy = false;
    std::string message;
};

void fail(StepError& err, sqlite3* db, int rc, std::string_view what) {
    int primary = rc & 0xff;
    err.code = rc;
    err.busy = primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
    err.message = std::string(what) + ": " + sqlite3_errstr(rc);
    const char* detail = db ? sqlite3_errmsg(db) : nullptr;
    if (detail && err.message.find(detail) == std::string::npos)
        err.message += std::string(" (") + detail + ")";
}

bool exec(sqlite3* db, const std::string& sql, StepError& err) {
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        return true;
    fail(err, db, rc, sql);
    return false;
}

std::string columnText(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    int bytes = sqlite3_column_bytes(stmt, column);
    if (!text)
        return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes));
}

// The first column of the first row, read by `column`; `none` when there is no row.
template <class T, class Read>
std::optional<T> queryFirst(sqlite3* db, const char* sql, StepError& err, T none, Read column) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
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

std::optional<std::string> queryText(sqlite3* db, const char* sql, StepError& err) {
    return queryFirst<std::string>(db, sql, err, std::string(),
                                   [](sqlite3_stmt* st) { return columnText(st, 0); });
}

std::optional<std::int64_t> queryInt(sqlite3* db, const char* sql, StepError& err) {
    return queryFirst<std::int64_t>(db, sql, err, 0,
                                    [](sqlite3_stmt* st) { return sqlite3_column_int64(st, 0); });
}

bool prepare(sqlite3* db, const char* sql, sqlite3_stmt** out, StepError& err) {
    int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
    if (rc == SQLITE_OK)
        return true;
    fail(err, db, rc, sql);
    return false;
}

// WAL keeps a killed run from damaging the file; NORMAL sync is enough for that (a commit is
// safe once written, even if the process dies) and spares every frame an fsync. A power cut
// may lose the last few frames, never the file.
bool tuneConnection(sqlite3* db, Log& log, const std::string& path, StepError& err) {
    auto mode = queryText(db, "PRAGMA journal_mode=WAL", err);
    if (!mode)
        return false;
    if (*mode != "wal")
        log.warning("save file " + path + " stays in journal mode " + *mode +
                    " (WAL not available here); saving still works");
    return exec(db, "PRAGMA synchronous=NORMAL", err);
}

bool hasOurTable(sqlite3* db, StepError& err) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA table_info(kv)", -1, &raw, nullptr);
    Statement stmt(raw);
    if (rc != SQLITE_OK) {
        fail(err, db, rc, "PRAGMA table_info(kv)");
        return false;
    }
    static constexpr std::string_view expected[] = {"key", "kind", "int_value", "text_value"};
    std::size_t columns = 0;
    bool keyIsPrimary = false;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        std::string name = columnText(raw, 1);
        if (columns >= std::size(expected) || name != expected[columns]) {
            err.message = "the save table has an unexpected column \"" + name + "\"";
            return false;
        }
        if (columns == 0)
            keyIsPrimary = sqlite3_column_int(raw, 5) == 1;
        ++columns;
    }
    if (rc != SQLITE_DONE) {
        fail(err, db, rc, "PRAGMA table_info(kv)");
        return false;
    }
    if (columns != std::size(expected) || !keyIsPrimary) {
        err.message = "the save table kv is missing or laid out differently";
        return false;
    }
    return true;
}

// Something is at this path (even if we may not be allowed to look at it).
bool present(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0)
        return true;
    return errno != ENOENT && errno != ENOTDIR;
}

struct LoadedRow {
    bool keyMissing = false;
    std::string key;
    int kindType = SQLITE_NULL;
    std::int64_t kind = 0;
    int valueType = SQLITE_NULL;
    std::int64_t intValue = 0;
    double realValue = 0;
    std::string text;
};

std::string inQuotes(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

bool createSchema(sqlite3* db, StepError& err) {
    return exec(db, "BEGIN IMMEDIATE", err) && exec(db, kCreateTable, err) &&
           exec(db, "PRAGMA application_id=" + std::to_string(kApplicationId), err) &&
           exec(db, "PRAGMA user_version=" + std::to_string(kSchemaVersion), err) &&
           exec(db, "COMMIT", err);
}

// What a look at an existing file found: whether it is a save of ours, and its rows.
struct Inspection {
    bool ok = false;
    bool blank = false; // an empty database, e.g. a zero-byte file
    StepError err;
    std::vector<LoadedRow> rows;
};

Inspection inspect(const std::string& path, int flags) {
    Inspection out;
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    DbHandle db(raw);
    if (rc != SQLITE_OK) {
        fail(out.err, raw, rc, "cannot open it");
        return out;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kOpenBusyTimeoutMs);
    StepError& err = out.err;
    auto appId = queryInt(raw, "PRAGMA application_id", err);
    if (!appId)
        return out;
    auto version = queryInt(raw, "PRAGMA user_version", err);
    if (!version)
        return out;
    auto check = queryText(raw, "PRAGMA quick_check", err);
    if (!check)
        return out;
    if (*check != "ok") {
        err.message = "integrity check failed: " + *check;
        return out;
    }
    auto objects = queryInt(raw, "SELECT count(*) FROM sqlite_master", err);
    if (!objects)
        return out;
    out.blank = *appId == 0 && *version == 0 && *objects == 0;
    if (out.blank) {
        out.ok = true;
        return out;
    }
    if (*appId != kApplicationId) {
        err.message = "it is not a bullride save";
        return out;
    }
    if (*version != kSchemaVersion) {
        err.message = "unknown save format version " + std::to_string(*version);
        return out;
    }
    if (!hasOurTable(raw, err))
        return out;

    sqlite3_stmt* rawSelect = nullptr;
    rc = sqlite3_prepare_v2(raw, kSelectAll, -1, &rawSelect, nullptr);
    Statement select(rawSelect);
    if (rc != SQLITE_OK) {
        fail(err, raw, rc, "cannot read it");
        return out;
    }
    while ((rc = sqlite3_step(rawSelect)) == SQLITE_ROW) {
        LoadedRow row;
        row.keyMissing = sqlite3_column_type(rawSelect, 0) == SQLITE_NULL;
        row.key = columnText(rawSelect, 0);
        row.kindType = sqlite3_column_type(rawSelect, 1);
        row.kind = sqlite3_column_int64(rawSelect, 1);
        int valueColumn = row.kind == kKindText ? 3 : 2;
        row.valueType = sqlite3_column_type(rawSelect, valueColumn);
        if (valueColumn == 2) {
            row.intValue = sqlite3_column_int64(rawSelect, 2);
            row.realValue = sqlite3_column_double(rawSelect, 2);
        } else {
            row.text = columnText(rawSelect, 3);
        }
        out.rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        fail(err, raw, rc, "cannot read it");
        out.rows.clear();
        return out;
    }
    out.ok = true;
    return out;
}

// Opens a file that passed inspection for the game's writes.
DbHandle openForUse(const std::string& path, bool blank, Log& log, StepError& err) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    DbHandle db(raw);
    if (rc != SQLITE_OK) {
        fail(err, raw, rc, "cannot open it for writing");
        return nullptr;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kOpenBusyTimeoutMs);
    if (sqlite3_db_readonly(raw, "main") == 1) {
        err.message = "it cannot be written";
        return nullptr;
    }
    if (!tuneConnection(raw, log, path, err) || (blank && !createSchema(raw, err)))
        return nullptr;
    return db;
}

} // namespace

std::string savePathFrom(const char* xdgDataHome, const char* home) {
    // Relative values are invalid by the XDG rules; ignoring them keeps the save in one place
    // whatever the working directory.
    if (xdgDataHome && *xdgDataHome == '/')
        return (fs::path(xdgDataHome) / "bullride" / "save.db").string();
    if (home && *home)
        return (fs::path(home) / ".local" / "share" / "bullride" / "save.db").string();
    return (fs::path("bullride") / "save.db").string();
}

std::string defaultSavePath() {
    return savePathFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

SqliteStore::SqliteStore(std::string path, Log& log, WallClock wallClock)
    : path_(std::move(path)), log_(log), wallClock_(std::move(wallClock)) {}

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path, Log& log) {
    return open(path, log, [] { return std::chrono::system_clock::now(); });
}

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path, Log& log,
                                               WallClock wallClock) {
    std::unique_ptr<SqliteStore> store(new SqliteStore(path, log, std::move(wallClock)));
    std::string problem;
    bool attached = false;
    std::error_code ec;
    fs::path folder = fs::path(path).parent_path();
    if (!folder.empty())
        fs::create_directories(folder, ec);
    if (path.empty())
        problem = "no save file path was given";
    else if (ec)
        problem = "cannot create save folder " + folder.string() + " (" + ec.message() + ")";
    else if (present(path))
        attached = store->attachExisting(true, problem);
    else
        attached = store->moveOrphanSiblings(problem) && store->attachFresh(problem);
    if (!attached) {
        log.error(problem + "; progress is kept in memory only for this run");
        store->backing_ = Backing::Memory;
    }
    // Values repaired or carried over while opening are saved right away.
    store->commitFrame();
    return store;
}

SqliteStore::~SqliteStore() {
    close();
}

bool SqliteStore::attachExisting(bool loadValues, std::string& problem) {
    Inspection seen = inspect(path_, SQLITE_OPEN_READONLY);
    // A read-only look cannot replay a leftover journal; let SQLite recover it properly.
    if (!seen.ok && (seen.err.code & 0xff) == SQLITE_READONLY)
        seen = inspect(path_, SQLITE_OPEN_READWRITE);
    if (!seen.ok) {
        if (seen.err.busy) {
            problem =
                "save file " + path_ + " is in use by another program (" + seen.err.message + ")";
            return false;
        }
        return moveAside(seen.err.message, "; starting a fresh save", problem) &&
               attachFresh(problem);
    }

    auto load = [&] {
        for (auto& row : seen.rows) {
            if (row.keyMissing || row.kindType != SQLITE_INTEGER) {
                log_.warning("saved row " + inQuotes(row.key) + " has no key or kind; ignored");
                continue;
            }
            Entry entry;
            bool repaired = false;
            if (row.kind == kKindInt) {
                constexpr std::int64_t lo = std::numeric_limits<int>::min();
                constexpr std::int64_t hi = std::numeric_limits<int>::max();
                std::int64_t value = row.intValue;
                if (row.valueType == SQLITE_FLOAT && !std::isnan(row.realValue)) {
                    // Compare in double first: casting a huge double to int64 is undefined.
                    double d = std::trunc(row.realValue);
                    value = d < static_cast<double>(lo)   ? lo
                            : d > static_cast<double>(hi) ? hi
                                                          : static_cast<std::int64_t>(d);
                    repaired = true;
                    log_.warning("saved integer " + inQuotes(row.key) + " holds a fraction (" +
                                 std::to_string(row.realValue) + "); using " +
                                 std::to_string(value));
                } else if (row.valueType != SQLITE_INTEGER) {
                    log_.warning("saved integer " + inQuotes(row.key) +
                                 " holds no number; ignored");
                    continue;
                }
                if (value < lo || value > hi) {
                    std::int64_t clamped = value < lo ? lo : hi;
                    log_.warning(
                        "saved integer " + inQuotes(row.key) + " = " + std::to_string(value) +
                        " is outside the 32-bit range; clamped to " + std::to_string(clamped));
                    value = clamped;
                    repaired = true;
                }
                entry.kind = Kind::Int;
                entry.number = static_cast<int>(value);
            } else if (row.kind == kKindText) {
                if (row.valueType == SQLITE_NULL) {
                    log_.warning("saved text " + inQuotes(row.key) + " holds nothing; ignored");
                    continue;
                }
                entry.kind = Kind::Text;
                entry.text = std::move(row.text);
            } else {
                log_.warning("saved key " + inQuotes(row.key) + " has unknown kind " +
                             std::to_string(row.kind) + "; ignored");
                continue;
            }
            auto [it, inserted] = map_.try_emplace(std::move(row.key), std::move(entry));
            // The repaired value is written back at the next commit.
            if (inserted && repaired)
                markDirty(*it);
        }
    };

    StepError err;
    DbHandle db = openForUse(path_, seen.blank, log_, err);
    if (db) {
        if (!adopt(db.release(), problem))
            return false;
        if (loadValues)
            load();
        return true;
    }
    // The values read fine but the file cannot take writes: keep the player's progress.
    if (loadValues)
        load();
    if (err.busy) {
        problem = "save file " + path_ + " is in use by another program (" + err.message + ")";
        return false;
    }
    if (!moveAside(err.message, "; its values move to a fresh save", problem) ||
        !attachFresh(problem))
        return false;
    markAllDirty();
    return true;
}

bool SqliteStore::attachFresh(std::string& problem) {
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    DbHandle db(raw);
    StepError err;
    bool ok = false;
    if (rc != SQLITE_OK) {
        fail(err, raw, rc, "open");
    } else {
        sqlite3_extended_result_codes(raw, 1);
        sqlite3_busy_timeout(raw, kOpenBusyTimeoutMs);
        if (sqlite3_db_readonly(raw, "main") == 1)
            err.message = "the new file is read-only";
        else
            ok = tuneConnection(raw, log_, path_, err) && createSchema(raw, err);
    }
    if (!ok) {
        problem = "cannot create a fresh save file at " + path_ + " (" + err.message + ")";
        return false;
    }
    return adopt(db.release(), problem);
}

bool SqliteStore::adopt(sqlite3* db, std::string& problem) {
    StepError err;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    bool ok = prepare(db, kUpsert, &upsert, err) && prepare(db, "BEGIN IMMEDIATE", &begin, err) &&
              prepare(db, "COMMIT", &commit, err) && prepare(db, "ROLLBACK", &rollback, err);
    if (!ok) {
        for (sqlite3_stmt* stmt : {upsert, begin, commit, rollback})
            sqlite3_finalize(stmt);
        sqlite3_close_v2(db);
        problem = "cannot prepare the save file " + path_ + " (" + err.message + ")";
        return false;
    }
    // A busy file at the end of a frame is retried next frame rather than stalling this one.
    sqlite3_busy_timeout(db, 0);
    db_ = db;
    upsert_ = upsert;
    begin_ = begin;
    commit_ = commit;
    rollback_ = rollback;
    backing_ = Backing::File;
    struct stat st;
    haveIdentity_ = ::stat(path_.c_str(), &st) == 0;
    fileDevice_ = haveIdentity_ ? static_cast<std::uint64_t>(st.st_dev) : 0;
    fileInode_ = haveIdentity_ ? static_cast<std::uint64_t>(st.st_ino) : 0;
    return true;
}

void SqliteStore::detach() {
    for (sqlite3_stmt** stmt : {&upsert_, &begin_, &commit_, &rollback_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db_) {
        int rc = sqlite3_close(db_);
        if (rc != SQLITE_OK) {
            log_.error("closing save file " + path_ + " failed: " + sqlite3_errstr(rc));
            sqlite3_close_v2(db_);
        }
        db_ = nullptr;
    }
}

std::string SqliteStore::corruptName() const {
    std::time_t t = std::chrono::system_clock::to_time_t(wallClock_());
    std::tm parts{};
    char stamp[32] = "unknown-time";
    if (gmtime_r(&t, &parts))
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
    std::string base = path_ + ".corrupt-" + stamp;
    auto taken = [](const std::string& name) {
        if (present(name))
            return true;
        for (const char* suffix : kSiblings)
            if (present(name + suffix))
                return true;
        return false;
    };
    std::string name = base;
    for (int n = 1; taken(name); ++n) {
        if (n > 9999)
            return {}; // never rename over an earlier moved-aside save
        name = base + "-" + std::to_string(n);
    }
    return name;
}

bool SqliteStore::moveAside(const std::string& why, std::string_view afterwards,
                            std::string& problem) {
    std::string target = corruptName();
    std::error_code ec;
    if (target.empty())
        ec = std::make_error_code(std::errc::file_exists);
    else
        fs::rename(path_, target, ec);
    if (ec) {
        problem = "save file " + path_ + " could not be used (" + why + ") nor moved aside (" +
                  ec.message() + ")";
        return false;
    }
    std::string line = "save file " + path_ + " could not be used (" + why + "); moved it to " +
                       target + std::string(afterwards);
    for (const char* suffix : kSiblings) {
        if (!present(path_ + suffix))
            continue;
        fs::rename(path_ + suffix, target + suffix, ec);
        if (ec) {
            // A stale -wal beside a fresh file would be replayed into it: stop here instead.
            problem =
                line + ", but " + path_ + suffix + " could not be moved (" + ec.message() + ")";
            return false;
        }
    }
    log_.error(line);
    return true;
}

bool SqliteStore::moveOrphanSiblings(std::string& problem) {
    std::string target;
    for (const char* suffix : kSiblings) {
        if (!present(path_ + suffix))
            continue;
        if (target.empty())
            target = corruptName();
        std::error_code ec;
        if (target.empty())
            ec = std::make_error_code(std::errc::file_exists);
        else
            fs::rename(path_ + suffix, target + suffix, ec);
        if (ec) {
            problem = "leftover " + path_ + suffix + " without its save file could not be moved (" +
                      ec.message() + ")";
            return false;
        }
        log_.warning("leftover " + path_ + suffix + " without its save file moved to " + target +
                     suffix);
    }
    return true;
}

void SqliteStore::warnKind(const Map::value_type& item, std::string_view asked) const {
    if (item.second.kindWarned)
        return;
    item.second.kindWarned = true;
    std::string held = item.second.kind == Kind::Int ? "an integer" : "text";
    log_.warning("saved key " + inQuotes(item.first) + " holds " + held + " but was read as " +
                 std::string(asked) + "; using the caller's default");
}

int SqliteStore::getInt(std::string_view key, int defaultValue) const {
    auto it = map_.find(key);
    if (it == map_.end())
        return defaultValue;
    if (it->second.kind != Kind::Int) {
        warnKind(*it, "an integer");
        return defaultValue;
    }
    return it->second.number;
}

std::string SqliteStore::getText(std::string_view key, std::string_view defaultValue) const {
    auto it = map_.find(key);
    if (it == map_.end())
        return std::string(defaultValue);
    if (it->second.kind != Kind::Text) {
        warnKind(*it, "text");
        return std::string(defaultValue);
    }
    return it->second.text;
}

SqliteStore::Map::value_type& SqliteStore::slotFor(std::string_view key, Kind kind, bool& changed) {
    auto it = map_.find(key);
    if (it == map_.end()) {
        Entry entry;
        entry.kind = kind;
        changed = true;
        return *map_.emplace(std::string(key), std::move(entry)).first;
    }
    Entry& entry = it->second;
    changed = false;
    if (entry.kind != kind) {
        // One kind per key; the newest write wins and the key changes kind.
        if (!entry.kindWarned) {
            entry.kindWarned = true;
            log_.warning("saved key " + inQuotes(it->first) + " changes kind to " +
                         (kind == Kind::Int ? "integer" : "text"));
        }
        entry.kind = kind;
        entry.number = 0;
        entry.text.clear();
        changed = true;
    }
    return *it;
}

void SqliteStore::setInt(std::string_view key, int value) {
    bool changed = false;
    auto& item = slotFor(key, Kind::Int, changed);
    if (!changed && item.second.number == value)
        return; // same value: nothing new to save
    item.second.number = value;
    markDirty(item);
}

void SqliteStore::setText(std::string_view key, std::string_view value) {
    bool changed = false;
    auto& item = slotFor(key, Kind::Text, changed);
    if (!changed && item.second.text == value)
        return;
    item.second.text.assign(value);
    markDirty(item);
}

void SqliteStore::markDirty(Map::value_type& item) {
    // Without a file nothing will ever be written, so there is nothing to remember.
    if (backing_ == Backing::Memory || item.second.dirty)
        return;
    item.second.dirty = true;
    dirty_.push_back(&item);
}

void SqliteStore::markAllDirty() {
    for (auto& item : map_)
        markDirty(item);
}

void SqliteStore::clearDirty() {
    for (auto* item : dirty_)
        item->second.dirty = false;
    dirty_.clear();
}

bool SqliteStore::fileStillOurs() const {
    if (!haveIdentity_)
        return true;
    struct stat st;
    return ::stat(path_.c_str(), &st) == 0 &&
           static_cast<std::uint64_t>(st.st_dev) == fileDevice_ &&
           static_cast<std::uint64_t>(st.st_ino) == fileInode_;
}

bool SqliteStore::reconnect(std::string& problem) {
    std::error_code ec;
    fs::path folder = fs::path(path_).parent_path();
    if (!folder.empty())
        fs::create_directories(folder, ec);
    if (ec) {
        problem = "cannot create save folder " + folder.string() + " (" + ec.message() + ")";
        return false;
    }
    bool ok = present(path_) ? attachExisting(false, problem)
                             : moveOrphanSiblings(problem) && attachFresh(problem);
    if (!ok)
        return false;
    // The new file holds none of this run's values yet: write them all.
    markAllDirty();
    return true;
}

bool SqliteStore::writeDirty(std::string& problem) {
    auto stepOnce = [&](sqlite3_stmt* stmt, const std::string* key, const char* what) {
        int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        if (rc == SQLITE_DONE || rc == SQLITE_ROW)
            return true;
        StepError err;
        fail(err, db_, rc, key ? std::string(what) + " " + inQuotes(*key) : std::string(what));
        problem = err.message;
        return false;
    };
    auto rollback = [&] {
        if (!sqlite3_get_autocommit(db_)) {
            sqlite3_step(rollback_);
            sqlite3_reset(rollback_);
        }
    };
    if (!stepOnce(begin_, nullptr, "begin"))
        return false;
    for (auto* item : dirty_) {
        const std::string& key = item->first;
        const Entry& entry = item->second;
        sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        sqlite3_bind_int(upsert_, 2, static_cast<int>(entry.kind));
        if (entry.kind == Kind::Int) {
            sqlite3_bind_int(upsert_, 3, entry.number);
            sqlite3_bind_null(upsert_, 4);
        } else {
            sqlite3_bind_null(upsert_, 3);
            sqlite3_bind_text64(upsert_, 4, entry.text.data(), entry.text.size(), SQLITE_STATIC,
                                SQLITE_UTF8);
        }
        bool ok = stepOnce(upsert_, &key, "write");
        sqlite3_clear_bindings(upsert_);
        if (!ok) {
            rollback();
            return false;
        }
    }
    if (!stepOnce(commit_, nullptr, "commit")) {
        rollback();
        return false;
    }
    return true;
}

void SqliteStore::commitFrame() {
    if (dirty_.empty())
        return;
    if (backing_ == Backing::Memory) {
        clearDirty();
        return;
    }
    std::string problem;
    if (backing_ == Backing::File && !fileStillOurs()) {
        log_.error("save file " + path_ +
                   " disappeared while the game was running; all progress goes to a new file");
        detach();
        backing_ = Backing::Lost;
    }
    bool saved = (backing_ == Backing::File || reconnect(problem)) && writeDirty(problem);
    if (saved) {
        clearDirty();
        if (commitFailing_)
            log_.info("saving to " + path_ + " works again");
        commitFailing_ = false;
        return;
    }
    // One line per run of failures: this is called every frame.
    if (!commitFailing_)
        log_.error("could not save " + std::to_string(dirty_.size()) + " changed keys to " + path_ +
                   " (" + problem + "); keeping them in memory and retrying");
    commitFailing_ = true;
}

void SqliteStore::close() {
    if (closed_)
        return;
    // There is no next frame to retry in: wait a while for another program's lock instead.
    if (db_ != nullptr)
        sqlite3_busy_timeout(db_, kCloseBusyTimeoutMs);
    commitFrame();
    if (!dirty_.empty())
        log_.error(std::to_string(dirty_.size()) + " changed keys could not be saved to " + path_ +
                   " before closing");
    detach();
    clearDirty();
    backing_ = Backing::Memory;
    closed_ = true;
}

} // namespace bullride
