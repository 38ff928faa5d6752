/*
 * Tests two clocks that give local time in ticks: one that stands still until it is set or
 * advanced, and one that follows the system clock in the process zone. The first is checked
 * exactly, the second only against bounds.
 */
#include "dates/WallClock.h"

#include "ScopedTimeZone.h"

#include <gtest/gtest.h>

#include <chrono>

namespace bullride {
namespace {

TEST(WallClockTest, SettableClockOnlyMovesWhenDriven) {
    const FixedOffsetTimeZone zone(-5 * 3600);
    const LocalTime start = makeLocalTime(2026, 12, 31, 23, 59, 59);
    SettableWallClock clock(start, zone);
    EXPECT_EQ(clock.now(), start);
    // The clock hands back the very zone object it was given, so the zone must outlive it.
    EXPECT_EQ(&clock.zone(), &zone);

    clock.advanceSeconds(1.0);
    EXPECT_EQ(clock.now(), makeLocalTime(2027, 1, 1, 0, 0, 0));
    // 0.0000001 s is exactly one tick; it survives the later steps as the trailing 1.
    clock.advanceSeconds(0.0000001);
    EXPECT_EQ(clock.now().ticks, makeLocalTime(2027, 1, 1, 0, 0, 0).ticks + 1);
    clock.advanceSeconds(-3600.0);
    EXPECT_EQ(clock.now(), makeLocalTime(2026, 12, 31, 23, 0, 0, 1));
    clock.advanceSeconds(86'400.0 * 3);
    EXPECT_EQ(clock.now(), makeLocalTime(2027, 1, 3, 23, 0, 0, 1));

    clock.set(makeLocalTime(2024, 2, 29, 6, 0, 0));
    EXPECT_EQ(clock.now(), makeLocalTime(2024, 2, 29, 6, 0, 0));
}

// Reads the real clock once; bracketed by two readings of the standard clock.
TEST(WallClockTest, SystemClockGivesLocalTimeInTicks) {
    test::ScopedTimeZone tz("XYZ-3"); // three hours ahead, no daylight saving
    const SystemWallClock clock;
    using namespace std::chrono;
    const auto ticksNow = [] {
        const auto ns = duration_cast<nanoseconds>(system_clock::now().time_since_epoch());
        // Nanoseconds become 100 ns ticks, moved from 1970 to year 1 by 719,162 days, plus the
        // zone's three hours.
        return (ns.count() / 100) + 719'162LL * kTicksPerDay + 3 * 3600 * kTicksPerSecond;
    };
    const std::int64_t before = ticksNow();
    const LocalTime now = clock.now();
    const std::int64_t after = ticksNow();
    EXPECT_GE(now.ticks, before);
    EXPECT_LE(now.ticks, after);
    EXPECT_EQ(clock.zone().offsetSecondsAtLocal(now), 3 * 3600);
}

} // namespace
} // namespace bullride
