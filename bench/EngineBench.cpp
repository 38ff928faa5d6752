#include "platform/AppServices.h"
#include "platform/Calendar.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/WallClock.h"
#include "state/MemoryStore.h"

#include <benchmark/benchmark.h>

namespace bullride {
namespace {

class Spinner : public Component {
    BULLRIDE_COMPONENT(Spinner)
public:
    void update(float dt) override { object().transform().localEuler.y += 90.0f * dt; }
};

// A frame of the engine with 500 objects and 100 pending timed steps.
void BM_EngineFrame500Objects100Steps(benchmark::State& state) {
    CapturedLog log;
    Random random(1);
    FixedOffsetTimeZone zone(0);
    SettableWallClock clock(makeLocalTime(2026, 1, 1, 0, 0, 0), zone);
    HeadlessAppServices app(log);
    MemoryStore store;
    Services s{&log, &random, &clock, &app, &store, nullptr};
    Engine engine(s);
    Spinner* owner = nullptr;
    engine.registerScene(1, [&](Engine& e) {
        for (int i = 0; i < 500; ++i) {
            auto* sp = e.create("Object" + std::to_string(i)).add<Spinner>();
            if (!owner)
                owner = sp;
        }
    });
    engine.loadSceneImmediately(1);
    for (int i = 0; i < 100; ++i)
        engine.scheduler().after(*owner, 1e9, [] {});
    for (auto _ : state)
        engine.step(1.0 / 60.0);
    benchmark::DoNotOptimize(owner->object().transform().localEuler.y);
}
BENCHMARK(BM_EngineFrame500Objects100Steps);

} // namespace
} // namespace bullride
