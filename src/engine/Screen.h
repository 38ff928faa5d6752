#pragma once

namespace bullride {

// The screen in pixels as the platform reports it; the front end keeps it up to date.
struct ScreenSize {
    int width = 540;
    int height = 960;
};

} // namespace bullride
