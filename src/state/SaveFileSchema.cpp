#include "state/SaveFileSchema.h"

#include <iterator>
#include <string_view>
#include <utility>

namespace bullride {

namespace {

// Marks the file as one of our saves ("BRID"), so a stranger's database is never mistaken
// for progress.
constexpr int kApplicationId = 0x42524944;
constexpr int kSchemaVersion = 1;

constexpr const char* kCreateTable = "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, kind "
                                     "INTEGER NOT NULL, int_value INTEGER, text_value TEXT)";
constexpr const char* kSelectAll = "SELECT key, kind, int_value, text_value FROM kv";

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

bool createSchema(sqlite3* db, StepError& err) {
    return exec(db, "BEGIN IMMEDIATE", err) && exec(db, kCreateTable, err) &&
           exec(db, "PRAGMA application_id=" + std::to_string(kApplicationId), err) &&
           exec(db, "PRAGMA user_version=" + std::to_string(kSchemaVersion), err) &&
           exec(db, "COMMIT", err);
}

LoadedRow readRow(sqlite3_stmt* select) {
    LoadedRow row;
    row.keyMissing = sqlite3_column_type(select, 0) == SQLITE_NULL;
    row.key = columnText(select, 0);
    row.kindType = sqlite3_column_type(select, 1);
    row.kind = sqlite3_column_int64(select, 1);
    int valueColumn = row.kind == static_cast<std::int64_t>(ValueKind::Text) ? 3 : 2;
    row.valueType = sqlite3_column_type(select, valueColumn);
    if (valueColumn == 2) {
        row.intValue = sqlite3_column_int64(select, 2);
        row.realValue = sqlite3_column_double(select, 2);
    } else {
        row.text = columnText(select, 3);
    }
    return row;
}

} // namespace

const char* const kUpsertSql =
    "INSERT INTO kv(key, kind, int_value, text_value) VALUES(?1, ?2, ?3, ?4) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, int_value = excluded.int_value, "
    "text_value = excluded.text_value";

Inspection inspectSaveFile(const std::string& path, int flags) {
    Inspection out;
    StepError& err = out.err;
    DbHandle db = openDb(path, flags, "cannot open it", err);
    if (!db)
        return out;
    sqlite3* raw = db.get();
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
    int rc = sqlite3_prepare_v2(raw, kSelectAll, -1, &rawSelect, nullptr);
    Statement select(rawSelect);
    if (rc != SQLITE_OK) {
        fail(err, raw, rc, "cannot read it");
        return out;
    }
    while ((rc = sqlite3_step(rawSelect)) == SQLITE_ROW)
        out.rows.push_back(readRow(rawSelect));
    if (rc != SQLITE_DONE) {
        fail(err, raw, rc, "cannot read it");
        out.rows.clear();
        return out;
    }
    out.ok = true;
    return out;
}

DbHandle openSaveForUse(const std::string& path, bool blank, Log& log, StepError& err) {
    DbHandle db = openDb(path, SQLITE_OPEN_READWRITE, "cannot open it for writing", err);
    if (!db)
        return nullptr;
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        err.message = "it cannot be written";
        return nullptr;
    }
    if (!tuneConnection(db.get(), log, path, err) || (blank && !createSchema(db.get(), err)))
        return nullptr;
    return db;
}

DbHandle createSaveFile(const std::string& path, Log& log, StepError& err) {
    DbHandle db = openDb(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, "open", err);
    if (!db)
        return nullptr;
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        err.message = "the new file is read-only";
        return nullptr;
    }
    if (!tuneConnection(db.get(), log, path, err) || !createSchema(db.get(), err))
        return nullptr;
    return db;
}

} // namespace bullride
