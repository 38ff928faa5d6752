// A page starts no other program: the C library of the browser build has no posix_spawnp, so
// the call that would start one (the desktop's address opener, never made in a browser) is
// answered here as the system would answer it, with "not supported".
#include <cerrno>
#include <spawn.h>

extern "C" int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*,
                            const posix_spawnattr_t*, char* const[], char* const[]) {
    return ENOSYS;
}
