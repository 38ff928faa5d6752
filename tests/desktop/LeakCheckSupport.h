#pragma once

namespace bullride::testing {

// Under the address sanitizer only: the graphics driver frees some of its memory by being
// unloaded at exit, which the leak check would count against us with no name to it. Keeping
// every library loaded so far in memory lets those blocks stay reachable. Without the
// sanitizer this does nothing.
void keepLoadedLibrariesForLeakCheck();

} // namespace bullride::testing
