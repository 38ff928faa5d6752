#pragma once

#include <cstddef>
#include <vector>

namespace bullride::render {

// The longest frame the engine is ever handed: after a stall the bull carries on from where
// it was instead of jumping ahead.
inline constexpr double kMaxFrameSeconds = 0.1;
// The fixed frame of capture runs, so that a capture at a given moment is always the same.
inline constexpr double kFixedFrameSeconds = 1.0 / 60.0;

// Real frame time to engine frame time: negative or not-a-number is 0, long frames are cut.
double clampFrameTime(double seconds);

// How many fixed frames make `seconds` of game time (rounded to the nearest frame).
long framesForSeconds(double seconds, double frameSeconds = kFixedFrameSeconds);

// Whether the next frame's CPU part may run while OpenGL still finishes the last frame, which
// is then shown a little later. Only when nothing waits between a frame's drawing and its
// showing: a bench, or a frame that took its whole share of time. With vsync, or with time to
// spare, each frame is shown as soon as it is drawn, so it shows the newest input.
bool overlapFrames(bool benching, bool vsync, double lastFrameSeconds);

struct FrameStats {
    std::size_t frames = 0;
    double meanMs = 0.0;
    double p99Ms = 0.0; // nearest rank: 99 % of the frames took at most this long
    double medianMs = 0.0;
    double maxMs = 0.0;
};

// Collects frame times for --bench-frames.
class FrameTimes {
public:
    void add(double seconds) { seconds_.push_back(seconds); }
    std::size_t size() const { return seconds_.size(); }
    FrameStats stats() const;

private:
    std::vector<double> seconds_;
};

} // namespace bullride::render

// The desktop shell's code and tests name them from its own namespace.
namespace bullride::desktop {
using render::clampFrameTime;
using render::framesForSeconds;
using render::FrameStats;
using render::FrameTimes;
using render::kFixedFrameSeconds;
using render::kMaxFrameSeconds;
using render::overlapFrames;
} // namespace bullride::desktop
