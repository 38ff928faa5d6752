/*
 * Lets a scenario steer the simulated advertising service and read its state back. An `ads` line
 * is matched word by word and becomes one setting or action on the service or the host; a line
 * that matches nothing is answered with the usage text. Calls made on the service travel the other
 * way, as event lines from the runner. The handlers keep references to the runner and its host, so
 * both must exist for as long as these can be called.
 */
#include "headless/AdvertCommands.h"

#include "dates/NumberText.h"
#include "headless/ScenarioRunner.h"

#include <optional>

namespace bullride {

namespace {
using Words = std::vector<std::string>;

// Returned for a rejected value as well as an unknown word, so it has to list the same forms that
// command() accepts.
constexpr const char* kUsage =
    "usage: ads primary ok | ads primary fail MESSAGE | ads fallback supported|unsupported | "
    "ads fallback ready|unready | ads next finished|twice|skipped|closed|failed | "
    "ads step SECONDS | ads close | ads network on|off";

// The empty result lets command() use this both as a test of the word and as its translation.
std::optional<VideoEnd> videoEnd(const std::string& word) {
    if (word == "finished")
        return VideoEnd::Finished;
    if (word == "twice")
        return VideoEnd::FinishedTwice;
    if (word == "skipped")
        return VideoEnd::Skipped;
    if (word == "closed")
        return VideoEnd::ClosedBeforeReward;
    if (word == "failed")
        return VideoEnd::Failed;
    return std::nullopt;
}

// One outcome or action; false when the words are none of them.
bool command(GameHost& host, const Words& w) {
    SimulatedAdvertService& ads = host.adverts();
    // Each branch compares the exact count before it reads a word, which keeps the indexing in
    // range and makes surplus words fail.
    const std::size_t n = w.size();
    if (n == 2 && w[0] == "primary" && w[1] == "ok") {
        ads.setPrimaryLoadFailure(std::nullopt);
    } else if (n == 3 && w[0] == "primary" && w[1] == "fail") {
        // The message is w[2] alone, so it has to arrive as a single word.
        ads.setPrimaryLoadFailure(w[2]);
    } else if (n == 2 && w[0] == "fallback" && (w[1] == "supported" || w[1] == "unsupported")) {
        ads.setFallbackSupported(w[1] == "supported");
    } else if (n == 2 && w[0] == "fallback" && (w[1] == "ready" || w[1] == "unready")) {
        ads.setFallbackReady(w[1] == "ready");
    } else if (n == 2 && w[0] == "next" && videoEnd(w[1])) {
        ads.setNextVideoEnd(*videoEnd(w[1]));
    } else if (n == 2 && w[0] == "step") {
        const std::optional<double> s = parseNumber<double>(w[1]);
        // Both ends are allowed: 0 and 3600 advance the service, while 3601 gets the usage text.
        if (!s || *s < 0 || *s > 3600)
            return false;
        ads.advance(*s);
    } else if (n == 1 && w[0] == "close") {
        ads.closeVideo();
    } else if (n == 2 && w[0] == "network" && (w[1] == "on" || w[1] == "off")) {
        // Reachability belongs to the application services, not to the advertising service.
        host.app().setNetworkReachable(w[1] == "on");
    } else {
        return false;
    }
    return true;
}
} // namespace

void addAdvertCommands(ScenarioRunner& runner) {
    GameHost& host = runner.host();
    host.adverts().onCall = [&runner](const std::string& call) { runner.emit("ads " + call); };
    runner.addCommand("ads", [&host](const Words& w) -> std::string {
        // An empty string tells the runner that the command succeeded.
        return command(host, w) ? std::string() : kUsage;
    });
    runner.addPrinter("ads", [&host](const Words& w, std::string& error) -> std::string {
        if (!w.empty()) {
            error = "usage: print ads";
            return {};
        }
        SimulatedAdvertService& ads = host.adverts();
        std::string video = "none";
        if (const auto on = ads.videoOnScreen())
            video =
                std::string(on->source == SimulatedAdvertService::Source::Primary ? "primary"
                                                                                  : "fallback") +
                "," + fixed3(on->secondsLeft) + "s";
        return "ads video=" + video +
               " primaryLoaded=" + (ads.primary().rewardedVideo().isLoaded() ? "true" : "false") +
               " fallbackReady=" + (ads.fallback().isReady() ? "true" : "false");
    });
}

} // namespace bullride
