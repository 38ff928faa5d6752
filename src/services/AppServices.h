#pragma once

#include "base/Log.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace bullride {

enum class PlatformKind { Android, Ios, Desktop };

// "android", "ios", "desktop".
std::string_view platformName(PlatformKind kind);
// Those names, in any letter case; anything else is nullopt.
std::optional<PlatformKind> parsePlatform(std::string_view name);

// What the game asks of the device around it.
class AppServices {
public:
    virtual ~AppServices() = default;
    virtual void quit() = 0;
    virtual bool quitRequested() const = 0;
    // False when the address is refused or nothing could be started to open it.
    virtual bool openUrl(std::string_view url) = 0;
    virtual PlatformKind platform() const = 0;
    virtual bool networkReachable() const = 0;
    // Called at the end of every frame, for the device's own chores.
    virtual void endFrame() {}
};

// Only http:// and https:// (scheme in any case) with a non-empty host, and no control
// characters or spaces anywhere. Anything else (file:, javascript:, option-like text) is refused.
bool isOpenableWebAddress(std::string_view url);

// For tests and the scenario runner: nothing leaves the process, accepted addresses are recorded.
class HeadlessAppServices : public AppServices {
public:
    explicit HeadlessAppServices(Log& log) : log_(log) {}

    void quit() override { quitRequested_ = true; }
    bool quitRequested() const override { return quitRequested_; }
    bool openUrl(std::string_view url) override;
    PlatformKind platform() const override { return platform_; }
    bool networkReachable() const override { return networkReachable_; }

    void setPlatform(PlatformKind kind) { platform_ = kind; }
    void setNetworkReachable(bool reachable) { networkReachable_ = reachable; }
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

private:
    Log& log_;
    bool quitRequested_ = false;
    PlatformKind platform_ = PlatformKind::Desktop;
    bool networkReachable_ = true;
    std::vector<std::string> openedUrls_;
};

// The desktop build: addresses go to the desktop's opener (xdg-open), started directly with an
// argument array, never through a shell. The opener is not waited for; a finished opener is
// reaped by pid at the end of the next frame, so none is left waiting for the game to exit,
// and no other child of the process is touched. The window stands in for a phone: which one, and
// whether its network is up, are the run's choice (there is no cheap, honest probe on a desktop,
// and every network user handles its own failures anyway).
class DesktopAppServices : public AppServices {
public:
    // `opener` is looked up on PATH; tests pass a harmless program instead of xdg-open.
    explicit DesktopAppServices(Log& log, std::string opener = "xdg-open");
    ~DesktopAppServices() override;
    DesktopAppServices(const DesktopAppServices&) = delete;
    DesktopAppServices& operator=(const DesktopAppServices&) = delete;

    void quit() override;
    bool quitRequested() const override { return quitRequested_; }
    bool openUrl(std::string_view url) override;
    PlatformKind platform() const override { return platform_; }
    bool networkReachable() const override { return networkReachable_; }
    void endFrame() override;
    void setPlatform(PlatformKind kind) { platform_ = kind; }
    void setNetworkReachable(bool reachable) { networkReachable_ = reachable; }

    // Collects openers that have finished; with `wait` it blocks until all have (shutdown and
    // tests only). Returns how many are still running.
    std::size_t reapChildren(bool wait = false);
    std::size_t runningChildren() const { return children_.size(); }

private:
    Log& log_;
    std::string opener_;
    bool quitRequested_ = false;
    PlatformKind platform_ = PlatformKind::Desktop;
    bool networkReachable_ = true;
    std::vector<pid_t> children_;
};

} // namespace bullride
