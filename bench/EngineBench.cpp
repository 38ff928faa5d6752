/*
 * Measures one engine step with 500 spinning objects and 100 timed steps that stay pending, using
 * a memory store and a fixed date so that runs compare. Set-up happens before the timed loop.
 */
#include "base/Log.h"
#include "common/RunServices.h"
#include "dates/Calendar.h"
#include "engine/Component.h"
#include "engine/Engine.h"

#include <benchmark/benchmark.h>

namespace bullride {
namespace {

class Spinner : public Component {
    BULLRIDE_COMPONENT(Spinner)
public:
    // 90 degrees a second, so 1.5 degrees for each step of 1/60 s.
    void update(float dt) override { object().transform().localEuler.y += 90.0f * dt; }
};

// A frame of the engine with 500 objects and 100 pending timed steps.
void BM_EngineFrame500Objects100Steps(benchmark::State& state) {
    CapturedLog log;
    FixedOffsetTimeZone zone(0);
    HostOptions options;
    options.memoryStore = true;
    options.now = makeLocalTime(2026, 1, 1, 0, 0, 0);
    options.zone = &zone;
    RunServices services(options, log);
    Engine engine(services.services());
    Spinner* owner = nullptr;
    engine.registerScene(1, [&](Engine& e) {
        for (int i = 0; i < 500; ++i) {
            auto* sp = e.create("Object" + std::to_string(i)).add<Spinner>();
            if (!owner)
                owner = sp;
        }
    });
    engine.loadSceneImmediately(1);
    // Due after a billion seconds, they stay in the scheduler throughout the run.
    for (int i = 0; i < 100; ++i)
        engine.scheduler().after(*owner, 1e9, [] {});
    for (auto _ : state)
        engine.step(1.0 / 60.0);
    // Uses the result, so the compiler cannot drop the work.
    benchmark::DoNotOptimize(owner->object().transform().localEuler.y);
}
BENCHMARK(BM_EngineFrame500Objects100Steps);

} // namespace
} // namespace bullride
