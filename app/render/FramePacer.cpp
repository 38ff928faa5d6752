/*
 * Turns measured times into what the frame loop needs: a bounded step, a count of fixed frames, a
 * choice on overlapping CPU and GPU work, and the statistics of a bench run. The functions keep no
 * state; only FrameTimes gathers samples.
 */
#include "render/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace bullride::render {

double clampFrameTime(double seconds) {
    if (!(seconds > 0.0)) // also catches NaN
        return 0.0;
    return std::min(seconds, kMaxFrameSeconds);
}

long framesForSeconds(double seconds, double frameSeconds) {
    if (!(seconds > 0.0) || !(frameSeconds > 0.0))
        return 0;
    // Half a second at 1/60 gives 30 frames.
    return std::lround(seconds / frameSeconds);
}

bool overlapFrames(bool benching, bool vsync, double lastFrameSeconds) {
    if (benching)
        return true;
    // Without vsync, a last frame of 1/60 second or longer allows the overlap.
    return !vsync && lastFrameSeconds >= kFixedFrameSeconds;
}

FrameStats FrameTimes::stats() const {
    FrameStats s;
    s.frames = seconds_.size();
    // Leaves the zeros in place and avoids dividing by a count of zero.
    if (seconds_.empty())
        return s;
    double total = 0.0;
    for (double v : seconds_)
        total += v;
    s.meanMs = total / static_cast<double>(seconds_.size()) * 1000.0;
    std::vector<double> sorted = seconds_;
    std::sort(sorted.begin(), sorted.end());
    // For 150 samples, 0.99 * 150 = 148.5 rounds up to rank 149, which is index 148. With 100
    // samples or fewer the rank may be the last one, so one slow frame can set this figure.
    const auto rank =
        static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(sorted.size())));
    s.p99Ms = sorted[std::max<std::size_t>(rank, 1) - 1] * 1000.0;
    const std::size_t mid = sorted.size() / 2;
    // With an even count the two middle values are averaged: indices 1 and 2 of four.
    s.medianMs = (sorted.size() % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2) * 1000.0;
    s.maxMs = sorted.back() * 1000.0;
    return s;
}

} // namespace bullride::render
