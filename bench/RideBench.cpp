#include "headless/GameHost.h"
#include "menus/UIManager.h"
#include "scenes/GameScenes.h"

#include <benchmark/benchmark.h>

namespace bullride {
namespace {

constexpr double kDt = 1.0 / 60.0;

// One frame of level 1 in the headless engine, mid-ride.
void BM_Level1Frame(benchmark::State& state) {
    GameHost host({});
    registerGameScenes(host.engine());
    UIManager::soundOn = false;
    host.engine().loadSceneImmediately(1);
    for (auto _ : state) {
        host.step(kDt);
        if (host.engine().unscaledTime() > 14.0) { // stay within the live ride
            state.PauseTiming();
            host.engine().loadSceneImmediately(1);
            state.ResumeTiming();
        }
    }
    UIManager::resetRunStatics();
}
BENCHMARK(BM_Level1Frame);

// A whole 15 s ride of level 1 at 60 frames per second, scene load included.
void BM_Level1WholeRide(benchmark::State& state) {
    GameHost host({});
    registerGameScenes(host.engine());
    UIManager::soundOn = false;
    for (auto _ : state) {
        host.engine().loadSceneImmediately(1);
        for (int i = 0; i < 900; ++i)
            host.step(kDt);
    }
    UIManager::resetRunStatics();
}
BENCHMARK(BM_Level1WholeRide)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace bullride
