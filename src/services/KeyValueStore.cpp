#include "services/KeyValueStore.h"

#include <limits>

namespace bullride {

int saturatingAdd(int value, std::int64_t delta) {
    constexpr std::int64_t lo = std::numeric_limits<int>::min();
    constexpr std::int64_t hi = std::numeric_limits<int>::max();
    // delta itself may be near the int64 limits; clamp it first so the sum cannot overflow.
    if (delta > hi - lo)
        delta = hi - lo;
    if (delta < lo - hi)
        delta = lo - hi;
    std::int64_t sum = static_cast<std::int64_t>(value) + delta;
    if (sum > hi)
        return static_cast<int>(hi);
    if (sum < lo)
        return static_cast<int>(lo);
    return static_cast<int>(sum);
}

int KeyValueStore::addInt(std::string_view key, std::int64_t delta, int defaultValue) {
    int next = saturatingAdd(getInt(key, defaultValue), delta);
    setInt(key, next);
    return next;
}

} // namespace bullride
