#include "desktop/DesktopMain.h"

#include "dates/CurrentCulture.h"
#include "state/SceneLayout.h"

#include "desktop/DesktopGame.h"
#include "desktop/PngWriter.h"
#include "render/FramePacer.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <memory>

namespace bullride {

namespace desktop {

std::optional<AutoplaySettings> parseAutoplay(const std::string& text, std::string& error) {
    const std::size_t comma = text.find(',');
    const std::optional<AutoplaySettings> settings =
        comma == std::string::npos ? std::nullopt
                                   : autoplaySettings(std::string_view(text).substr(0, comma),
                                                      std::string_view(text).substr(comma + 1));
    if (!settings)
        error = "--autoplay takes REACTION_MS,TAPS_PER_SECOND: 0 to 5000 ms and above 0 up to 30 "
                "taps a second, e.g. 250,6";
    return settings;
}

std::optional<RunPlan> planRun(const CommandLine& cl, std::string& error) {
    RunPlan plan;
    plan.scene = cl.scene;
    if (cl.benchScreen) {
        plan.benchScreen = benchScreenNamed(*cl.benchScreen);
        if (!plan.benchScreen) {
            error = "no bench screen named '" + *cl.benchScreen + "' (" + benchScreenNames() + ")";
            return std::nullopt;
        }
        plan.scene = plan.benchScreen->scene;
    }
    if (cl.screenshotAt && !cl.screenshot) {
        error = "--at needs --screenshot FILE";
        return std::nullopt;
    }
    if (cl.screenshot) {
        if (cl.screenshot->empty()) {
            error = "--screenshot needs a file name";
            return std::nullopt;
        }
        plan.captureFile = *cl.screenshot;
        plan.captureAfterFrames = framesForSeconds(cl.screenshotAt.value_or(0.0));
        plan.fixedStep = true;
    }
    plan.benchFrames = cl.benchFrames;
    plan.firstFrameFile = cl.firstFrame;
    plan.benchEmpty = cl.benchEmpty;
    if (cl.autoplay) {
        plan.autoplay = parseAutoplay(*cl.autoplay, error);
        if (!plan.autoplay)
            return std::nullopt;
    }
    const bool toolRun = plan.captureAfterFrames || plan.benchFrames || plan.firstFrameFile;
    plan.temporarySave = toolRun && !cl.host.savePath;
    // Play without a seed is new every time; tool runs stay repeatable.
    plan.timeSeed = !toolRun && !plan.autoplay && !cl.seedGiven;
    if (cl.platformGiven)
        plan.platform = cl.host.platform;
    if (plan.fixedStep)
        plan.advertClock = ServiceTimeline::Clock::Stepped;
    return plan;
}

namespace {
constexpr double kBenchWarmSeconds = 1.5;

// The processor time this thread has used: what a frame's own work costs, whatever else the
// machine is doing.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// What --bench-frames measures of each frame: the time between frames; the processor time the
// game's thread spends on it (the drawing included when the driver draws on that thread, as
// llvmpipe does with LP_NUM_THREADS=0), which a busy machine does not stretch; and of that the
// engine's step with its sounds.
struct FrameBench {
    FrameTimes wall, work, steps;

    static void print(const char* what, const FrameStats& s) {
        std::printf("bench %s %zu mean %.3f ms p99 %.3f ms median %.3f ms max %.3f ms (max %.2fx "
                    "the median)\n",
                    what, s.frames, s.meanMs, s.p99Ms, s.medianMs, s.maxMs,
                    s.medianMs > 0 ? s.maxMs / s.medianMs : 0.0);
    }
    void print() const {
        print("frames", wall.stats());
        print("frame work", work.stats());
        print("steps", steps.stats());
        std::fflush(stdout);
    }
};
// --first-frame: the loading picture as a PNG, and the run ends.
int writeFirstFrame(DesktopGame& game, const std::string& file) {
    std::string error;
    if (!game.loadingPicture() || !writePng(file, *game.loadingPicture(), error)) {
        std::cerr << "bullride: cannot write " << file << ": "
                  << (error.empty() ? "nothing was drawn" : error) << '\n';
        return 1;
    }
    return 0;
}

DesktopOptions desktopOptions(const CommandLine& cl, const RunPlan& plan) {
    DesktopOptions options;
    options.host = cl.host;
    options.host.playerSave = !plan.temporarySave;
    if (plan.timeSeed)
        options.host.seed =
            static_cast<std::uint64_t>(
                std::chrono::steady_clock::now().time_since_epoch().count()) ^
            static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    options.host.platform = plan.platform;
    options.host.adverts.clock = plan.advertClock;
    // A player's window speaks the desktop's language unless told otherwise.
    if (!options.host.culture)
        options.host.culture = &processCulture();
    // Captures run as fast as they can: their frames are fixed anyway. A bench measures the
    // frame's own cost, not the display's refresh.
    options.window.vsync = !plan.fixedStep && !plan.benchFrames;
    options.loadingPictureOnly = plan.firstFrameFile.has_value();
    return options;
}

// The run's first scene, behind the loading picture; 0, or the exit code of a run that cannot
// start.
int startFirstScene(DesktopGame& game, const RunPlan& plan) {
    if (!plan.captureAfterFrames && !plan.benchFrames && game.window().unseen()) {
        std::cerr << "bullride: no display to show the game on (is DISPLAY set?); "
                     "--screenshot, --bench-frames and --first-frame work without one\n";
        return 1;
    }
    const Engine& engine = game.engine();
    const int scene =
        plan.scene.value_or(engine.hasScene(kMenuScene) ? kMenuScene : kFirstLevelScene);
    if (!game.startScene(scene)) {
        std::cerr << "bullride: there is no scene " << scene << '\n';
        return 2;
    }
    // The pipeline states of the scene's first frame are built behind the loading picture, so
    // that the frames of the ride that follow are all alike. A capture builds them itself, and
    // an empty bench draws nothing of the scene.
    if (!plan.captureAfterFrames && !plan.benchEmpty)
        game.drawAndPresent();
    return 0;
}

// --screenshot: the frame as it stands, as a PNG; the run's exit code.
int writeCapture(DesktopGame& game, const RunPlan& plan, long frames) {
    std::string error;
    std::optional<Image> image = game.capture(1, error);
    if (image && writePng(plan.captureFile, *image, error)) {
        game.log().info("captured " + plan.captureFile + " after " + std::to_string(frames) +
                        " frames");
        return 0;
    }
    std::cerr << "bullride: cannot write " << plan.captureFile << ": " << error << '\n';
    return 1;
}

void drawFrame(DesktopGame& game, const RunPlan& plan, bool overlap) {
    if (plan.benchEmpty) {
        game.clearAndPresent();
    } else if (overlap) {
        game.prepareFrame();
        game.present();
        game.drawPrepared();
    } else {
        game.drawAndPresent();
    }
}

// Frames until the player quits, the capture is written or the bench has its frames; the
// run's exit code.
int runFrames(DesktopGame& game, const RunPlan& plan, std::uint64_t seed) {
    std::unique_ptr<AutoplayBot> bot;
    if (plan.autoplay)
        bot = std::make_unique<AutoplayBot>(game.engine(), plan.autoplay->reactionMs,
                                            plan.autoplay->tapsPerSecond, seed);
    std::unique_ptr<BenchScreenDriver> screen;
    if (plan.benchScreen)
        screen = std::make_unique<BenchScreenDriver>(game.engine(), *plan.benchScreen);
    std::string error;
    using Clock = std::chrono::steady_clock;
    FrameBench bench;
    long frames = 0;
    int exitCode = 0;
    bool captured = false;
    auto last = Clock::now();
    const auto opened = last;
    const bool benching = plan.benchFrames.has_value();
    bool overlap = overlapFrames(benching, game.window().vsync(), 0.0);
    for (;;) {
        if (!game.pollEvents() || game.quitRequested())
            break;
        if (plan.captureAfterFrames && frames >= *plan.captureAfterFrames) {
            exitCode = writeCapture(game, plan, frames);
            captured = true;
            break;
        }
        const auto now = Clock::now();
        const double real = std::chrono::duration<double>(now - last).count();
        last = now;
        // A bench screen is measured from when it has settled, and any bench from a while
        // after the window opened: its frames of the first tenth of a second or so cost next
        // to nothing under Xvfb, and the first frames after them a few hundred milliseconds
        // while llvmpipe compiles what the screen draws; neither is the screen's frame.
        const bool warm = std::chrono::duration<double>(now - opened).count() >= kBenchWarmSeconds;
        const bool measured = warm && (!screen || screen->ready());
        if (plan.benchFrames && frames > 0 && measured)
            bench.wall.add(real);
        if (plan.benchFrames && static_cast<long>(bench.wall.size()) >= *plan.benchFrames)
            break;
        const double workStart = threadSeconds();
        const double dt = plan.fixedStep ? kFixedFrameSeconds : clampFrameTime(real);
        if (bot)
            bot->beforeFrame(dt);
        if (screen && !screen->beforeFrame(error)) {
            std::cerr << "bullride: " << error << '\n';
            exitCode = 2;
            break;
        }
        const double stepStart = threadSeconds();
        game.step(dt);
        const double stepEnd = threadSeconds();
        ++frames;
        drawFrame(game, plan, overlap);
        if (plan.benchFrames && measured) {
            bench.steps.add(stepEnd - stepStart);
            bench.work.add(threadSeconds() - workStart);
        }
        // Without vsync a plain play run would spin: hold it near 60 frames a second.
        if (!plan.fixedStep && !plan.benchFrames && !game.window().vsync()) {
            const double spent = std::chrono::duration<double>(Clock::now() - now).count();
            if (spent < kFixedFrameSeconds)
                SDL_Delay(static_cast<Uint32>((kFixedFrameSeconds - spent) * 1000.0));
            overlap = overlapFrames(false, false, spent);
        }
    }
    if (plan.captureAfterFrames && !captured) {
        std::cerr << "bullride: the game ended before the capture at frame "
                  << *plan.captureAfterFrames << '\n';
        exitCode = 1;
    }
    if (plan.benchFrames)
        bench.print();
    return exitCode;
}
} // namespace

} // namespace desktop

int runDesktop(const CommandLine& cl) {
    using namespace desktop;
    std::string error;
    const std::optional<RunPlan> plan = planRun(cl, error);
    if (!plan) {
        std::cerr << "bullride: " << error << '\n';
        return 2;
    }
    std::unique_ptr<DesktopGame> game = DesktopGame::open(desktopOptions(cl, *plan), error);
    if (!game) {
        std::cerr << "bullride: " << error << '\n';
        return 1;
    }
    if (plan->firstFrameFile)
        return writeFirstFrame(*game, *plan->firstFrameFile);
    if (const int refused = startFirstScene(*game, *plan); refused != 0)
        return refused;
    const int exitCode = runFrames(*game, *plan, cl.host.seed);
    game->quit();
    return exitCode;
}

} // namespace bullride
