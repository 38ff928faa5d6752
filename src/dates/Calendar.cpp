/*
 * Converts between tick counts from 0001-01-01 and calendar fields, and between local and UTC
 * readings through a TimeZone. Fields become ticks by way of daysFromCivil and come back by way of
 * civilFromDays; both count years from March, so that a leap day is the last day of its year. Date
 * building and tick addition work in 128 bits and saturate to 64 at the end. The system zone finds
 * an offset by letting the C library convert a reading and subtracting the two sides. The text
 * parser checks the range of each field itself, because the builder would carry a bad one over
 * instead of refusing it.
 */
#include "dates/Calendar.h"

#include <cmath>
#include <ctime>
#include <limits>

namespace bullride {

namespace {

constexpr std::int64_t kMaxInt64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMinInt64 = std::numeric_limits<std::int64_t>::min();
// 0001-01-01 to 1970-01-01.
constexpr std::int64_t kDaysToUnixEpoch = 719'162;
constexpr std::int64_t kUnixEpochSeconds = kDaysToUnixEpoch * 86'400;

// Rounds down where plain division rounds towards zero: floorDiv(-1, 12) is -1, not 0. Readings
// before year 1 and months below 1 depend on it.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Takes the sign of b, so with a positive b the result lies in 0..b-1 and fits floorDiv: -1 is -1
// * 12 + 11.
std::int64_t floorMod(std::int64_t a, std::int64_t b) {
    const std::int64_t r = a % b;
    return (r != 0 && ((r < 0) != (b < 0))) ? r + b : r;
}

std::int64_t saturate(__int128 v) {
    if (v > kMaxInt64)
        return kMaxInt64;
    if (v < kMinInt64)
        return kMinInt64;
    return static_cast<std::int64_t>(v);
}

std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
    return saturate(static_cast<__int128>(a) + b);
}

struct CivilDate {
    std::int64_t year;
    int month;
    int day;
};

// Days since 0001-01-01 to a date (era-based, valid for any year an int64 can count).
CivilDate civilFromDays(std::int64_t days) {
    // Recounts from 0000-03-01, which is 306 days before 0001-01-01, so day 0 becomes z = 306.
    const std::int64_t z = days - kDaysToUnixEpoch + 719'468;
    const std::int64_t era = floorDiv(z, 146'097);
    const std::int64_t doe = z - era * 146'097;
    // Takes out the leap days before dividing, which keeps the year in 0..399. On the last day of
    // an era, doe 146096, this is (146096 - 100 + 4 - 1) / 365 = 399; without the last term it
    // would be 400.
    const std::int64_t yoe = (doe - doe / 1'460 + doe / 36'524 - doe / 146'096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0. For 1 April doy is 31, so mp is 157 / 153 = 1 and the day is
    // 31 - 155 / 5 + 1 = 1.
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February end a March-based year, so their calendar year is one higher.
    return {yoe + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// Applied before an offset is multiplied into ticks, so that product cannot overflow whatever the
// zone returns.
std::int64_t clampOffset(std::int64_t seconds) {
    if (seconds > kMaxZoneOffsetSeconds)
        return kMaxZoneOffsetSeconds;
    if (seconds < -kMaxZoneOffsetSeconds)
        return -kMaxZoneOffsetSeconds;
    return seconds;
}

// Seconds since 1970-01-01 for broken-down fields, as if they were UTC.
std::int64_t fieldsToUnixSeconds(const std::tm& tm) {
    const std::int64_t days =
        daysFromCivil(static_cast<std::int64_t>(tm.tm_year) + 1900, tm.tm_mon + 1, tm.tm_mday);
    return (days - kDaysToUnixEpoch) * 86'400 + tm.tm_hour * 3'600 + tm.tm_min * 60 + tm.tm_sec;
}

// The caller must have checked that pos + count lies within the text. Signs and spaces are
// refused, and out is written only on success.
bool readDigits(std::string_view text, std::size_t pos, std::size_t count, int& out) {
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    out = value;
    return true;
}

} // namespace

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    if (month == 2 && isLeapYear(year))
        return 29;
    return kDays[month - 1];
}

std::int64_t daysFromCivil(std::int64_t year, int month, int day) {
    // In 128 bits every year and day count an int64 and an int hold add up; only the result
    // saturates.
    const __int128 y = static_cast<__int128>(year) - (month <= 2 ? 1 : 0);
    // Division truncates, so negative years are shifted first to round down: y = -1 gives -400 /
    // 400 = -1, which keeps yoe in 0..399.
    const __int128 era = (y >= 0 ? y : y - 399) / 400;
    const __int128 yoe = y - era * 400;
    const __int128 shiftedMonth = static_cast<__int128>(month) + (month > 2 ? -3 : 9);
    const __int128 doy = (153 * shiftedMonth + 2) / 5 + day - 1;
    const __int128 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return saturate(era * 146'097 + doe - 719'468 + kDaysToUnixEpoch);
}

LocalTime makeLocalTime(int year, int month, int day, int hour, int minute, int second,
                        std::int64_t extraTicks) {
    const std::int64_t monthIndex = static_cast<std::int64_t>(month) - 1;
    // Month 0 has index -1, which gives December of the year before; month 13 has index 12, which
    // gives January of the year after.
    const std::int64_t y = year + floorDiv(monthIndex, 12);
    const int m = static_cast<int>(floorMod(monthIndex, 12)) + 1;
    // The day is added to the first of the month rather than checked, so day 0 of March is the
    // last day of February.
    const __int128 days = static_cast<__int128>(daysFromCivil(y, m, 1)) + day - 1;
    const __int128 seconds = days * 86'400 + static_cast<__int128>(hour) * 3'600 +
                             static_cast<__int128>(minute) * 60 + second;
    return LocalTime{saturate(seconds * kTicksPerSecond + extraTicks)};
}

CivilTime toCivil(LocalTime t) {
    // Rounding down keeps the time of day non-negative: tick -1 is day -1 at 23:59:59, on 31
    // December of year 0.
    const std::int64_t days = floorDiv(t.ticks, kTicksPerDay);
    const std::int64_t inDay = floorMod(t.ticks, kTicksPerDay);
    const CivilDate date = civilFromDays(days);
    const std::int64_t secondOfDay = inDay / kTicksPerSecond;
    return CivilTime{static_cast<int>(date.year),
                     date.month,
                     date.day,
                     static_cast<int>(secondOfDay / 3'600),
                     static_cast<int>(secondOfDay / 60 % 60),
                     static_cast<int>(secondOfDay % 60),
                     inDay % kTicksPerSecond};
}

LocalTime addSeconds(LocalTime t, double seconds) {
    if (std::isnan(seconds))
        return t;
    const double ticks = std::round(seconds * static_cast<double>(kTicksPerSecond));
    // Anything this large is far past either end of the tick range.
    constexpr double kHuge = 0x1p100;
    // Infinities end here too. Converting a double beyond the 128-bit range is undefined, so these
    // tests must come before the cast.
    if (ticks >= kHuge)
        return LocalTime{kMaxInt64};
    if (ticks <= -kHuge)
        return LocalTime{kMinInt64};
    return LocalTime{saturate(static_cast<__int128>(t.ticks) + static_cast<__int128>(ticks))};
}

double secondsBetween(LocalTime from, LocalTime to) {
    // The ends of the tick range are further apart than 64 bits can hold.
    const __int128 diff = static_cast<__int128>(to.ticks) - from.ticks;
    return static_cast<double>(diff) / static_cast<double>(kTicksPerSecond);
}

bool isInSupportedRange(LocalTime t) {
    return t >= kMinLocalTime && t <= kMaxLocalTime;
}

LocalTime clampToSupportedRange(LocalTime t) {
    if (t < kMinLocalTime)
        return kMinLocalTime;
    if (t > kMaxLocalTime)
        return kMaxLocalTime;
    return t;
}

std::int64_t localToUtcTicks(LocalTime local, const TimeZone& zone) {
    const std::int64_t offset = clampOffset(zone.offsetSecondsAtLocal(local));
    // The offset is local minus UTC, so it is subtracted here and added in utcTicksToLocal: 12:00
    // at offset 3600 is 11:00 UTC.
    return saturatingAdd(local.ticks, -offset * kTicksPerSecond);
}

LocalTime utcTicksToLocal(std::int64_t utcTicks, const TimeZone& zone) {
    const std::int64_t offset = clampOffset(zone.offsetSecondsAtUtcTicks(utcTicks));
    return LocalTime{saturatingAdd(utcTicks, offset * kTicksPerSecond)};
}

SystemTimeZone::SystemTimeZone() {
    // localtime_r is not required to pick up TZ by itself.
    tzset();
}

std::int64_t SystemTimeZone::offsetSecondsAtUtcTicks(std::int64_t utcTicks) const {
    const std::int64_t clamped =
        clampToSupportedRange(LocalTime{utcTicks}).ticks / kTicksPerSecond - kUnixEpochSeconds;
    const std::time_t t = static_cast<std::time_t>(clamped);
    std::tm tm{};
    if (localtime_r(&t, &tm) == nullptr)
        return 0;
    // Reading the local fields as if they were UTC leaves just the offset: one hour ahead of UTC,
    // time 0 gives fields of 01:00, so 3600 - 0.
    return fieldsToUnixSeconds(tm) - clamped;
}

std::int64_t SystemTimeZone::offsetSecondsAtLocal(LocalTime local) const {
    const CivilTime c = toCivil(clampToSupportedRange(local));
    std::tm tm{};
    tm.tm_year = c.year - 1900;
    tm.tm_mon = c.month - 1;
    tm.tm_mday = c.day;
    tm.tm_hour = c.hour;
    tm.tm_min = c.minute;
    tm.tm_sec = c.second;
    tm.tm_isdst = -1;
    // mktime normalises the struct it is given, for instance inside a daylight-saving gap, so the
    // offset is worked out from this untouched copy.
    const std::tm asGiven = tm;
    // mktime may legitimately return -1 (one second before 1970), so success is told by
    // tm_wday being filled in.
    tm.tm_wday = -1;
    const std::time_t t = std::mktime(&tm);
    if (tm.tm_wday < 0) {
        const std::int64_t approxUtc = clampToSupportedRange(local).ticks;
        // Looks the offset up as if the local reading were UTC, which is wrong by no more than the
        // offset itself.
        return offsetSecondsAtUtcTicks(approxUtc);
    }
    return fieldsToUnixSeconds(asGiven) - static_cast<std::int64_t>(t);
}

std::optional<LocalTime> parseIsoLocalTime(std::string_view text) {
    // The length test comes first, because the indexing here and in readDigits relies on all 19
    // characters being there.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':')
        return std::nullopt;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!readDigits(text, 0, 4, year) || !readDigits(text, 5, 2, month) ||
        !readDigits(text, 8, 2, day) || !readDigits(text, 11, 2, hour) ||
        !readDigits(text, 14, 2, minute) || !readDigits(text, 17, 2, second))
        return std::nullopt;
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) ||
        hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    return makeLocalTime(year, month, day, hour, minute, second);
}

} // namespace bullride
