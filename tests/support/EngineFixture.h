#pragma once

#include "common/RunServices.h"

#include "base/Log.h"
#include "dates/Calendar.h"
#include "dates/WallClock.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "services/AppServices.h"
#include "state/MemoryStore.h"

#include <gtest/gtest.h>

#include <memory>

namespace bullride::testing {

// A headless engine on the services every run is made of, here with a captured log, an
// in-memory store, a seeded random source and a settable clock in a fixed zone.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture()
        : zone(0), services(options(zone), log), random(services.random()),
          clock(*services.settableClock()), app(*services.headlessApp()),
          store(*services.memoryStore()), engine(std::make_unique<Engine>(services.services())) {}

    // A new engine on the same services that plays sounds into `audio` and draws on `display`.
    void rebuildEngine(AudioSink* audio, Display* display = nullptr) {
        engine.reset();
        engine = std::make_unique<Engine>(services.services(audio, display));
    }

    // Steps whole frames of a fixed time.
    void frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i)
            engine->step(dt);
    }
    void seconds(double s, double dt = 1.0 / 60.0) { frames(static_cast<int>(s / dt + 0.5), dt); }

    CapturedLog log;
    FixedOffsetTimeZone zone;
    RunServices services;
    Random& random;
    SettableWallClock& clock;
    HeadlessAppServices& app;
    MemoryStore& store;
    std::unique_ptr<Engine> engine;

private:
    static HostOptions options(const TimeZone& zone) {
        HostOptions o;
        o.memoryStore = true;
        o.seed = 7;
        o.now = makeLocalTime(2026, 12, 23, 12, 0, 0);
        o.zone = &zone;
        return o;
    }
};

} // namespace bullride::testing
