/*
 * Renames a save that cannot be used, with its SQLite siblings, to a stamped name, and can put a
 * rebuilt save in its place. One stamp names both the moved-aside file and its replacement, so
 * freeStamp accepts a name only when neither is taken, and after an interrupted run
 * waitingRebuilds reads the stamp back from the file names for promoteRebuild to finish. Renames
 * go through moveUnlessTaken, which refuses an occupied target; the first failure ends the
 * operation with `problem` filled in. FileIdentity stands apart and compares device and inode
 * numbers.
 */
#include "state/SaveFileRecovery.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace bullride {

namespace fs = std::filesystem;

namespace {

bool anyPresent(const std::string& name) {
    if (pathPresent(name))
        return true;
    for (const char* suffix : kSaveSiblings)
        if (pathPresent(name + suffix))
            return true;
    return false;
}

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Renames, but never over something already there (nor to no name at all).
std::error_code moveUnlessTaken(const std::string& from, const std::string& to) {
    std::error_code ec;
    // POSIX rename replaces an existing file silently, so the target is looked at first. An empty
    // name, which callers pass on when freeStamp runs out of counters, is reported as taken too.
    if (to.empty() || pathPresent(to))
        ec = std::make_error_code(std::errc::file_exists);
    else
        fs::rename(from, to, ec);
    return ec;
}

// Makes the renames in a folder survive a power cut.
void syncFolder(const std::string& file) {
    fs::path folder = fs::path(file).parent_path();
    // A rename changes the folder's entries, so the folder is what gets synced. A bare file name
    // has an empty parent, which means the current folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool pathPresent(const std::string& path) {
    struct stat st;
    // lstat does not follow links, so a dangling link counts as present. Below, only a missing
    // entry or a non-folder in the path means absent; any other error, such as denied access,
    // counts as present, which makes the moves refuse that name.
    if (::lstat(path.c_str(), &st) == 0)
        return true;
    return errno != ENOENT && errno != ENOTDIR;
}

std::string SaveFileRecovery::freeStamp() const {
    std::time_t t = std::chrono::system_clock::to_time_t(clock_());
    std::tm parts{};
    char stamp[32] = "unknown-time";
    // If the time cannot be broken down, the stamp stays "unknown-time" and the counter still
    // tells such names apart.
    if (gmtime_r(&t, &parts))
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
    std::string name = stamp;
    // If the plain stamp is taken, stamp-1 is tried next, then stamp-2, up to stamp-9999. Siblings
    // count too: a lone -wal under a name rules that name out.
    for (int n = 1; anyPresent(asidePath(name)) || anyPresent(rebuildPath(name)); ++n) {
        if (n > 9999)
            return {}; // never rename over an earlier moved-aside save
        name = std::string(stamp) + "-" + std::to_string(n);
    }
    return name;
}

bool SaveFileRecovery::moveAside(const std::string& why, std::string_view afterwards,
                                 std::string& problem) {
    std::string stamp = freeStamp();
    std::string target = stamp.empty() ? std::string() : asidePath(stamp);
    std::error_code ec = moveUnlessTaken(path_, target);
    if (ec) {
        problem = "save file " + path_ + " could not be used (" + why + ") nor moved aside (" +
                  ec.message() + ")";
        return false;
    }
    // Logged only once the siblings have moved as well; if one of them fails, this text goes into
    // `problem` instead, since the save itself has already gone.
    std::string line = "save file " + path_ + " could not be used (" + why + "); moved it to " +
                       target + std::string(afterwards);
    for (const char* suffix : kSaveSiblings) {
        if (!pathPresent(path_ + suffix))
            continue;
        ec = moveUnlessTaken(path_ + suffix, target + suffix);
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

bool SaveFileRecovery::moveOrphanSiblings(std::string& problem) {
    std::string target;
    for (const char* suffix : kSaveSiblings) {
        if (!pathPresent(path_ + suffix))
            continue;
        // Picked at the first leftover and reused, so the siblings of one save share a stamp.
        if (target.empty()) {
            std::string stamp = freeStamp();
            target = stamp.empty() ? std::string() : asidePath(stamp);
        }
        std::error_code ec =
            moveUnlessTaken(path_ + suffix, target.empty() ? target : target + suffix);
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

std::vector<std::string> SaveFileRecovery::waitingRebuilds() const {
    fs::path folder = fs::path(path_).parent_path();
    std::string prefix = fs::path(path_).filename().string() + ".rebuild-";
    std::vector<std::string> stamps;
    std::error_code ec;
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end;
         !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0)
            continue;
        // A rebuilt save can have siblings of its own: for a save named s, s.rebuild-X gives the
        // stamp X, while s.rebuild-X-wal is skipped.
        bool sibling = false;
        for (const char* suffix : kSaveSiblings)
            sibling = sibling || endsWith(name, suffix);
        if (!sibling)
            stamps.push_back(name.substr(prefix.size()));
    }
    std::sort(stamps.begin(), stamps.end());
    return stamps;
}

bool SaveFileRecovery::promoteRebuild(const std::string& stamp, const std::string& why,
                                      std::string_view afterwards, std::string& problem) {
    const std::string target = asidePath(stamp);
    const std::string rebuilt = rebuildPath(stamp);
    // False when an earlier run was stopped after moving the save; the rebuilt file then still has
    // to take its place.
    const bool hadSave = pathPresent(path_);
    std::error_code ec;
    // The siblings go first and the save last: until the save itself has moved, the next start
    // finds it in place and finishes the move under the same name.
    for (const char* suffix : kSaveSiblings) {
        if (!pathPresent(path_ + suffix))
            continue;
        ec = moveUnlessTaken(path_ + suffix, target + suffix);
        if (ec) {
            problem = "save file " + path_ + " could not be used (" + why + "), but " + path_ +
                      suffix + " could not be moved aside (" + ec.message() + ")";
            return false;
        }
        step(std::string("moved ") + suffix);
    }
    if (hadSave) {
        ec = moveUnlessTaken(path_, target);
        if (ec) {
            problem = "save file " + path_ + " could not be used (" + why + ") nor moved aside (" +
                      ec.message() + ")";
            return false;
        }
        step("moved the save");
    }
    ec = moveUnlessTaken(rebuilt, path_);
    if (ec) {
        problem = "the rebuilt save " + rebuilt + " could not take the place of " + path_ + " (" +
                  ec.message() + ")";
        return false;
    }
    syncFolder(path_);
    step("rebuilt save in place");
    log_.error("save file " + path_ + " could not be used (" + why + "); moved it to " + target +
               std::string(afterwards));
    return true;
}

void SaveFileRecovery::discardRebuild(const std::string& stamp) {
    const std::string rebuilt = rebuildPath(stamp);
    std::error_code ec;
    // The main file goes last: waitingRebuilds skips names ending in a sibling suffix, so siblings
    // left without it would not be found again.
    for (const char* suffix : kSaveSiblings)
        fs::remove(rebuilt + suffix, ec);
    fs::remove(rebuilt, ec);
}

void FileIdentity::remember(const std::string& path) {
    struct stat st;
    known_ = ::stat(path.c_str(), &st) == 0;
    device_ = known_ ? static_cast<std::uint64_t>(st.st_dev) : 0;
    inode_ = known_ ? static_cast<std::uint64_t>(st.st_ino) : 0;
}

bool FileIdentity::stillAt(const std::string& path) const {
    if (!known_)
        return true;
    struct stat st;
    // A path that cannot be read counts as changed. The device is compared too, because inode
    // numbers are unique only within one file system.
    return ::stat(path.c_str(), &st) == 0 && static_cast<std::uint64_t>(st.st_dev) == device_ &&
           static_cast<std::uint64_t>(st.st_ino) == inode_;
}

} // namespace bullride
