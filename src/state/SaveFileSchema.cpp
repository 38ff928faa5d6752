#include "state/SaveFileSchema.h"

#include <cctype>
#include <iterator>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

namespace bullride {

namespace {

// Marks the file as one of our saves ("BRID"), so a stranger's database is never mistaken
// for progress.
constexpr int kApplicationId = 0x42524944;
constexpr int kSchemaVersion = 1;
// Versions above ours up to this one are left for newer builds; beyond it, no build writes.
constexpr int kNewestFormatVersion = 255;

constexpr const char* kCreateTable = "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, kind "
                                     "INTEGER NOT NULL, int_value INTEGER, text_value TEXT)";
constexpr const char* kSelectAll =
    "SELECT key, kind, int_value, text_value, rowid FROM kv ORDER BY rowid";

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

// Our tables, and nothing else, by their schema text; nullopt when they cannot be read.
std::optional<bool> hasOnlyOurTables(sqlite3* db, StepError& err) {
    const char* sql = "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY name";
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement stmt(raw);
    if (rc != SQLITE_OK) {
        fail(err, db, rc, sql);
        return std::nullopt;
    }
    struct Object {
        const char* type;
        const char* name;
        const char* sql; // null: made by SQLite itself
    };
    static constexpr Object kOurs[] = {{"table", "kv", kCreateTable},
                                       {"index", "sqlite_autoindex_kv_1", nullptr}};
    std::size_t seen = 0;
    bool same = true;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        if (seen >= std::size(kOurs)) {
            same = false;
            continue;
        }
        const Object& ours = kOurs[seen++];
        const bool sqlMatches =
            ours.sql ? columnText(raw, 3) == ours.sql : sqlite3_column_type(raw, 3) == SQLITE_NULL;
        same = same && columnText(raw, 0) == ours.type && columnText(raw, 1) == ours.name &&
               columnText(raw, 2) == "kv" && sqlMatches;
    }
    if (rc != SQLITE_DONE) {
        fail(err, db, rc, sql);
        return std::nullopt;
    }
    return same && seen == std::size(kOurs);
}

// What a header id or version that is not ours means. Another program's database or a newer
// build's file is `Foreign`; on tables that are ours to the letter, the header is `Damaged`.
enum class HeaderIds { Ours, Foreign, Damaged, Unreadable };

HeaderIds judgeHeaderIds(sqlite3* db, std::int64_t appId, std::int64_t version,
                         const std::string& path, Log& log, std::string& damage, StepError& err) {
    if (appId == kApplicationId && version == kSchemaVersion)
        return HeaderIds::Ours;
    const bool newer =
        appId == kApplicationId && version > kSchemaVersion && version <= kNewestFormatVersion;
    if (newer)
        return HeaderIds::Foreign;
    auto ours = hasOnlyOurTables(db, err);
    if (!ours)
        return HeaderIds::Unreadable;
    if (!*ours)
        return HeaderIds::Foreign;
    std::string what = appId != kApplicationId ? "application id " + std::to_string(appId)
                                               : "format version " + std::to_string(version);
    log.warning("save file " + path + " has " + what +
                ", which no build of the game writes, but its tables are the game's: reading it "
                "and saving it again with the game's id and version");
    damage = "its header has " + what;
    return HeaderIds::Damaged;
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
    row.rowid = sqlite3_column_int64(select, 4);
    return row;
}

// The full check reads every index as well as the tables: a damaged index passes a quick check,
// and then every write that goes through it fails. A save is small, so this costs little.
// Returns what is wrong ("" when nothing is); `err` is set when the check itself could not run
// for another reason than damage.
std::string checkIntegrity(sqlite3* db, StepError& err) {
    auto check = queryText(db, "PRAGMA integrity_check", err);
    if (!check) {
        if (!err.damaged)
            return {};
        std::string damage = std::string("integrity check failed: ") + sqlite3_errstr(err.code);
        err = {};
        return damage;
    }
    if (*check != "ok")
        return "integrity check failed: " + *check;
    return {};
}

// Reads the rows in the order they were stored, up to the first error.
void readRows(sqlite3* db, std::vector<LoadedRow>& rows, StepError& err) {
    sqlite3_stmt* rawSelect = nullptr;
    int rc = sqlite3_prepare_v2(db, kSelectAll, -1, &rawSelect, nullptr);
    Statement select(rawSelect);
    if (rc != SQLITE_OK) {
        fail(err, db, rc, "cannot read it");
        return;
    }
    while ((rc = sqlite3_step(rawSelect)) == SQLITE_ROW)
        rows.push_back(readRow(rawSelect));
    if (rc != SQLITE_DONE)
        fail(err, db, rc, "cannot read it");
}

// The row a key's index entry leads to, or 0 when the index cannot say.
std::int64_t rowFromIndex(sqlite3* db, const std::string& key) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT rowid FROM kv WHERE key = ?1", -1, &raw, nullptr) !=
        SQLITE_OK)
        return 0;
    Statement stmt(raw);
    sqlite3_bind_text64(raw, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    return sqlite3_step(raw) == SQLITE_ROW ? sqlite3_column_int64(raw, 0) : 0;
}

// Only a damaged file holds a key in two rows (its index lost track of one). The row the key's
// index entry leads to is the one every later write of the key updated, so it wins; where the
// index cannot say, the row stored last. Returns whether any key was stored twice.
bool keepOneRowPerKey(sqlite3* db, std::vector<LoadedRow>& rows, Log& log) {
    std::map<std::string_view, std::vector<std::size_t>> where;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].keyMissing)
            where[rows[i].key].push_back(i);
    std::vector<bool> drop(rows.size(), false);
    bool found = false;
    for (const auto& [key, places] : where) {
        if (places.size() < 2)
            continue;
        found = true;
        std::size_t keep = places.back();
        std::int64_t indexed = rowFromIndex(db, std::string(key));
        bool byIndex = false;
        for (std::size_t i : places)
            if (rows[i].rowid == indexed) {
                keep = i;
                byIndex = true;
            }
        for (std::size_t i : places)
            drop[i] = i != keep;
        log.warning("saved key " + quotedKey(key) + " is stored in " +
                    std::to_string(places.size()) + " rows; using the one " +
                    (byIndex ? "its index points to" : "stored last") + ", and saving it once");
    }
    if (!found)
        return false;
    std::vector<LoadedRow> kept;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!drop[i])
            kept.push_back(std::move(rows[i]));
    rows = std::move(kept);
    return true;
}

} // namespace

const char* const kUpsertSql =
    "INSERT INTO kv(key, kind, int_value, text_value) VALUES(?1, ?2, ?3, ?4) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, int_value = excluded.int_value, "
    "text_value = excluded.text_value";

Inspection inspectSaveFile(const std::string& path, int flags, Log& log) {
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
    // What is wrong with the contents; empty while the file looks sound.
    std::string damage = checkIntegrity(raw, err);
    if (damage.empty() && err.code != SQLITE_OK)
        return out; // busy, or unreadable for some other reason
    auto objects = queryInt(raw, "SELECT count(*) FROM sqlite_master", err);
    // From here on, a damaged file that is not a readable save of ours is simply damaged.
    // Such a file moves aside as it is, as does one judged another program's or a newer build's.
    auto give = [&](std::string message) {
        out.foreign = out.foreign || !damage.empty();
        err.message = damage.empty() ? std::move(message) : damage;
        return std::move(out);
    };
    if (!objects)
        return give(err.message);
    out.blank = *appId == 0 && *version == 0 && *objects == 0;
    if (out.blank) {
        out.ok = damage.empty();
        return give({});
    }
    std::string idDamage;
    StepError idErr;
    HeaderIds ids = judgeHeaderIds(raw, *appId, *version, path, log, idDamage, idErr);
    if (ids == HeaderIds::Unreadable && damage.empty()) {
        err = idErr;
        return out;
    }
    if (ids == HeaderIds::Foreign || ids == HeaderIds::Unreadable) {
        out.foreign = ids == HeaderIds::Foreign;
        return give(*appId != kApplicationId
                        ? std::string("it is not a bullride save")
                        : "unknown save format version " + std::to_string(*version));
    }
    if (!hasOurTable(raw, err)) {
        // Read, and laid out otherwise than ours; a table that could not be read is not judged.
        if (err.code != SQLITE_OK && damage.empty())
            return out;
        out.foreign = true;
        return give(err.message);
    }
    if (damage.empty())
        damage = idDamage;

    StepError readErr;
    readRows(raw, out.rows, readErr);
    if (readErr.code != SQLITE_OK) {
        if (damage.empty() && !readErr.damaged) {
            err = readErr;
            out.rows.clear();
            return out;
        }
        if (damage.empty())
            damage = readErr.message;
    }
    if (keepOneRowPerKey(raw, out.rows, log) && damage.empty())
        damage = "a key is stored in more than one row";
    if (!damage.empty()) {
        out.damaged = true;
        err.message = damage;
        return out;
    }
    out.ok = true;
    return out;
}

std::string immutableFileUri(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri + "?mode=ro&immutable=1";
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

DbHandle createSaveFile(const std::string& path, Log& log, StepError& err, SaveLife life) {
    // A throwaway save's database is in memory: its journal is too, and nothing is synced.
    const bool throwaway = life == SaveLife::Throwaway;
    DbHandle db = openDb(throwaway ? ":memory:" : path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                         "open", err);
    if (!db)
        return nullptr;
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        err.message = "the new file is read-only";
        return nullptr;
    }
    if ((!throwaway && !tuneConnection(db.get(), log, path, err)) || !createSchema(db.get(), err))
        return nullptr;
    return db;
}

void bindUpsert(sqlite3_stmt* upsert, const std::string& key, const SavedValue& value) {
    sqlite3_bind_text64(upsert, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_int(upsert, 2, static_cast<int>(value.kind));
    if (value.kind == ValueKind::Int) {
        sqlite3_bind_int(upsert, 3, value.number);
        sqlite3_bind_null(upsert, 4);
    } else {
        sqlite3_bind_null(upsert, 3);
        sqlite3_bind_text64(upsert, 4, value.text.data(), value.text.size(), SQLITE_STATIC,
                            SQLITE_UTF8);
    }
}

bool writeCompleteSave(const std::string& path, ValueMap& values, Log& log, StepError& err) {
    DbHandle db = openDb(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, "open", err);
    if (!db)
        return false;
    sqlite3* raw = db.get();
    // The table and every value in one transaction: a kill leaves a file with nothing in it.
    if (!tuneConnection(raw, log, path, err) || !exec(raw, "PRAGMA synchronous=FULL", err) ||
        !exec(raw, "BEGIN IMMEDIATE", err) || !exec(raw, kCreateTable, err) ||
        !exec(raw, "PRAGMA application_id=" + std::to_string(kApplicationId), err) ||
        !exec(raw, "PRAGMA user_version=" + std::to_string(kSchemaVersion), err))
        return false;
    sqlite3_stmt* rawUpsert = nullptr;
    if (!prepare(raw, kUpsertSql, &rawUpsert, err))
        return false;
    Statement upsert(rawUpsert);
    bool ok = true;
    values.forEach([&](ValueMap::Item& item) {
        if (!ok)
            return;
        bindUpsert(rawUpsert, item.first, item.second.value);
        int rc = sqlite3_step(rawUpsert);
        sqlite3_reset(rawUpsert);
        if (rc != SQLITE_DONE) {
            fail(err, raw, rc, "write " + quotedKey(item.first));
            ok = false;
        }
    });
    upsert.reset();
    if (!ok || !exec(raw, "COMMIT", err))
        return false;
    // Fold the -wal into the file, so the file alone is the whole save.
    if (!exec(raw, "PRAGMA wal_checkpoint(TRUNCATE)", err))
        return false;
    sqlite3* handle = db.release();
    int rc = sqlite3_close(handle);
    if (rc != SQLITE_OK) {
        fail(err, handle, rc, "close");
        sqlite3_close_v2(handle);
        return false;
    }
    return true;
}

} // namespace bullride
