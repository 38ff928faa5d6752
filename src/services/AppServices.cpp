/*
 * Translates platform names, decides which web addresses may be opened, and opens them. Both
 * services pass an address through isOpenableWebAddress first; the headless one then records it,
 * while the desktop one spawns the opener program and keeps its pid in children_. A pid stays
 * there until reapChildren finds the process gone, which is checked on quit, at frame end, before
 * each opening and on destruction.
 */
#include "services/AppServices.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

// POSIX leaves it to the program to declare this variable; it passes the game's own environment on
// to the opener.
extern char** environ;

namespace bullride {

namespace {

// ASCII only and independent of the locale, so comparing schemes and platform names gives the same
// answer on every system.
char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

// Empty text passes, which is why an address with no port, or with a bare colon as in "host:", is
// accepted.
bool isDigits(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Letters, digits, '-', '.', '_', '~', percent escapes and UTF-8 bytes of international names.
// A backslash or other punctuation in a host name only ever means trouble.
bool isHostName(std::string_view host) {
    if (host.empty())
        return false;
    for (char c : host) {
        const auto u = static_cast<unsigned char>(c);
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~' ||
                        c == '%' || u >= 0x80;
        if (!ok)
            return false;
    }
    return true;
}

// Splits off the port and checks both halves. A port need only be digits; its range is not
// checked.
bool isHostAndPort(std::string_view hostPort) {
    std::string_view host = hostPort;
    std::string_view port;
    if (!hostPort.empty() && hostPort.front() == '[') {
        // IPv6 literal: [hex:colons]
        const std::size_t close = hostPort.find(']');
        // Refuses a bracket that is never closed and an empty "[]".
        if (close == std::string_view::npos || close == 1)
            return false;
        for (char c : hostPort.substr(1, close - 1)) {
            const bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') ||
                            (c >= 'A' && c <= 'F') || c == ':' || c == '.';
            if (!ok)
                return false;
        }
        const std::string_view after = hostPort.substr(close + 1);
        if (after.empty())
            return true;
        if (after.front() != ':')
            return false;
        return isDigits(after.substr(1));
    }
    // Splits at the first colon, so in "a:1:2" the port becomes "1:2" and fails the digit check.
    const std::size_t colon = hostPort.find(':');
    if (colon != std::string_view::npos) {
        host = hostPort.substr(0, colon);
        port = hostPort.substr(colon + 1);
    }
    return isHostName(host) && isDigits(port);
}

// Addresses come from outside; keep control bytes out of the log.
std::string printable(std::string_view text) {
    // Counted in bytes of the input; an escaped byte takes four characters, so the output can be
    // longer than this.
    constexpr std::size_t kMaxShown = 200;
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < kMaxShown; ++i) {
        const auto u = static_cast<unsigned char>(text[i]);
        // A newline, for one, comes out as \x0A and cannot start a false log line.
        if (u < 0x20 || u == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", u);
            out += buf;
        } else {
            out += text[i];
        }
    }
    if (text.size() > kMaxShown)
        out += "...";
    return out;
}

} // namespace

std::string_view platformName(PlatformKind kind) {
    switch (kind) {
    case PlatformKind::Android:
        return "android";
    case PlatformKind::Ios:
        return "ios";
    case PlatformKind::Desktop:
        return "desktop";
    }
    // Reached only by a value outside the enum, made by a cast.
    return "desktop";
}

std::optional<PlatformKind> parsePlatform(std::string_view name) {
    // Compares against platformName itself, so the two functions cannot disagree on a spelling.
    for (PlatformKind kind : {PlatformKind::Android, PlatformKind::Ios, PlatformKind::Desktop})
        if (equalsIgnoreCase(name, platformName(kind)))
            return kind;
    return std::nullopt;
}

bool isOpenableWebAddress(std::string_view url) {
    // Checks the whole address, path and query included, before any of it is taken apart.
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F)
            return false;
    }
    const std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos)
        return false;
    const std::string_view scheme = url.substr(0, schemeEnd);
    if (!equalsIgnoreCase(scheme, "http") && !equalsIgnoreCase(scheme, "https"))
        return false;
    const std::string_view rest = url.substr(schemeEnd + 3);
    // The authority ends at the first '/', '?' or '#'; with none of these, find_first_of gives
    // npos and substr takes everything left.
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    const std::size_t at = authority.rfind('@');
    const std::string_view hostPort =
        at == std::string_view::npos ? authority : authority.substr(at + 1);
    return isHostAndPort(hostPort);
}

bool HeadlessAppServices::openUrl(std::string_view url) {
    if (!isOpenableWebAddress(url)) {
        log_.warning("refused to open address: " + printable(url));
        return false;
    }
    openedUrls_.emplace_back(url);
    return true;
}

DesktopAppServices::DesktopAppServices(Log& log, std::string opener)
    : log_(log), opener_(std::move(opener)) {}

// Openers still running are neither waited for nor killed; they carry on after the game.
DesktopAppServices::~DesktopAppServices() {
    // Never block here: an opener can sit on a browser window for as long as it is open.
    reapChildren(false);
}

void DesktopAppServices::quit() {
    quitRequested_ = true;
    reapChildren(false);
}

void DesktopAppServices::endFrame() {
    if (!children_.empty())
        reapChildren(false);
}

// Asks about each remembered pid by number. With wait false, a process still running is skipped at
// once; with true, waitpid blocks until that one ends.
std::size_t DesktopAppServices::reapChildren(bool wait) {
    for (auto it = children_.begin(); it != children_.end();) {
        int status = 0;
        pid_t r = 0;
        // A signal can interrupt waitpid before it has an answer, so EINTR means ask again.
        do {
            r = waitpid(*it, &status, wait ? 0 : WNOHANG);
        } while (r == -1 && errno == EINTR);
        // Zero comes back only with WNOHANG and means still running, so the pid is kept for a
        // later call.
        if (r == 0) {
            ++it;
            continue;
        }
        // r == -1 (ECHILD) means it is already gone, e.g. SIGCHLD is ignored and the kernel
        // reaped it; either way it no longer needs us.
        if (r > 0 && WIFEXITED(status) && WEXITSTATUS(status) != 0)
            log_.warning(opener_ + " exited with status " + std::to_string(WEXITSTATUS(status)));
        else if (r > 0 && WIFSIGNALED(status))
            log_.warning(opener_ + " was killed by signal " + std::to_string(WTERMSIG(status)));
        // erase returns the element after the removed one, so the loop must not advance again
        // here.
        it = children_.erase(it);
    }
    return children_.size();
}

bool DesktopAppServices::openUrl(std::string_view url) {
    reapChildren(false);
    if (!isOpenableWebAddress(url)) {
        log_.warning("refused to open address: " + printable(url));
        return false;
    }

    // The address is one argv entry, so nothing in it is ever read as a command or an option.
    std::string program = opener_;
    // The spawn call wants null-terminated, writable strings, which a string_view does not
    // promise; these copies live until it returns.
    std::string argument(url);
    char* argv[] = {program.data(), argument.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The opener reads end of file at once instead of sharing the game's standard input.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // The save database and other descriptors stay with the game.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
#endif
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // Whatever the game ignores or blocks (SIGPIPE, say) must not carry over to the browser.
    sigset_t noSignals;
    sigemptyset(&noSignals);
    sigset_t allSignals;
    sigfillset(&allSignals);
    posix_spawnattr_setsigmask(&attr, &noSignals);
    posix_spawnattr_setsigdefault(&attr, &allSignals);
    // The mask and the default set take effect only when their flags are given here.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    // The error number is the return value, not errno, hence strerror(rc) below. The pid is
    // meaningful only when it is zero.
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, &attr, argv, environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        log_.error("could not start " + opener_ + " for " + printable(url) + ": " +
                   std::strerror(rc));
        return false;
    }
    // Success means only that the opener started; if it fails later, reapChildren logs its exit
    // status.
    children_.push_back(pid);
    return true;
}

} // namespace bullride
