// The window game. bullride starts it for a window run, with the same command line.
#include "common/CommandLine.h"
#include "desktop/DesktopMain.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    using namespace bullride;
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto cl = parseCommandLine(args, error);
    if (!cl) {
        std::cerr << "bullride: " << error << '\n' << usageText();
        return 2;
    }
    if (cl->mode != RunMode::Window) {
        std::cerr << "bullride: this program only opens the window; run bullride for the rest\n";
        return 2;
    }
    return runDesktop(*cl);
}
