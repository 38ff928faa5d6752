// The window game. bullride starts it for a window run, with the same command line.
#include "common/CommandLine.h"
#include "desktop/DesktopMain.h"

#include <iostream>
#include <optional>

int main(int argc, char** argv) {
    using namespace bullride;
    const std::optional<CommandLine> cl = commandLineOf(argc, argv);
    if (!cl)
        return 2;
    if (cl->mode != RunMode::Window) {
        std::cerr << "bullride: this program only opens the window; run bullride for the rest\n";
        return 2;
    }
    return runDesktop(*cl);
}
