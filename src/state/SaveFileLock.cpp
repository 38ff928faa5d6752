#include "state/SaveFileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace bullride {

SaveFileLock::~SaveFileLock() {
    release();
}

namespace {

bool sameFile(int fd, const std::string& path) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

} // namespace

SaveFileLock::Outcome SaveFileLock::take(const std::string& savePath, std::string& why) {
    release();
    path_ = lockPath(savePath);
    // A copy closing just now removes the file it locked: a lock taken on that file is no
    // lock, so look again at what the name holds.
    for (int attempt = 0; attempt < 5; ++attempt) {
        int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            why = "cannot open " + path_ + ": " + std::strerror(errno);
            return Outcome::Unavailable;
        }
        int rc = 0;
        do {
            rc = ::flock(fd, LOCK_EX | LOCK_NB);
        } while (rc != 0 && errno == EINTR);
        if (rc != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK) {
                why = path_ + " is locked by another process";
                return Outcome::HeldElsewhere;
            }
            why = "cannot lock " + path_ + ": " + std::strerror(error);
            return Outcome::Unavailable;
        }
        if (sameFile(fd, path_)) {
            fd_ = fd;
            return Outcome::Held;
        }
        ::close(fd);
    }
    why = path_ + " keeps changing under the lock";
    return Outcome::Unavailable;
}

void SaveFileLock::release() {
    if (fd_ < 0)
        return;
    // Removed while still held, so nobody can take a lock on the old file and count it.
    ::unlink(path_.c_str());
    ::close(fd_);
    fd_ = -1;
}

} // namespace bullride
