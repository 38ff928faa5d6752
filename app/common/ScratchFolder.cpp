#include "common/ScratchFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace bullride {

bool ScratchFolder::make() {
    // A TMPDIR that names nothing falls back to /tmp rather than ending the run.
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec || !std::filesystem::is_directory(base, ec))
        base = "/tmp";
    std::string pattern = (base / "bullride-XXXXXX").string();
    if (const char* dir = mkdtemp(pattern.data()))
        path_ = dir;
    return !path_.empty();
}

ScratchFolder::~ScratchFolder() {
    if (path_.empty())
        return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

} // namespace bullride
