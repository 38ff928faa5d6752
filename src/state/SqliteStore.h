#pragma once

#include "platform/KeyValueStore.h"
#include "platform/Log.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace bullride {

// $XDG_DATA_HOME/bullride/save.db, or $HOME/.local/share/bullride/save.db when XDG_DATA_HOME
// is unset, empty or not absolute.
std::string defaultSavePath();
// The same rule with the two variables passed in (null or empty counts as unset). With neither
// usable, the save goes to ./bullride/save.db so the game still keeps progress.
std::string savePathFrom(const char* xdgDataHome, const char* home);

// The player's saved state in an embedded SQLite file. The whole table is loaded at open and
// every read is served from memory; writes change memory at once and reach the file in one
// transaction per frame (commitFrame), so a crash loses at most the frame it happened in.
//
// Each key holds one kind. A read of the other kind returns the caller's default with one
// warning per key; a write of the other kind replaces the value and its kind.
//
// Nothing here throws or fails the caller: a broken save file is moved aside and a fresh one
// started; with no usable file at all the store keeps working from memory for this run.
// The log passed to open must outlive the store.
class SqliteStore final : public KeyValueStore {
public:
    using WallClock = std::function<std::chrono::system_clock::time_point()>;

    static std::unique_ptr<SqliteStore> open(const std::string& path, Log& log);
    // The clock only names moved-aside files (<path>.corrupt-YYYYMMDD-HHMMSS, in UTC).
    static std::unique_ptr<SqliteStore> open(const std::string& path, Log& log,
                                             WallClock wallClock);
    static std::string defaultSavePath() { return bullride::defaultSavePath(); }

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int getInt(std::string_view key, int defaultValue = 0) const override;
    std::string getText(std::string_view key, std::string_view defaultValue = {}) const override;
    void setInt(std::string_view key, int value) override;
    void setText(std::string_view key, std::string_view value) override;
    void commitFrame() override;
    void close() override;

    // False while no save file backs the store (memory only, or after close).
    bool isPersistent() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }
    // Keys written since the last successful commit.
    std::size_t pendingWrites() const { return dirty_.size(); }

private:
    // Stored as is in the kind column: never renumber.
    enum class Kind : std::uint8_t { Int = 1, Text = 2 };
    struct Entry {
        Kind kind = Kind::Int;
        int number = 0;
        std::string text;
        bool dirty = false;
        mutable bool kindWarned = false;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };
    using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;
    // Where the values go when the frame ends.
    enum class Backing {
        File,   // db_ is open
        Lost,   // the file vanished while running; each commit tries to recreate it
        Memory, // no usable file this run (or closed): writes stay in memory
    };

    SqliteStore(std::string path, Log& log, WallClock wallClock);

    bool attachExisting(bool loadValues, std::string& problem);
    bool attachFresh(std::string& problem);
    bool reconnect(std::string& problem);
    bool moveAside(const std::string& why, std::string_view afterwards, std::string& problem);
    bool moveOrphanSiblings(std::string& problem);
    bool adopt(sqlite3* db, std::string& problem);
    void detach();
    bool writeDirty(std::string& problem);
    bool fileStillOurs() const;
    void markDirty(Map::value_type& item);
    void markAllDirty();
    void clearDirty();
    Map::value_type& slotFor(std::string_view key, Kind kind, bool& changed);
    void warnKind(const Map::value_type& item, std::string_view asked) const;
    std::string corruptName() const;

    std::string path_;
    Log& log_;
    WallClock wallClock_;
    Map map_;
    // Node pointers stay valid: keys are never erased and rehashing keeps nodes in place.
    std::vector<Map::value_type*> dirty_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    Backing backing_ = Backing::Memory;
    // Identity of the open file, to notice it being deleted or replaced under us.
    bool haveIdentity_ = false;
    std::uint64_t fileDevice_ = 0;
    std::uint64_t fileInode_ = 0;
    bool commitFailing_ = false;
    bool closed_ = false;
};

} // namespace bullride
