#include "common/Autoplay.h"
#include "headless/GameHost.h"
#include "ride/GameManager.h"
#include "scenes/GameScenes.h"
#include "services/KeyValueStore.h"
#include "state/SavedKeys.h"
#include "uimanager/UIManager.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace bullride {
namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr long kRideFramesAtMost = 20 * 60; // level 1 lasts 15 s; a stuck ride ends here
// The expert bot on the girl finishes level 1 every time: the ride is a real one to the end.
constexpr int kReactionMs = 180;
constexpr double kTapsPerSecond = 9.0;

struct Level1Ride {
    GameHost host{HostOptions{}};
    std::unique_ptr<AutoplayBot> bot;
    std::uint64_t rides = 0;

    Level1Ride() {
        registerGameScenes(host.engine());
        UIManager::soundOn = false;
        host.store().setInt(keys::playerSel, 0);
    }
    ~Level1Ride() { UIManager::resetRunStatics(); }

    void start() {
        host.engine().loadSceneImmediately(1);
        bot = std::make_unique<AutoplayBot>(host.engine(), kReactionMs, kTapsPerSecond, ++rides);
    }
    void frame() {
        bot->beforeFrame(kDt);
        host.step(kDt);
    }
    bool live() const { return GameManager::gameStart; }
    bool completed() const {
        const UIManager* ui = UIManager::Instance();
        return ui && !ui->bulked && !GameManager::gameStart;
    }
};

// One frame of level 1 with the bot riding; a new ride starts (untimed) whenever one ends, so
// every measured frame belongs to a live ride.
void BM_Level1Frame(benchmark::State& state) {
    Level1Ride ride;
    ride.start();
    for (auto _ : state) {
        ride.frame();
        if (!ride.live()) {
            state.PauseTiming();
            ride.start();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_Level1Frame);

// A whole ride of level 1 to its completion at 60 frames per second, scene load included.
void BM_Level1WholeRide(benchmark::State& state) {
    Level1Ride ride;
    long frames = 0;
    for (auto _ : state) {
        ride.start();
        long i = 0;
        for (; i < kRideFramesAtMost && ride.live(); ++i)
            ride.frame();
        frames += i;
        if (!ride.completed()) {
            state.SkipWithError("the ride was not completed");
            break;
        }
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Level1WholeRide)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace bullride
