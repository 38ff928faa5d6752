/*
 * Finds the separate window executable next to the running one or at its installed place, and
 * replaces the current process with it.
 */
#include "common/WindowProgram.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace bullride {

namespace {
constexpr const char* kWindowProgram = "bullride-window";

bool runnable(const std::filesystem::path& p) {
    std::error_code ec;
    // Directories can carry the execute bit too, so access() alone would not be enough.
    return std::filesystem::is_regular_file(p, ec) && access(p.c_str(), X_OK) == 0;
}
} // namespace

std::string findWindowProgram(const std::string& relativeToBullride) {
    std::error_code ec;
    // The link names the running executable itself, whatever the working directory or argv[0].
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {};
    const std::filesystem::path folder = self.parent_path();
    for (const std::filesystem::path& p :
         {folder / kWindowProgram, folder / relativeToBullride / kWindowProgram})
        if (runnable(p))
            return p.lexically_normal().string();
    return {};
}

void runWindowProgram(const std::string& program, char** argv, std::string& error) {
    // The array is passed on as it is, so it must end with a null pointer.
    execv(program.c_str(), argv);
    error = "cannot start " + program + ": " + std::strerror(errno);
}

} // namespace bullride
