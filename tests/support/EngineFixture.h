#pragma once

#include "platform/AppServices.h"
#include "platform/Calendar.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/WallClock.h"
#include "state/MemoryStore.h"

#include <gtest/gtest.h>

#include <memory>

namespace bullride::testing {

// A headless engine on in-memory services, a seeded random source and a settable clock.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture()
        : zone(0), clock(makeLocalTime(2026, 12, 23, 12, 0, 0), zone), app(log), random(7) {
        Services s;
        s.log = &log;
        s.random = &random;
        s.clock = &clock;
        s.app = &app;
        s.store = &store;
        engine = std::make_unique<Engine>(s);
    }

    // Steps whole frames of a fixed time.
    void frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i)
            engine->step(dt);
    }
    void seconds(double s, double dt = 1.0 / 60.0) { frames(static_cast<int>(s / dt + 0.5), dt); }

    CapturedLog log;
    FixedOffsetTimeZone zone;
    SettableWallClock clock;
    HeadlessAppServices app;
    MemoryStore store;
    Random random;
    std::unique_ptr<Engine> engine;
};

} // namespace bullride::testing
