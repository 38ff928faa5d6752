/*
 * Reads the system's UTC time and converts it to local time through zone_.
 */
#include "dates/WallClock.h"

#include <ctime>

namespace bullride {

namespace {
// 0001-01-01 to 1970-01-01 in seconds.
constexpr std::int64_t kUnixEpochSeconds = 719'162LL * 86'400;
} // namespace

LocalTime SystemWallClock::now() const {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    // Seconds move to the year 1 epoch before scaling; anything under 100 ns is dropped.
    const std::int64_t utcTicks =
        (static_cast<std::int64_t>(ts.tv_sec) + kUnixEpochSeconds) * kTicksPerSecond +
        ts.tv_nsec / 100;
    return utcTicksToLocal(utcTicks, zone_);
}

} // namespace bullride
