// The scenario script interpreter, in process, on a headless game: any script ends with exit
// code 0 or 2 and never breaks the game. Runs are kept short: at most 64 lines, and the frames
// asked for by `frame` and `run` are capped at 600 for the whole script.
#include "FuzzSupport.h"

#include "headless/GameHost.h"
#include "headless/GameRunnerExtensions.h"
#include "headless/ScenarioRunner.h"
#include "scenes/GameScenes.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

using namespace bullride;

namespace {

constexpr int kMostLines = 64;
constexpr long kMostFrames = 600;
constexpr double kFrameTime = 1.0 / 60;

// The same script with its frame counts capped, so a run stays within the budget.
std::string capped(std::string_view script) {
    std::istringstream in{std::string(script)};
    std::string line, out;
    long framesLeft = kMostFrames;
    for (int n = 0; n < kMostLines && std::getline(in, line); ++n) {
        std::string error;
        std::vector<std::string> words = splitScriptWords(line, error);
        if (error.empty() && words.size() == 2 && (words[0] == "frame" || words[0] == "run")) {
            const double asked = std::strtod(words[1].c_str(), nullptr);
            const double frames = words[0] == "run" ? asked / kFrameTime : asked;
            if (!(frames >= 0 && frames <= static_cast<double>(framesLeft)))
                line = words[0] == "frame" ? "frame " + std::to_string(framesLeft)
                                           : "run " + std::to_string(framesLeft * kFrameTime);
            // Clamped before the cast: a count past what a long holds is undefined to convert.
            const double used = frames >= 0 ? std::min(frames, static_cast<double>(framesLeft)) : 0;
            framesLeft -= static_cast<long>(used);
        }
        out += line + "\n";
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string script = capped(std::string_view(reinterpret_cast<const char*>(data), size));
    static const FixedOffsetTimeZone utc(0);
    HostOptions options;
    options.memoryStore = true; // the save store has a target of its own
    options.seed = 7;
    options.now = makeLocalTime(2026, 12, 23, 10, 0, 0);
    options.zone = &utc;
    GameHost host(options);
    registerGameScenes(host.engine());
    std::ostringstream out, err;
    int code = 0;
    {
        ScenarioRunner runner(host, kFrameTime, out, err);
        extendRunnerForGame(runner);
        std::istringstream in(script);
        code = runner.run(in);
    }
    host.quit();
    if (code != 0 && code != 2)
        fuzz::broken("the runner ended with exit code " + std::to_string(code));
    return 0;
}
