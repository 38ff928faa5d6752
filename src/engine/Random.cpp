#include "engine/Random.h"

#include <utility>

namespace bullride {

// Our own mapping from raw bits to ranges, so a seed gives the same ride on every library.
std::uint64_t Random::below(std::uint64_t bound) {
    if (bound <= 1)
        return 0;
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % bound);
    std::uint64_t x;
    do {
        x = engine_();
    } while (x >= limit);
    return x % bound;
}

int Random::rangeInclusive(int lo, int hi) {
    if (hi < lo)
        std::swap(lo, hi);
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    return static_cast<int>(lo + static_cast<std::int64_t>(below(span)));
}

int Random::rangeExclusive(int lo, int hi) {
    if (hi <= lo)
        return lo;
    return rangeInclusive(lo, hi - 1);
}

float Random::rangeReal(float lo, float hi) {
    // 2^24 + 1 evenly spaced steps from 0 to 1 inclusive.
    constexpr std::uint64_t steps = (1u << 24);
    const double u = static_cast<double>(below(steps + 1)) / static_cast<double>(steps);
    return static_cast<float>(lo + (static_cast<double>(hi) - lo) * u);
}

} // namespace bullride
