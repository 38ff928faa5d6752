#include "state/SqliteStore.h"

#include "state/SaveFileSchema.h"
#include "state/SavedRowRepair.h"
#include "state/SqliteWrapper.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace bullride {

namespace fs = std::filesystem;

SqliteStore::SqliteStore(std::string path, Log& log, UtcClock clock)
    : path_(std::move(path)), log_(log), recovery_(path_, log_, std::move(clock)) {}

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path, Log& log) {
    return open(path, log, [] { return std::chrono::system_clock::now(); });
}

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path, Log& log, UtcClock clock) {
    std::unique_ptr<SqliteStore> store(new SqliteStore(path, log, std::move(clock)));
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
    else if (pathPresent(path))
        attached = store->attachExisting(true, problem);
    else
        attached = store->recovery_.moveOrphanSiblings(problem) && store->attachFresh(problem);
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

void SqliteStore::load(std::vector<LoadedRow>& rows) {
    for (auto& row : rows) {
        auto repaired = repairLoadedRow(row, log_);
        if (!repaired)
            continue;
        auto [item, inserted] = values_.insert(std::move(row.key), std::move(repaired->value));
        // The repaired value is written back at the next commit.
        if (inserted && repaired->repaired)
            markDirty(*item);
    }
}

bool SqliteStore::attachExisting(bool loadValues, std::string& problem) {
    Inspection seen = inspectSaveFile(path_, SQLITE_OPEN_READONLY);
    // A read-only look cannot replay a leftover journal; let SQLite recover it properly.
    if (!seen.ok && (seen.err.code & 0xff) == SQLITE_READONLY)
        seen = inspectSaveFile(path_, SQLITE_OPEN_READWRITE);
    if (!seen.ok) {
        if (seen.err.busy) {
            problem =
                "save file " + path_ + " is in use by another program (" + seen.err.message + ")";
            return false;
        }
        return recovery_.moveAside(seen.err.message, "; starting a fresh save", problem) &&
               attachFresh(problem);
    }

    StepError err;
    DbHandle db = openSaveForUse(path_, seen.blank, log_, err);
    if (db) {
        if (!adopt(db.release(), problem))
            return false;
        if (loadValues)
            load(seen.rows);
        return true;
    }
    // The values read fine but the file cannot take writes: keep the player's progress.
    if (loadValues)
        load(seen.rows);
    if (err.busy) {
        problem = "save file " + path_ + " is in use by another program (" + err.message + ")";
        return false;
    }
    if (!recovery_.moveAside(err.message, "; its values move to a fresh save", problem) ||
        !attachFresh(problem))
        return false;
    markAllDirty();
    return true;
}

bool SqliteStore::attachFresh(std::string& problem) {
    StepError err;
    DbHandle db = createSaveFile(path_, log_, err);
    if (!db) {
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
    bool ok = prepare(db, kUpsertSql, &upsert, err) &&
              prepare(db, "BEGIN IMMEDIATE", &begin, err) && prepare(db, "COMMIT", &commit, err) &&
              prepare(db, "ROLLBACK", &rollback, err);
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
    identity_.remember(path_);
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

void SqliteStore::warnKind(const ValueMap::Item& item, std::string_view asked) const {
    if (item.second.kindWarned)
        return;
    item.second.kindWarned = true;
    std::string held = item.second.value.kind == ValueKind::Int ? "an integer" : "text";
    log_.warning("saved key " + quotedKey(item.first) + " holds " + held + " but was read as " +
                 std::string(asked) + "; using the caller's default");
}

int SqliteStore::getInt(std::string_view key, int defaultValue) const {
    const ValueMap::Item* item = values_.find(key);
    if (!item)
        return defaultValue;
    if (item->second.value.kind != ValueKind::Int) {
        warnKind(*item, "an integer");
        return defaultValue;
    }
    return item->second.value.number;
}

std::string SqliteStore::getText(std::string_view key, std::string_view defaultValue) const {
    const ValueMap::Item* item = values_.find(key);
    if (!item)
        return std::string(defaultValue);
    if (item->second.value.kind != ValueKind::Text) {
        warnKind(*item, "text");
        return std::string(defaultValue);
    }
    return item->second.value.text;
}

void SqliteStore::afterWrite(const ValueMap::Write& write) {
    ValueMap::Entry& entry = write.item.second;
    // One kind per key; the newest write wins and the key changes kind.
    if (write.kindChanged && !entry.kindWarned) {
        entry.kindWarned = true;
        log_.warning("saved key " + quotedKey(write.item.first) + " changes kind to " +
                     (entry.value.kind == ValueKind::Int ? "integer" : "text"));
    }
    if (write.changed) // the same value again leaves nothing new to save
        markDirty(write.item);
}

void SqliteStore::setInt(std::string_view key, int value) {
    afterWrite(values_.setInt(key, value));
}

void SqliteStore::setText(std::string_view key, std::string_view value) {
    afterWrite(values_.setText(key, value));
}

void SqliteStore::markDirty(ValueMap::Item& item) {
    // Without a file nothing will ever be written, so there is nothing to remember.
    if (backing_ == Backing::Memory || item.second.dirty)
        return;
    item.second.dirty = true;
    dirty_.push_back(&item);
}

void SqliteStore::markAllDirty() {
    values_.forEach([this](ValueMap::Item& item) { markDirty(item); });
}

void SqliteStore::clearDirty() {
    for (auto* item : dirty_)
        item->second.dirty = false;
    dirty_.clear();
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
    bool ok = pathPresent(path_) ? attachExisting(false, problem)
                                 : recovery_.moveOrphanSiblings(problem) && attachFresh(problem);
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
        fail(err, db_, rc, key ? std::string(what) + " " + quotedKey(*key) : std::string(what));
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
        const SavedValue& value = item->second.value;
        sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        sqlite3_bind_int(upsert_, 2, static_cast<int>(value.kind));
        if (value.kind == ValueKind::Int) {
            sqlite3_bind_int(upsert_, 3, value.number);
            sqlite3_bind_null(upsert_, 4);
        } else {
            sqlite3_bind_null(upsert_, 3);
            sqlite3_bind_text64(upsert_, 4, value.text.data(), value.text.size(), SQLITE_STATIC,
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
    if (backing_ == Backing::File && !identity_.stillAt(path_)) {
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
