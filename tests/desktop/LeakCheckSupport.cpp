#include "LeakCheckSupport.h"

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <cstddef>
#include <dlfcn.h>
#include <link.h>

// The system's message bus library keeps a block for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

// This compiler's sanitizer runtime guesses the bounds of a block of dynamic thread-local
// storage (a library loaded at run time, such as the graphics driver's) from 16 bytes before
// it, a header that older C libraries wrote. Ours takes such blocks from malloc, so one
// that happens to start 16 bytes into a page gets made-up bounds, which the leak check reads at
// exit and dies on ("Tracer caught signal 11") after every test passed. Those blocks are heap
// blocks the leak check reaches through the thread's own vector of them, so the runtime does
// not track them at all.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
#endif

namespace bullride::testing {
namespace {

// Set before main, so before any window exists: software drawing with no threads of its own
// (no rasteriser workers, no shader-cache writer). A driver thread still exiting when the leak
// check stops the world at exit crashes the check, and fails a test that passed. Settings
// already made by whoever runs the tests win.
const bool graphicsWithoutThreads = [] {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    setenv("LP_NUM_THREADS", "0", 0);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    return true;
}();

} // namespace

void keepLoadedLibrariesForLeakCheck() {
#if defined(__SANITIZE_ADDRESS__)
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) -> int {
            if (info->dlpi_name && info->dlpi_name[0])
                // Loads nothing new: only marks what is loaded as never to be unloaded.
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}

} // namespace bullride::testing
