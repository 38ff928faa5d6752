#pragma once

#include <string>

namespace bullride {

// $XDG_DATA_HOME/bullride/save.db, or $HOME/.local/share/bullride/save.db when XDG_DATA_HOME
// is unset, empty or not absolute.
std::string defaultSavePath();
// The same rule with the two variables passed in (null or empty counts as unset). With neither
// usable, the save goes to ./bullride/save.db so the game still keeps progress.
std::string savePathFrom(const char* xdgDataHome, const char* home);

} // namespace bullride
