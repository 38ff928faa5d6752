#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bullride {

class Engine;

// A screen the frame bench opens by name: the scene it is in, the buttons a player taps on
// the way there, and the pager slid to and fro on it (none: the screen stays at rest).
struct BenchScreen {
    int scene = 0;
    std::vector<std::string> taps;
    std::string pager;
};

// "menu", "riders", "arenas", "bulls", "bull-shop", "rider-shop" (each of those but the menu
// also with "-sliding"), "level-1" to "level-9" and "tutorial"; nullopt for anything else.
std::optional<BenchScreen> benchScreenNamed(std::string_view name);
// Every name benchScreenNamed takes, separated by spaces.
std::string benchScreenNames();

// Takes a started scene to its bench screen and keeps its pages moving: one tap a frame until
// the screen is reached, then, with a pager, a drag of a page's width every cycle, turning
// back at the first and the last page, each released drag left to glide to its page.
class BenchScreenDriver {
public:
    BenchScreenDriver(Engine& engine, BenchScreen screen);

    // Call once before every frame; false, with the reason in `error`, when the way to the
    // screen or its pager is not there.
    bool beforeFrame(std::string& error);
    // The screen is reached and has settled (its slide-ins done): frames from now on are the
    // screen's own.
    bool ready() const;

    static constexpr int kSettleFrames = 45;
    static constexpr int kDragFrames = 12;
    static constexpr int kCycleFrames = 48;
    static constexpr float kDragDistance = 170.0f;

private:
    bool tap(const std::string& name, std::string& error);
    bool movePages(std::string& error);

    Engine& engine_;
    BenchScreen screen_;
    std::size_t tapsDone_ = 0;
    long framesOnScreen_ = 0;
    int direction_ = -1; // a drag to the left brings the next page
    float fingerX_ = 0.0f;
};

} // namespace bullride
