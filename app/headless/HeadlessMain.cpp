/*
 * Opens the script, builds a host with the game's scenes and resources, and lets a ScenarioRunner
 * play it. The exit code is the runner's, or 2 when the script cannot be opened.
 */
#include "headless/HeadlessMain.h"

#include "headless/GameHost.h"
#include "headless/GameRunnerExtensions.h"
#include "headless/ScenarioRunner.h"
#include "scenes/GameScenes.h"
#include "scenes/ShippedResources.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace bullride {

int runHeadless(const CommandLine& cl) {
    std::ifstream file;
    std::istream* script = &std::cin;
    if (cl.script != "-") {
        std::error_code ec;
        // Tested first because some standard libraries open a folder without complaint. The error
        // code overload does not throw.
        if (std::filesystem::is_directory(cl.script, ec)) {
            std::cerr << "cannot read script " << cl.script << ": it is a folder\n";
            return 2;
        }
        file.open(cl.script);
        if (!file) {
            std::cerr << "cannot read script " << cl.script << '\n';
            return 2;
        }
        script = &file;
    }
    GameHost host(cl.host);
    registerGameScenes(host.engine());
    shipGameResources(host.resources());
    ScenarioRunner runner(host, cl.dt, std::cout, std::cerr);
    extendRunnerForGame(runner);
    int code = runner.run(*script);
    // Quits while the runner still exists; the host's destructor then finds the work done.
    host.quit();
    std::cout.flush();
    return code;
}

} // namespace bullride
