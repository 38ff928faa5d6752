#include "state/SavePath.h"

#include <cstdlib>
#include <filesystem>

namespace bullride {

namespace fs = std::filesystem;

std::string savePathFrom(const char* xdgDataHome, const char* home) {
    // Relative values are invalid by the XDG rules; ignoring them keeps the save in one place
    // whatever the working directory.
    if (xdgDataHome && *xdgDataHome == '/')
        return (fs::path(xdgDataHome) / "bullride" / "save.db").string();
    if (home && *home)
        return (fs::path(home) / ".local" / "share" / "bullride" / "save.db").string();
    return (fs::path("bullride") / "save.db").string();
}

std::string defaultSavePath() {
    return savePathFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

} // namespace bullride
