#pragma once

#include "common/Autoplay.h"
#include "common/BenchScreen.h"
#include "common/CommandLine.h"

#include <optional>
#include <string>

namespace bullride {

// Opens the window and plays; returns the process exit code.
int runDesktop(const CommandLine& cl);

namespace desktop {

// "MS,TAPS": a reaction time of 0..5000 ms and up to 30 stamina taps a second.
std::optional<AutoplaySettings> parseAutoplay(const std::string& text, std::string& error);

// What a window run does, worked out from the command line.
struct RunPlan {
    std::optional<int> scene;
    // --screenshot: the frame count (of fixed frames) to capture after, and the file.
    std::optional<long> captureAfterFrames;
    std::string captureFile;
    std::optional<long> benchFrames;
    // --first-frame: the file for the first picture the window shows, which ends the run.
    std::optional<std::string> firstFrameFile;
    bool benchEmpty = false; // the bench draws only a cleared frame: the yardstick of a frame
    std::optional<AutoplaySettings> autoplay;
    // --bench-screen: the screen the run opens on; a bench measures it once it has settled.
    std::optional<BenchScreen> benchScreen;
    bool fixedStep = false;     // 1/60 s frames instead of the real frame time
    bool temporarySave = false; // tool runs do not touch the player's save without --save
    bool timeSeed = false;      // play: a new ride each start
    // The phone the window stands in for: an Android one unless told otherwise.
    PlatformKind platform = PlatformKind::Android;
    // The advertising service waits on real time while a player plays; fixed frames step it,
    // so a capture at a moment shows the same video every time.
    ServiceTimeline::Clock advertClock = ServiceTimeline::Clock::Wall;
};
std::optional<RunPlan> planRun(const CommandLine& cl, std::string& error);

} // namespace desktop
} // namespace bullride
