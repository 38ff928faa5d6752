/*
 * Serves saved keys from a map in memory and carries changes to one SQLite file in batches.
 * Opening picks a route (fresh, existing, rebuilt or read without writing), fills values_ with the
 * rows that could be read, and ends in adopt when a file is usable or in keepInMemory when none
 * is. Setters change values_ and queue the changed items in dirty_; commitFrame writes that queue
 * in one transaction and empties it once the write has succeeded. backing_ steers this: File
 * writes through db_, Lost makes the next commit with queued keys reconnect first, and Memory
 * drops the queue. Failures travel up as false plus a problem text, which the outermost step logs.
 */
#include "state/SqliteStore.h"

#include "state/SaveFileHeader.h"
#include "state/SaveFileSchema.h"
#include "state/SavedRowRepair.h"
#include "state/SqliteWrapper.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

namespace bullride {

namespace fs = std::filesystem;

// recovery_ is built from the member path_, because the parameter has already been moved from.
// This relies on path_ and log_ being declared before recovery_ in the class.
SqliteStore::SqliteStore(std::string path, Log& log, Options options)
    : path_(std::move(path)), log_(log),
      recovery_(path_, log_, std::move(options.clock), std::move(options.rebuildStep)),
      life_(options.life) {}

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path, Log& log) {
    return open(path, log, Options{});
}

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path, Log& log, UtcClock clock) {
    Options options;
    options.clock = std::move(clock);
    return open(path, log, std::move(options));
}

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path, Log& log, Options options) {
    // Both flags are copied out first, since options is moved into the constructor before they are
    // needed.
    const bool lockSave = options.lockSave;
    const bool heldElsewhere = options.heldElsewhere;
    std::unique_ptr<SqliteStore> store(new SqliteStore(path, log, std::move(options)));
    std::string problem;
    // A throwaway save is made in memory: no folder, lock or file to look for.
    const bool attached = store->life_ == SaveLife::Throwaway
                              ? store->attachFresh(problem)
                              : store->attachFile(lockSave, heldElsewhere, problem);
    if (!attached)
        store->keepInMemory(problem);
    // Values repaired or carried over while opening are saved right away.
    store->commitFrame();
    return store;
}

// Tries the steps in a fixed order: folder, lock, leftovers of an interrupted rebuild, then the
// save itself. False means that no file backs the store, though values_ may still have been filled
// from what could be read.
bool SqliteStore::attachFile(bool lockSave, bool heldElsewhere, std::string& problem) {
    std::error_code ec;
    const fs::path folder = fs::path(path_).parent_path();
    if (!folder.empty())
        fs::create_directories(folder, ec);
    if (path_.empty()) {
        problem = "no save file path was given";
        return false;
    }
    if (ec) {
        problem = "cannot create save folder " + folder.string() + " (" + ec.message() + ")";
        return false;
    }
    // heldElsewhere skips the lock attempt, so problem is still empty here and readWithoutWriting
    // supplies the text. When takeLock refuses, its own message is kept.
    if (heldElsewhere || (lockSave && !takeLock(problem))) {
        heldElsewhere_ = true;
        readWithoutWriting(problem);
        return false;
    }
    // Runs once the lock question is settled and before path_ is looked for, because a finished
    // replacement may be put at path_. Checked the other way round, a missing save would lead to a
    // fresh empty one while the player's values sat in the replacement.
    finishInterruptedRebuilds();
    if (pathPresent(path_))
        return attachExisting(true, problem);
    return recovery_.moveOrphanSiblings(problem) && attachFresh(problem);
}

// A read-only folder replaces the given problem with a plainer one, except for a save held by
// another copy, whose message must stay. memoryOnlyRun_ is not reset afterwards, so savesProgress
// stays false for the rest of the run.
void SqliteStore::keepInMemory(std::string problem) {
    if (life_ == SaveLife::Kept && !path_.empty() && !heldElsewhere_ && readOnlyFolder()) {
        const fs::path folder = fs::path(path_).parent_path();
        problem = "save folder " + (folder.empty() ? fs::path(".") : folder).string() +
                  " is read-only, so " +
                  (values_.size() > 0 ? "the saved progress is read but " : "") +
                  "nothing done in this run can be saved";
    }
    log_.error(problem + "; progress is kept in memory only for this run");
    backing_ = Backing::Memory;
    memoryOnlyRun_ = true;
}

// Returns false just for a lock that another copy holds. An unavailable lock still lets the save
// be used, with a warning unless the read-only folder already explains it.
bool SqliteStore::takeLock(std::string& problem) {
    std::string why;
    SaveFileLock::Outcome outcome = lock_.take(path_, why);
    if (outcome == SaveFileLock::Outcome::HeldElsewhere) {
        problem = "save file " + path_ + " is in use by another running copy of the game (" + why +
                  "); this copy plays from what it read and saves nothing";
        return false;
    }
    // Where no lock file can be made, no save can be written either, as a rule: the save
    // itself says how it stands.
    if (outcome == SaveFileLock::Outcome::Unavailable && !readOnlyFolder())
        log_.warning("save file " + path_ + " has no lock (" + why +
                     "); a second copy of the game would not be kept off it");
    return true;
}

// Fills values_ while backing_ is still Memory, so values that load repairs are not queued for
// writing. A missing file counts as a good read with no rows. Rows from a damaged file are taken
// too, but a foreign file contributes nothing.
void SqliteStore::readWithoutWriting(std::string& problem) {
    Inspection seen;
    if (pathPresent(path_))
        seen = inspectSaveFile(path_, SQLITE_OPEN_READONLY, log_);
    else
        seen.ok = true;
    if (!seen.ok && !seen.damaged && !seen.foreign && !readAsItStands(seen))
        log_.warning("save file " + path_ + " could not be read (" + seen.err.message + ")");
    if (seen.ok || seen.damaged)
        load(seen.rows);
    if (problem.empty())
        problem = "save file " + path_ +
                  " is in use by another running copy of the game; this copy plays from what it "
                  "read and saves nothing";
}

// Second attempt for a file that an ordinary read-only open could not read. An immutable open
// makes SQLite skip locking and ignore the -wal, hence the warning when that file has content; a
// missing -wal sets ec and stays quiet.
bool SqliteStore::readAsItStands(Inspection& seen) {
    std::error_code ec;
    const auto walBytes = fs::file_size(path_ + "-wal", ec);
    if (!ec && walBytes > 0)
        log_.warning("save file " + path_ + " has changes in " + path_ +
                     "-wal that cannot be read now");
    Inspection still =
        inspectSaveFile(immutableFileUri(path_), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, log_);
    if (!still.ok && !still.damaged)
        return false;
    // seen.err is left alone, so a caller that reports it still names the failure of the first,
    // ordinary read.
    seen.rows = std::move(still.rows);
    seen.ok = still.ok;
    seen.damaged = still.damaged;
    return true;
}

// The result is false in all cases, which lets a caller return this call directly. Nothing on disk
// is touched.
bool SqliteStore::stopForTheMachine(const std::string& why, std::string& problem) {
    problem = "save file " + path_ + " cannot be used now (" + why +
              "): not damage but the machine's doing, so it is left as it is, nothing of this "
              "run is written to it, and the next start tries again";
    return false;
}

SqliteStore::~SqliteStore() {
    close();
}

// Moves keys and values out of rows, so a set of rows can be loaded once. Repairs are queued
// through markDirty, which ignores them while backing_ is Memory: to get a repair written back,
// call this after adopt, or before a rebuild that writes the whole map.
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

// Inspects the file, then sorts the outcome in order: busy, damaged, not readable, usable.
// loadValues is true at open and false from reconnect, where values_ is newer than anything on
// disk and must not be mixed with old rows.
bool SqliteStore::attachExisting(bool loadValues, std::string& problem) {
    // The code test below masks with 0xff because extended result codes keep the primary code in
    // the low byte: SQLITE_READONLY_RECOVERY is 264, and 264 & 0xff is 8, SQLITE_READONLY.
    Inspection seen = inspectSaveFile(path_, SQLITE_OPEN_READONLY, log_);
    // A read-only look cannot replay a leftover journal; let SQLite recover it properly.
    if (!seen.ok && (seen.err.code & 0xff) == SQLITE_READONLY)
        seen = inspectSaveFile(path_, SQLITE_OPEN_READWRITE, log_);
    // In a folder SQLite cannot write, it cannot make the -shm it reads through either: read
    // the file as it stands.
    if (!seen.ok && !seen.damaged && !seen.err.busy && readOnlyFolder()) {
        if (pathPresent(path_ + "-wal"))
            log_.warning("save file " + path_ + " has changes in " + path_ +
                         "-wal that cannot be read in a read-only folder");
        seen =
            inspectSaveFile(immutableFileUri(path_), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, log_);
    }
    // Busy is settled before any verdict on the contents, so a file that another program is using
    // is not moved aside or rebuilt.
    if (seen.err.busy) {
        problem = "save file " + path_ + " is in use by another program (" + seen.err.message + ")";
        return false;
    }
    // The header fields SQLite takes on trust are judged from the bytes.
    const HeaderCheck header = checkSaveHeader(path_);
    // Header damage overrules an inspection that went well. The rows it read stay in seen and are
    // still loaded below.
    if (header.verdict == HeaderVerdict::Damaged && !seen.damaged) {
        seen.damaged = true;
        seen.err.message = header.why;
    }
    // The rows must be in values_ before rebuild runs, since the new file is written from that map
    // alone. In a read-only folder the values are still loaded, but no replacement is attempted.
    if (seen.damaged) {
        if (loadValues)
            load(seen.rows);
        if (readOnlyFolder()) {
            problem = "save file " + path_ + " is damaged (" + seen.err.message +
                      ") and its folder is read-only";
            return false;
        }
        return rebuild(seen.err.message,
                       loadValues ? "; what could still be read from it is in a fresh save"
                                  : "; every value of this run is in a fresh save",
                       problem);
    }
    if (!seen.ok) {
        // SQLite's word that the bytes are broken counts as damage: it read them.
        if (seen.foreign || seen.err.damaged || header.verdict == HeaderVerdict::NotSqlite)
            return recovery_.moveAside(seen.err.message, "; starting a fresh save", problem) &&
                   attachFresh(problem);
        // Neither the bytes nor SQLite found damage: the machine would not let us read it.
        Inspection still;
        // A separate Inspection is used so that seen.err.message remains the reason given to
        // stopForTheMachine.
        if (loadValues && readAsItStands(still))
            load(still.rows);
        return stopForTheMachine(seen.err.message, problem);
    }

    StepError err;
    DbHandle db = openSaveForUse(path_, seen.blank, log_, err);
    // adopt comes before load because it sets backing_ to File; in the other order the repaired
    // values would not be queued.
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
    // The order matters: a busy file or a read-only folder ends the attempt before damage is
    // considered, so rebuild is reached just when SQLite calls the contents broken.
    if (err.busy) {
        problem = "save file " + path_ + " is in use by another program (" + err.message + ")";
        return false;
    }
    if (readOnlyFolder()) {
        problem = "save file " + path_ + " cannot be written (" + err.message +
                  ") and its folder is read-only";
        return false;
    }
    if (err.damaged)
        return rebuild(err.message, "; its values move to a fresh save", problem);
    return stopForTheMachine("it cannot be written: " + err.message, problem);
}

// Also the whole route for a throwaway save; life_ tells createSaveFile which sort to make.
bool SqliteStore::attachFresh(std::string& problem) {
    StepError err;
    DbHandle db = createSaveFile(path_, log_, err, life_);
    if (!db) {
        problem = "cannot create a fresh save file at " + path_ + " (" + err.message + ")";
        return false;
    }
    return adopt(db.release(), problem);
}

// Takes ownership of db whatever the result: on failure it is closed here, so callers release
// their handle and must not close it again. The members change only after all four statements are
// prepared, so a failure leaves no half-attached store.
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
        // Preparation stops at the first failure, so later pointers may still be null;
        // sqlite3_finalize accepts null and does nothing.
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
    // Recorded so that commitFrame can tell whether path_ still leads to the file opened here. A
    // throwaway save has no file to compare.
    if (life_ == SaveLife::Kept)
        identity_.remember(path_);
    return true;
}

// Statements go first because sqlite3_close refuses with SQLITE_BUSY while any are unfinalized.
// The sqlite3_close_v2 fallback lets SQLite free the connection once the last user is gone.
// Pointers are nulled, so a second call does nothing.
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

void SqliteStore::detachKeepingFiles() {
    // Closing would fold the -wal into the file; a damaged file is to be moved aside as it is.
    if (db_)
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    detach();
}

// Asks with the effective user, the one file writes are checked against. Other failures, such as
// ENOENT for a missing folder, give false, so callers do not report them as read-only.
bool SqliteStore::readOnlyFolder() const {
    fs::path folder = fs::path(path_).parent_path();
    if (::faccessat(AT_FDCWD, folder.empty() ? "." : folder.c_str(), W_OK, AT_EACCESS) == 0)
        return false;
    return errno == EACCES || errno == EPERM || errno == EROFS;
}

// Replaces the save with a complete new one made from values_, which must already hold everything
// worth keeping. The replacement is written under its own name first, so a failed write leaves the
// damaged save where it was. On failure backing_ stays Lost, and during play the next commit
// starts again from reconnect.
bool SqliteStore::rebuild(const std::string& why, std::string_view afterwards,
                          std::string& problem) {
    detachKeepingFiles();
    backing_ = Backing::Lost; // until the new file is in place
    const std::string stamp = recovery_.freeStamp();
    if (stamp.empty()) {
        problem = "save file " + path_ + " could not be used (" + why +
                  ") nor moved aside (every name for it is taken)";
        return false;
    }
    recovery_.step("rebuild started");
    StepError err;
    if (!writeCompleteSave(recovery_.rebuildPath(stamp), values_, log_, err)) {
        recovery_.discardRebuild(stamp);
        problem = "save file " + path_ + " could not be used (" + why +
                  "), and no fresh save could be written (" + err.message + ")";
        return false;
    }
    recovery_.step("rebuilt save written");
    if (!recovery_.promoteRebuild(stamp, why, afterwards, problem)) {
        // This run keeps every value in memory and tries again; a copy left behind would
        // later take the place of newer progress.
        recovery_.discardRebuild(stamp);
        return false;
    }
    // From here the new file is already at path_, so a failure below no longer discards it; a
    // retry finds it through attachExisting.
    DbHandle db = openSaveForUse(path_, false, log_, err);
    if (!db) {
        problem = "cannot open the rebuilt save file " + path_ + " (" + err.message + ")";
        return false;
    }
    if (!adopt(db.release(), problem))
        return false;
    clearDirty(); // every value is in the new file
    return true;
}

// Handles replacement files left by a run that stopped between writing one and putting it in
// place. Failures are logged and do not stop the open.
void SqliteStore::finishInterruptedRebuilds() {
    for (const std::string& stamp : recovery_.waitingRebuilds()) {
        const std::string rebuilt = recovery_.rebuildPath(stamp);
        Inspection built = inspectSaveFile(rebuilt, SQLITE_OPEN_READWRITE, log_);
        if (built.err.busy)
            continue; // another run of the game is still writing it
        // An unreadable replacement is dropped only while something stands at path_. With nothing
        // there it is the sole copy left, so it is put in place and attachExisting judges it
        // afterwards.
        if (built.blank || (!built.ok && pathPresent(path_))) {
            // Cut short before it held anything: the save it was made from is still in place.
            log_.warning("removed " + rebuilt + ", a replacement save that was never finished");
            recovery_.discardRebuild(stamp);
            continue;
        }
        // Written in full, so it holds everything the damaged save held and more.
        std::string problem;
        if (!recovery_.promoteRebuild(stamp, "it was being replaced when the game stopped",
                                      "; the finished replacement takes its place", problem))
            log_.error(problem);
    }
}

// Can mark the item although the method is const, so repeated reads in a frame loop do not flood
// the log. afterWrite tests and sets the same flag.
void SqliteStore::warnKind(const ValueMap::Item& item, std::string_view asked) const {
    if (item.second.kindWarned)
        return;
    item.second.kindWarned = true;
    std::string held = item.second.value.kind == ValueKind::Int ? "an integer" : "text";
    log_.warning("saved key " + quotedKey(item.first) + " holds " + held + " but was read as " +
                 std::string(asked) + "; using the caller's default");
}

// Kinds are not converted: a key holding the text "12" gives defaultValue, not 12. A stored 0 is
// returned as 0, unlike a missing key.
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

// Returns its own copy, so a later write to the key does not affect text a caller already holds.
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

// The dirty flag keeps a key from being queued twice: five writes to one key in a frame leave one
// entry in dirty_, and the commit stores the last value. The queue holds pointers into values_, so
// an item must keep its address until clearDirty. While backing_ is Lost, keys are still queued
// for the retry.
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

// Flags and list must be cleared together: a flag left set would make markDirty skip that key from
// then on.
void SqliteStore::clearDirty() {
    for (auto* item : dirty_)
        item->second.dirty = false;
    dirty_.clear();
}

// Called from commitFrame when the file is gone or a rebuild failed. The folder is made again too,
// in case it vanished along with the save.
bool SqliteStore::reconnect(std::string& problem) {
    std::error_code ec;
    fs::path folder = fs::path(path_).parent_path();
    if (!folder.empty())
        fs::create_directories(folder, ec);
    if (ec) {
        problem = "cannot create save folder " + folder.string() + " (" + ec.message() + ")";
        return false;
    }
    // Values are not loaded from a file found here, because those in memory are newer.
    bool ok = pathPresent(path_) ? attachExisting(false, problem)
                                 : recovery_.moveOrphanSiblings(problem) && attachFresh(problem);
    if (!ok)
        return false;
    // The new file holds none of this run's values yet: write them all.
    markAllDirty();
    return true;
}

// Writes the queue as one transaction, so the file gets all of the frame's keys or none. dirty_ is
// left as it is in both cases; the caller clears it after success.
bool SqliteStore::writeDirty(StepError& err) {
    auto stepOnce = [&](sqlite3_stmt* stmt, const std::string* key, const char* what) {
        // The reset makes the statement ready for its next use and ends its hold on the database.
        // The code from the step is the one judged.
        int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        if (rc == SQLITE_DONE || rc == SQLITE_ROW)
            return true;
        fail(err, db_, rc, key ? std::string(what) + " " + quotedKey(*key) : std::string(what));
        return false;
    };
    auto rollback = [&] {
        // SQLite ends the transaction itself on some errors, such as a full disk. Autocommit is
        // then on again, and a ROLLBACK would only fail.
        if (!sqlite3_get_autocommit(db_)) {
            sqlite3_step(rollback_);
            sqlite3_reset(rollback_);
        }
    };
    // BEGIN IMMEDIATE asks for the write lock at once, so another writer shows up here, before any
    // key has been written.
    if (!stepOnce(begin_, nullptr, "begin"))
        return false;
    for (auto* item : dirty_) {
        bindUpsert(upsert_, item->first, item->second.value);
        bool ok = stepOnce(upsert_, &item->first, "write");
        sqlite3_clear_bindings(upsert_);
        if (!ok) {
            rollback();
            return false;
        }
    }
    // A COMMIT refused as busy leaves the transaction open. Without the rollback, the next frame's
    // BEGIN would fail inside it.
    if (!stepOnce(commit_, nullptr, "commit")) {
        rollback();
        return false;
    }
    return true;
}

// An empty queue returns before the file is looked at, so a vanished save is noticed at the first
// frame that has something to write. The queue survives a failure, and the next call tries again
// with it.
void SqliteStore::commitFrame() {
    if (dirty_.empty())
        return;
    if (backing_ == Backing::Memory) {
        clearDirty();
        return;
    }
    std::string problem;
    const bool kept = life_ == SaveLife::Kept;
    // On POSIX systems a deleted file stays writable through an open handle, so commits would
    // appear to succeed and then be lost. The check therefore comes before the write.
    if (kept && backing_ == Backing::File && !identity_.stillAt(path_)) {
        log_.error("save file " + path_ +
                   " disappeared while the game was running; all progress goes to a new file");
        detach();
        backing_ = Backing::Lost;
    }
    StepError err;
    bool saved = false;
    // With backing_ Lost, a successful reconnect has queued the whole map, so the write that
    // follows fills the new file and not just this frame's changes.
    if (backing_ == Backing::File || reconnect(problem)) {
        saved = writeDirty(err);
        if (!saved)
            problem = err.message;
    }
    // A damaged file fails every commit from now on: retrying would never save again.
    if (!saved && err.damaged && kept && backing_ == Backing::File)
        saved = rebuild(err.message, "; every value of this run is in a fresh save", problem);
    // Reached after a plain write or a rebuild. The "works again" line pairs with the error logged
    // at the first failure: ten failed frames followed by a good one give one error and one info
    // line.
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

// Safe to repeat: the destructor calls it too, and closed_ turns the second call into a no-op.
// Getters and setters still work on values_ afterwards, but nothing more is queued.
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
    // The connection is closed before the lock is released, so another copy cannot take the lock
    // while this one still has the file open.
    detach();
    lock_.release();
    clearDirty();
    backing_ = Backing::Memory;
    closed_ = true;
}

// heldElsewhere_ is tested first because keepInMemory sets memoryOnlyRun_ in that case as well;
// the other order would hide the more exact answer.
SaveHealth SqliteStore::saveHealth() const {
    if (heldElsewhere_)
        return SaveHealth::HeldElsewhere;
    if (memoryOnlyRun_)
        return SaveHealth::NotThisRun;
    return commitFailing_ ? SaveHealth::Retrying : SaveHealth::Saving;
}

} // namespace bullride
