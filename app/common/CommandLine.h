#pragma once

#include "common/RunServices.h"

#include <optional>
#include <string>
#include <vector>

namespace bullride {

enum class RunMode { Window, Headless, Balance, Help };

struct CommandLine {
    RunMode mode = RunMode::Window;
    HostOptions host;
    bool seedGiven = false;                 // --seed was on the command line
    bool platformGiven = false;             // --platform was on the command line
    std::string script;                     // --script FILE, "-" for standard input
    double dt = 1.0 / 60.0;                 // --dt SECONDS
    int rides = 200;                        // --balance --rides N
    std::optional<int> scene;               // --scene N (window)
    std::optional<std::string> screenshot;  // --screenshot FILE (window)
    std::optional<double> screenshotAt;     // --at SECONDS (window)
    std::optional<std::string> firstFrame;  // --first-frame FILE (window)
    std::optional<long> benchFrames;        // --bench-frames N (window)
    bool benchEmpty = false;                // --bench-empty: the same window, frames cleared only
    std::optional<std::string> benchScreen; // --bench-screen NAME (window)
    std::optional<std::string> autoplay;    // --autoplay REACTION_MS,TAPS (window)
    std::vector<std::string> rest;
};

// Parses the arguments; on a problem returns nullopt with a message in `error`.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args,
                                            std::string& error);

std::string usageText();

// The program's own arguments parsed; on a problem, says what it is and how to call the program
// on standard error and returns nullopt.
std::optional<CommandLine> commandLineOf(int argc, char** argv);

} // namespace bullride
