#include "headless/GameHost.h"

#include "state/SqliteStore.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace bullride {

namespace {
std::string makeTempDir() {
    // A TMPDIR that names nothing falls back to /tmp rather than ending the run.
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec || !std::filesystem::is_directory(base, ec))
        base = "/tmp";
    std::string pattern = (base / "bullride-XXXXXX").string();
    if (char* dir = mkdtemp(pattern.data()))
        return dir;
    return {};
}
} // namespace

GameHost::GameHost(const HostOptions& options) : random_(options.seed), seed_(options.seed) {
    SystemWallClock real;
    clock_ = std::make_unique<SettableWallClock>(options.now.value_or(real.now()), zone_);
    app_ = std::make_unique<HeadlessAppServices>(log_);
    app_->setPlatform(options.platform);
    app_->setNetworkReachable(!options.offline);
    std::string path;
    if (options.savePath) {
        path = *options.savePath;
    } else {
        tempDir_ = makeTempDir();
        path = tempDir_.empty() ? std::string() : tempDir_ + "/save.db";
    }
    store_ = SqliteStore::open(path, log_);
    Services s;
    s.log = &log_;
    s.random = &random_;
    s.clock = clock_.get();
    s.app = app_.get();
    s.store = store_.get();
    s.audio = &audio_;
    s.culture = options.culture;
    engine_ = std::make_unique<Engine>(s);
}

GameHost::~GameHost() {
    quit();
    engine_.reset();
    store_.reset();
    if (!tempDir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(tempDir_, ec);
    }
}

void GameHost::step(double dt) {
    engine_->step(dt);
    clock_->advanceSeconds(dt);
}

void GameHost::quit() {
    if (quit_)
        return;
    quit_ = true;
    engine_->quit();
}

} // namespace bullride
