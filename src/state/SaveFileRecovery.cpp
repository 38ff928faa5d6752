#include "state/SaveFileRecovery.h"

#include <sys/stat.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace bullride {

namespace fs = std::filesystem;

bool pathPresent(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0)
        return true;
    return errno != ENOENT && errno != ENOTDIR;
}

std::string SaveFileRecovery::asideName() const {
    std::time_t t = std::chrono::system_clock::to_time_t(clock_());
    std::tm parts{};
    char stamp[32] = "unknown-time";
    if (gmtime_r(&t, &parts))
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
    std::string base = path_ + ".corrupt-" + stamp;
    auto taken = [](const std::string& name) {
        if (pathPresent(name))
            return true;
        for (const char* suffix : kSaveSiblings)
            if (pathPresent(name + suffix))
                return true;
        return false;
    };
    std::string name = base;
    for (int n = 1; taken(name); ++n) {
        if (n > 9999)
            return {}; // never rename over an earlier moved-aside save
        name = base + "-" + std::to_string(n);
    }
    return name;
}

bool SaveFileRecovery::moveAside(const std::string& why, std::string_view afterwards,
                                 std::string& problem) {
    std::string target = asideName();
    std::error_code ec;
    if (target.empty())
        ec = std::make_error_code(std::errc::file_exists);
    else
        fs::rename(path_, target, ec);
    if (ec) {
        problem = "save file " + path_ + " could not be used (" + why + ") nor moved aside (" +
                  ec.message() + ")";
        return false;
    }
    std::string line = "save file " + path_ + " could not be used (" + why + "); moved it to " +
                       target + std::string(afterwards);
    for (const char* suffix : kSaveSiblings) {
        if (!pathPresent(path_ + suffix))
            continue;
        fs::rename(path_ + suffix, target + suffix, ec);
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
        if (target.empty())
            target = asideName();
        std::error_code ec;
        if (target.empty())
            ec = std::make_error_code(std::errc::file_exists);
        else
            fs::rename(path_ + suffix, target + suffix, ec);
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
    return ::stat(path.c_str(), &st) == 0 && static_cast<std::uint64_t>(st.st_dev) == device_ &&
           static_cast<std::uint64_t>(st.st_ino) == inode_;
}

} // namespace bullride
