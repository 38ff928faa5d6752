/*
 * Builds the services of one run from its HostOptions and lends them to the engine. The
 * constructor picks the clock, the application services, the adverts and the store in turn, and
 * services() hands out plain pointers to them, so this object must outlive whatever uses those.
 * After each frame the front end calls frameDone to move simulated time on.
 */
#include "common/RunServices.h"

#include "state/MemoryStore.h"
#include "state/SavePath.h"
#include "state/SqliteStore.h"

#include <utility>

namespace bullride {

RunServices::RunServices(const HostOptions& options, Log& log)
    : log_(log), seed_(options.seed), culture_(options.culture), random_(options.seed) {
    // A given start time wins over systemClock: with both set, the run still gets a settable
    // clock.
    if (options.systemClock && !options.now) {
        clock_ = std::make_unique<SystemWallClock>();
    } else {
        const LocalTime start = options.now ? *options.now : SystemWallClock().now();
        auto clock =
            std::make_unique<SettableWallClock>(start, options.zone ? *options.zone : systemZone_);
        // Taken before the move, which leaves `clock` null.
        settableClock_ = clock.get();
        clock_ = std::move(clock);
    }

    if (options.desktopApp) {
        auto app = std::make_unique<DesktopAppServices>(log);
        app->setPlatform(options.platform);
        app->setNetworkReachable(!options.offline);
        app_ = std::move(app);
    } else {
        auto app = std::make_unique<HeadlessAppServices>(log);
        app->setPlatform(options.platform);
        app->setNetworkReachable(!options.offline);
        headlessApp_ = app.get();
        app_ = std::move(app);
    }

    // The network is asked about at each call, not once here. The lambda holds a bare pointer into
    // app_, so adverts_ has to be destroyed first, as its place as last member ensures.
    adverts_ = std::make_unique<SimulatedAdvertService>(
        options.adverts, [app = app_.get()] { return app->networkReachable(); });

    if (options.memoryStore) {
        auto store = std::make_unique<MemoryStore>();
        memoryStore_ = store.get();
        store_ = std::move(store);
        // Leaves savePath_ empty and skips wrapStore too.
        return;
    }
    SqliteStore::Options storeOptions;
    // An explicit path wins over the player's own save.
    if (options.savePath) {
        savePath_ = *options.savePath;
    } else if (options.playerSave) {
        savePath_ = defaultSavePath();
    } else {
        // Nobody reads it after the run: SQLite keeps it in memory, with no file to wait for.
        storeOptions.life = SaveLife::Throwaway;
    }
    store_ = SqliteStore::open(storeOptions.life == SaveLife::Throwaway ? ":memory:" : savePath_,
                               log, std::move(storeOptions));
    if (options.wrapStore)
        store_ = options.wrapStore(std::move(store_));
}

Services RunServices::services(AudioSink* audio, Display* display) {
    Services s;
    s.log = &log_;
    s.random = &random_;
    s.clock = clock_.get();
    s.app = app_.get();
    s.store = store_.get();
    s.audio = audio;
    s.display = display;
    s.culture = culture_;
    s.resources = &resources_;
    s.adverts = adverts_.get();
    return s;
}

void RunServices::frameDone(double dt) {
    // The clock moves first, so adverts that act below already find the new time.
    if (settableClock_)
        settableClock_->advanceSeconds(dt);
    if (adverts_->settings().clock == ServiceTimeline::Clock::Stepped)
        adverts_->advance(dt);
    else
        adverts_->runDue();
}

} // namespace bullride
