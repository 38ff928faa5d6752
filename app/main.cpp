// The one entry point: picks the kind of run from the command line.
#include "common/CommandLine.h"
#include "headless/Balance.h"
#include "headless/HeadlessMain.h"

#include <iostream>
#include <string>
#include <vector>

#ifdef BULLRIDE_HAS_DESKTOP
#include "desktop/DesktopMain.h"
#endif

int main(int argc, char** argv) {
    using namespace bullride;
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto cl = parseCommandLine(args, error);
    if (!cl) {
        std::cerr << "bullride: " << error << '\n' << usageText();
        return 2;
    }
    switch (cl->mode) {
    case RunMode::Help:
        std::cout << usageText();
        return 0;
    case RunMode::Headless:
        return runHeadless(*cl);
    case RunMode::Balance:
        return runBalance(*cl);
    case RunMode::Window:
#ifdef BULLRIDE_HAS_DESKTOP
        return runDesktop(*cl);
#else
        std::cerr << "bullride: this build has no window; run with --headless --script FILE\n";
        return 2;
#endif
    }
    return 0;
}
