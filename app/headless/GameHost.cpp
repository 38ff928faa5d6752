#include "headless/GameHost.h"

namespace bullride {

namespace {
// A headless run always has a clock it can set and services that stay in the process.
HostOptions headless(HostOptions options) {
    options.systemClock = false;
    options.desktopApp = false;
    return options;
}
} // namespace

GameHost::GameHost(const HostOptions& options)
    : services_(headless(options), log_),
      engine_(std::make_unique<Engine>(services_.services(&audio_))) {}

GameHost::~GameHost() {
    quit();
    engine_.reset();
}

void GameHost::step(double dt) {
    engine_->step(dt);
    services_.frameDone(dt);
}

void GameHost::quit() {
    if (quit_)
        return;
    quit_ = true;
    engine_->quit();
}

} // namespace bullride
