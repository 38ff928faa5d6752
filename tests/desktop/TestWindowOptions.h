#pragma once

#include "base/Log.h"
#include "dates/Calendar.h"
#include "desktop/DesktopGame.h"

#include <cstdint>

namespace bullride::testing {

// The game's window as the window tests open it: hidden, not held to the display's rate,
// silent, on a fixed day, writing its lines into `log`.
inline desktop::DesktopOptions testWindowOptions(Log& log, std::uint64_t seed) {
    desktop::DesktopOptions o;
    o.host.seed = seed;
    o.host.now = makeLocalTime(2026, 12, 23, 12, 0, 0);
    o.window.hidden = true;
    o.window.vsync = false;
    o.audio = false;
    o.log = &log;
    return o;
}

} // namespace bullride::testing
