#pragma once

#include "dates/Calendar.h"

#include <cstdint>

namespace bullride {

// The wall-clock side of the energy refill: spans in ticks.
inline constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;

// The whole minutes of a span, truncated toward zero.
inline std::int64_t wholeMinutes(std::int64_t spanTicks) {
    return spanTicks / kTicksPerMinute;
}
// The seconds field of a span: 0..59 for a span that is not negative.
inline int secondsField(std::int64_t spanTicks) {
    return static_cast<int>((spanTicks / kTicksPerSecond) % 60);
}

} // namespace bullride
