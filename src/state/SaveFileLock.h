#pragma once

#include <string>

namespace bullride {

// Keeps a second running copy of the game off a save: an advisory lock on <save>.lock, taken
// with flock. The lock belongs to this process's open file, so it goes with the process,
// however it ends: a copy that crashed leaves at most an unlocked file, which the next start
// simply locks. A copy that closes removes the file.
// (flock rather than fcntl: closing any other descriptor of a file drops a process's fcntl
// locks on it, and the lock must not touch the locks SQLite takes on the save itself. A lock
// file rather than the save: a rebuilt save is a new file, and the second copy must still be
// able to read the first one's progress.)
class SaveFileLock {
public:
    enum class Outcome {
        Held,          // this process holds it
        HeldElsewhere, // another process does
        Unavailable,   // no lock file could be made here (a read-only folder, say)
    };

    SaveFileLock() = default;
    ~SaveFileLock();
    SaveFileLock(const SaveFileLock&) = delete;
    SaveFileLock& operator=(const SaveFileLock&) = delete;

    // Tries once, without waiting. `why` says what stood in the way.
    Outcome take(const std::string& savePath, std::string& why);
    void release();

    static std::string lockPath(const std::string& savePath) { return savePath + ".lock"; }

private:
    int fd_ = -1;
    std::string path_;
};

} // namespace bullride
