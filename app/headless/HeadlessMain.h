#pragma once

#include "common/CommandLine.h"

namespace bullride {

// Runs a scenario script against the game's scenes; returns the process exit code.
int runHeadless(const CommandLine& cl);

} // namespace bullride
