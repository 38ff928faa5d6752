#pragma once

#include "platform/Calendar.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace bullride {

class Engine;

// The wall-clock side of the energy refill: spans in ticks, and the saved fill time.
inline constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;

// The whole minutes of a span, truncated toward zero.
inline std::int64_t wholeMinutes(std::int64_t spanTicks) {
    return spanTicks / kTicksPerMinute;
}
// The seconds field of a span: 0..59 for a span that is not negative.
inline int secondsField(std::int64_t spanTicks) {
    return static_cast<int>((spanTicks / kTicksPerSecond) % 60);
}

// Stores t as "LastEnergyFillTime", in the device culture's general date-and-time pattern.
void storeFillTime(Engine& e, LocalTime t);

// The fill time a scene starts from, read from the stored text. A text the device culture
// cannot read (its date format changed between runs) is tried with every other culture the
// game knows and, when one reads it, stored again in the device's own pattern. A text nothing
// reads, or one later than now (the clock was set back), restarts the timing at now. Each of
// these gets a warning; the stored count is never touched here.
LocalTime loadFillTime(Engine& e, std::string_view text);

} // namespace bullride
