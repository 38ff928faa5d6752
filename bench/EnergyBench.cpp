#include "energy/TimeSpanEnergyBars.h"
#include "engine/GameObject.h"
#include "headless/GameHost.h"
#include "services/KeyValueStore.h"
#include "state/SavedKeys.h"
#include "widgets/UIImage.h"
#include "widgets/UIText.h"

#include <benchmark/benchmark.h>

#include <string>

namespace bullride {
namespace {

constexpr double kDt = 1.0 / 60.0;

// The menu's energy display on its own: nine bars, the fill image, the "n/9" text and the
// countdown, with the real store and the wall clock moving with every frame.
struct EnergyDisplay {
    GameHost host{HostOptions{}};
    TimeSpanEnergyBars* energy = nullptr;

    EnergyDisplay() {
        host.engine().registerScene(0, [this](Engine& e) {
            GameObject& panel = e.create("EnergyPanel");
            energy = panel.add<TimeSpanEnergyBars>();
            for (int i = 0; i < 9; ++i)
                energy->EnergyBars.push_back(
                    &e.create("EnergyBar" + std::to_string(i), "", &panel));
            energy->energyBar = e.create("EnergyFill", "", &panel).add<UIImage>();
            energy->energiesTxt.push_back(e.create("EnergyText", "", &panel).add<UIText>());
            GameObject& countdown = e.create("EnergyCountdown", "", &panel);
            countdown.add<UIText>();
            energy->EnergyGOs = {&e.create("RideStart", "", &panel),
                                 &e.create("EnergyMark", "", &panel), &countdown};
            energy->popUp = &e.create("NoEnergyNotice", "", &panel);
        });
    }
    // Below a full stock, so the countdown and the refill test run every frame.
    void start() {
        host.store().setInt(keys::EnergyBars, 4);
        host.engine().loadSceneImmediately(0);
    }
    bool full() { return host.store().getInt(keys::EnergyBars, 0) >= 9; }
};

// One frame of the energy display counting down; the stock is set back (untimed) when the
// refills have filled it.
void BM_EnergyDisplayFrame(benchmark::State& state) {
    EnergyDisplay display;
    display.start();
    for (auto _ : state) {
        display.host.step(kDt);
        if (display.full()) {
            state.PauseTiming();
            display.start();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_EnergyDisplayFrame);

} // namespace
} // namespace bullride
