// The program a player and every tool starts: picks the kind of run from the command line.
// Headless runs and the balance tool run here; a window run goes on in bullride-window, so
// that only it loads the window's libraries.
#include "common/CommandLine.h"
#include "common/WindowProgram.h"
#include "headless/Balance.h"
#include "headless/HeadlessMain.h"

#include <iostream>
#include <optional>
#include <string>

#ifndef BULLRIDE_WINDOW_FROM_BULLRIDE
#define BULLRIDE_WINDOW_FROM_BULLRIDE ""
#endif

int main(int argc, char** argv) {
    using namespace bullride;
    const std::optional<CommandLine> cl = commandLineOf(argc, argv);
    if (!cl)
        return 2;
    switch (cl->mode) {
    case RunMode::Help:
        std::cout << usageText();
        return 0;
    case RunMode::Headless:
        return runHeadless(*cl);
    case RunMode::Balance:
        return runBalance(*cl);
    case RunMode::Window: {
        const std::string window = findWindowProgram(BULLRIDE_WINDOW_FROM_BULLRIDE);
        if (window.empty()) {
            std::cerr << "bullride: this build has no window; run with --headless --script FILE\n";
            return 2;
        }
        std::string error;
        runWindowProgram(window, argv, error);
        std::cerr << "bullride: " << error << '\n';
        return 1;
    }
    }
    return 0;
}
