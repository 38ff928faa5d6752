#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

namespace bullride {

// All game time is counted in ticks of 100 ns.
inline constexpr std::int64_t kTicksPerSecond = 10'000'000;
inline constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

// A local wall-clock reading: ticks since 0001-01-01 00:00:00 (proleptic Gregorian), with no
// zone attached. Plain arithmetic on days, so there is no time_t range to fall off.
struct LocalTime {
    std::int64_t ticks = 0;
    auto operator<=>(const LocalTime&) const = default;
};

// The range saved texts can hold: 0001-01-01 00:00:00 up to the last tick of 9999-12-31.
inline constexpr LocalTime kMinLocalTime{0};
inline constexpr LocalTime kMaxLocalTime{3'652'059 * kTicksPerDay - 1};

bool isLeapYear(int year);
// 0 for a month outside 1..12.
int daysInMonth(int year, int month);
// Days from 0001-01-01 to the given date; month 1..12, any year and any day count (they just
// add up), saturating at the ends of the 64-bit range.
std::int64_t daysFromCivil(std::int64_t year, int month, int day);

// Fields past their usual range carry over (month 13 is January of the next year, second 60 the
// next minute), so callers can add to a field without normalising by hand. Saturates at the
// ends of the 64-bit tick range.
LocalTime makeLocalTime(int year, int month, int day, int hour, int minute, int second,
                        std::int64_t extraTicks = 0);

struct CivilTime {
    int year, month, day, hour, minute, second;
    std::int64_t subSecondTicks;
};
// Readings before year 1 give year 0 or below; the arithmetic stays proleptic.
CivilTime toCivil(LocalTime t);

// Rounds to the nearest tick; saturates instead of overflowing; NaN leaves t unchanged.
LocalTime addSeconds(LocalTime t, double seconds);
double secondsBetween(LocalTime from, LocalTime to);

bool isInSupportedRange(LocalTime t);
LocalTime clampToSupportedRange(LocalTime t);

// Offsets are local minus UTC, in seconds.
class TimeZone {
public:
    virtual ~TimeZone() = default;
    virtual std::int64_t offsetSecondsAtLocal(LocalTime local) const = 0;
    virtual std::int64_t offsetSecondsAtUtcTicks(std::int64_t utcTicks) const = 0;
};

// No real zone is a full day away from UTC; offsets are clamped to this so that a broken zone
// cannot push tick counts out of range.
inline constexpr std::int64_t kMaxZoneOffsetSeconds = 86'400;

// Ticks since 0001-01-01 in UTC for a local reading, using the offset in force at that reading.
std::int64_t localToUtcTicks(LocalTime local, const TimeZone& zone);
LocalTime utcTicksToLocal(std::int64_t utcTicks, const TimeZone& zone);

// The process zone (TZ / /etc/localtime). A local reading inside a daylight-saving gap or
// overlap gets whichever offset mktime picks with tm_isdst = -1; either is one of the two offsets
// really in use around that moment. Readings outside years 1..9999 use the offset at the edge.
class SystemTimeZone : public TimeZone {
public:
    SystemTimeZone();
    std::int64_t offsetSecondsAtLocal(LocalTime local) const override;
    std::int64_t offsetSecondsAtUtcTicks(std::int64_t utcTicks) const override;
};

// A zone that never changes offset; tests and the scenario runner use it.
class FixedOffsetTimeZone : public TimeZone {
public:
    explicit FixedOffsetTimeZone(std::int64_t offsetSeconds) : offsetSeconds_(offsetSeconds) {}
    std::int64_t offsetSecondsAtLocal(LocalTime) const override { return offsetSeconds_; }
    std::int64_t offsetSecondsAtUtcTicks(std::int64_t) const override { return offsetSeconds_; }

private:
    std::int64_t offsetSeconds_;
};

// Exactly "YYYY-MM-DD HH:MM:SS" with every field in range (year 1..9999, real day of month,
// no leap second); anything else is nullopt.
std::optional<LocalTime> parseIsoLocalTime(std::string_view text);

} // namespace bullride
