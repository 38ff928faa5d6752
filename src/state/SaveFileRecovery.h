#pragma once

#include "platform/Log.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace bullride {

// Names moved-aside files; UTC, so the names sort the same in every time zone.
using UtcClock = std::function<std::chrono::system_clock::time_point()>;

// The files SQLite keeps beside a save.
inline constexpr const char* kSaveSiblings[] = {"-wal", "-shm", "-journal"};

// Something is at this path (even if we may not be allowed to look at it).
bool pathPresent(const std::string& path);

// Gets broken files out of the save's way without ever deleting one: a save that cannot be
// used goes to <path>.corrupt-YYYYMMDD-HHMMSS (a counter added when that is taken), its
// siblings along with it.
class SaveFileRecovery {
public:
    SaveFileRecovery(const std::string& path, Log& log, UtcClock clock)
        : path_(path), log_(log), clock_(std::move(clock)) {}

    // Moves the save and its siblings aside with one error line: "...could not be used (why);
    // moved it to <name><afterwards>". False, with `problem` set, when that is not possible.
    bool moveAside(const std::string& why, std::string_view afterwards, std::string& problem);
    // Moves a -wal, -shm or -journal left without its save aside, so that it is never replayed
    // into a fresh file.
    bool moveOrphanSiblings(std::string& problem);

private:
    // A free name for a moved-aside save, or "" when every counter is taken.
    std::string asideName() const;

    const std::string& path_;
    Log& log_;
    UtcClock clock_;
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
