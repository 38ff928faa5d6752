#pragma once

#include <string>

namespace bullride {

// A fresh folder of our own under $TMPDIR (or /tmp when TMPDIR names no folder), removed with
// everything in it when this goes. path() is empty when no folder could be made.
class ScratchFolder {
public:
    ScratchFolder() = default;
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Makes the folder; false (and an empty path) when none could be made.
    bool make();
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace bullride
