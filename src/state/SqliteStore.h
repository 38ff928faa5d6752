#pragma once

#include "base/Log.h"
#include "services/KeyValueStore.h"
#include "state/SaveFileLock.h"
#include "state/SaveFileRecovery.h"
#include "state/SaveLife.h"
#include "state/ValueMap.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace bullride {

struct Inspection;
struct LoadedRow;
struct StepError;

// The player's saved state in an embedded SQLite file. The whole table is loaded at open and
// every read is served from memory; writes change memory at once and reach the file in one
// transaction per frame (commitFrame), so a crash loses at most the frame it happened in.
//
// Each key holds one kind. A read of the other kind returns the caller's default with one
// warning per key; a write of the other kind replaces the value and its kind.
//
// Nothing here throws or fails the caller. A damaged save, found when it opens (the check reads
// every index too) or when a commit meets the damage, is moved aside intact and replaced by a
// complete new file holding every value in memory, which are the truth: what could still be
// read from the damaged file, and everything written since. A file that is not a save of ours
// is moved aside and a fresh one started. With no usable file at all the store keeps working
// from memory for this run. The log passed to open must outlive the store.
//
// Damage is judged from the file's own bytes (its header fields, the full check), never from
// an error code alone. A file the machine will not let us use (a full disk, an I/O error, a
// read-only file or folder) is left exactly as it is: the run plays from what could be read
// and writes nothing to it, so a write that works later cannot put defaults over the player's
// progress; the next start tries again. A commit that fails during play keeps every value in
// memory and is tried again each frame. A save that another running copy of the game holds is
// read, never written: that copy's progress stays whole.
class SqliteStore final : public KeyValueStore {
public:
    struct Options {
        // Names moved-aside files (<path>.corrupt-YYYYMMDD-HHMMSS, in UTC).
        UtcClock clock = [] { return std::chrono::system_clock::now(); };
        RebuildStep rebuildStep;
        // Take the lock file beside the save. A shell that keeps copies apart its own way
        // (a browser's locks) turns this off and says what it found in heldElsewhere.
        bool lockSave = true;
        bool heldElsewhere = false;
        // Throwaway: the save ends with the run, in a database in memory (`path` only names
        // it in the log).
        SaveLife life = SaveLife::Kept;
    };

    static std::unique_ptr<SqliteStore> open(const std::string& path, Log& log);
    static std::unique_ptr<SqliteStore> open(const std::string& path, Log& log, UtcClock clock);
    static std::unique_ptr<SqliteStore> open(const std::string& path, Log& log, Options options);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int getInt(std::string_view key, int defaultValue = 0) const override;
    std::string getText(std::string_view key, std::string_view defaultValue = {}) const override;
    void setInt(std::string_view key, int value) override;
    void setText(std::string_view key, std::string_view value) override;
    void commitFrame() override;
    void close() override;
    bool savesProgress() const override { return !memoryOnlyRun_; }
    SaveHealth saveHealth() const override;

    // False while no save file backs the store (memory only, or after close).
    bool isPersistent() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }
    // Keys written since the last successful commit.
    std::size_t pendingWrites() const { return dirty_.size(); }

private:
    // Where the values go when the frame ends.
    enum class Backing {
        File,   // db_ is open
        Lost,   // the file vanished while running; each commit tries to recreate it
        Memory, // no usable file this run (or closed): writes stay in memory
    };

    SqliteStore(std::string path, Log& log, Options options);
    // The save file at the path: found, locked, opened or made; false with the problem.
    bool attachFile(bool lockSave, bool heldElsewhere, std::string& problem);
    // No save backs this run: the values stay in memory, and the log says why.
    void keepInMemory(std::string problem);

    bool attachExisting(bool loadValues, std::string& problem);
    bool takeLock(std::string& problem);
    void readWithoutWriting(std::string& problem);
    bool readAsItStands(Inspection& seen);
    bool stopForTheMachine(const std::string& why, std::string& problem);
    bool attachFresh(std::string& problem);
    bool reconnect(std::string& problem);
    bool adopt(sqlite3* db, std::string& problem);
    void detach();
    void detachKeepingFiles();
    void load(std::vector<LoadedRow>& rows);
    bool rebuild(const std::string& why, std::string_view afterwards, std::string& problem);
    void finishInterruptedRebuilds();
    bool readOnlyFolder() const;
    bool writeDirty(StepError& err);
    void afterWrite(const ValueMap::Write& write);
    void markDirty(ValueMap::Item& item);
    void markAllDirty();
    void clearDirty();
    void warnKind(const ValueMap::Item& item, std::string_view asked) const;

    std::string path_;
    Log& log_;
    SaveFileRecovery recovery_;
    SaveLife life_;
    ValueMap values_;
    std::vector<ValueMap::Item*> dirty_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    Backing backing_ = Backing::Memory;
    FileIdentity identity_;
    SaveFileLock lock_;
    bool heldElsewhere_ = false;
    bool commitFailing_ = false;
    bool memoryOnlyRun_ = false; // no usable file was found or made at open
    bool closed_ = false;
};

} // namespace bullride
