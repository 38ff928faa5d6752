#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace bullride {

// Whether what the player does now reaches permanent storage, for what the screen tells them.
enum class SaveHealth {
    Saving,        // every commit so far went through
    Retrying,      // the last commit failed (a full disk, say); every frame tries again
    NotThisRun,    // nothing of this run can be saved (read-only folder, unreadable save)
    HeldElsewhere, // another running copy of the game holds the save: this one only reads
};

// The persistent map of saved state: case-sensitive keys to signed 32-bit integers or texts.
// Reads come from memory; writes are visible at once and reach permanent storage when the
// frame ends (commitFrame) and at quit (close).
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual int getInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual std::string getText(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual void setInt(std::string_view key, int value) = 0;
    virtual void setText(std::string_view key, std::string_view value) = 0;

    // Read, add, write in one step; saturates at the 32-bit limits instead of wrapping.
    int addInt(std::string_view key, std::int64_t delta, int defaultValue = 0);

    // Makes every write since the last commit durable, in one transaction.
    virtual void commitFrame() = 0;
    // Commits and releases the backing file; later writes stay in memory only.
    virtual void close() = 0;
    // False when nothing written in this run can reach permanent storage (no save file could
    // be opened or made, a read-only save folder): the player must be told.
    virtual bool savesProgress() const { return true; }
    virtual SaveHealth saveHealth() const {
        return savesProgress() ? SaveHealth::Saving : SaveHealth::NotThisRun;
    }
};

// Adds two 32-bit values the way counters must: clamped to the int range.
int saturatingAdd(int value, std::int64_t delta);

} // namespace bullride
