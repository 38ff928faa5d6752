#pragma once

#include "base/Log.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bullride {

// Names moved-aside files; UTC, so the names sort the same in every time zone.
using UtcClock = std::function<std::chrono::system_clock::time_point()>;
// Called with a name at each step of replacing a damaged save (tests stop the game there).
using RebuildStep = std::function<void(std::string_view step)>;

// The files SQLite keeps beside a save.
inline constexpr const char* kSaveSiblings[] = {"-wal", "-shm", "-journal"};

// Something is at this path (even if we may not be allowed to look at it).
bool pathPresent(const std::string& path);

// Gets broken files out of the save's way without ever deleting one. A save that cannot be
// used goes to <path>.corrupt-<stamp> (YYYYMMDD-HHMMSS, a counter added when that is taken),
// its siblings along with it. A damaged save is replaced by a complete new file first written
// beside it as <path>.rebuild-<stamp>, with the same stamp as the name the damaged one will
// take, so a replacement cut short by a kill can be finished at the next start.
class SaveFileRecovery {
public:
    SaveFileRecovery(const std::string& path, Log& log, UtcClock clock, RebuildStep step)
        : path_(path), log_(log), clock_(std::move(clock)), step_(std::move(step)) {}

    // Moves the save and its siblings aside with one error line: "...could not be used (why);
    // moved it to <name><afterwards>". False, with `problem` set, when that is not possible.
    bool moveAside(const std::string& why, std::string_view afterwards, std::string& problem);
    // Moves a -wal, -shm or -journal left without its save aside, so that it is never replayed
    // into a fresh file.
    bool moveOrphanSiblings(std::string& problem);

    // A stamp free for both a moved-aside save and its replacement, or "" when every counter
    // is taken.
    std::string freeStamp() const;
    std::string asidePath(const std::string& stamp) const { return path_ + ".corrupt-" + stamp; }
    std::string rebuildPath(const std::string& stamp) const { return path_ + ".rebuild-" + stamp; }
    // Stamps of replacements waiting beside the save, oldest first.
    std::vector<std::string> waitingRebuilds() const;
    // Moves the save (if it is still there) and its siblings aside to the stamp's name, then
    // puts the replacement in its place; one error line, as moveAside. Parts already moved by
    // an earlier, interrupted call are left where they are.
    bool promoteRebuild(const std::string& stamp, const std::string& why,
                        std::string_view afterwards, std::string& problem);
    // Deletes a replacement that never got its contents, and its siblings.
    void discardRebuild(const std::string& stamp);

    void step(std::string_view name) const {
        if (step_)
            step_(name);
    }

private:
    const std::string& path_;
    Log& log_;
    UtcClock clock_;
    RebuildStep step_;
};

// Which file sits at a path, to notice the save being deleted or replaced under us.
class FileIdentity {
public:
    // Remembers the file now at `path` (nothing, if there is none).
    void remember(const std::string& path);
    // True while the same file is at `path`, or when nothing was remembered.
    bool stillAt(const std::string& path) const;

private:
    bool known_ = false;
    std::uint64_t device_ = 0;
    std::uint64_t inode_ = 0;
};

} // namespace bullride
