/*
 * Checks the arithmetic between civil dates and ticks, where a tick is 100 ns and tick 0 is
 * midnight on 1 January of year 1. Known values come first, then a walk over each supported day,
 * then the edges: carried fields, negative ticks, saturation, malformed text. The last tests add
 * time zones, whose offset is local time minus UTC. makeLocalTime is used throughout to build
 * expected values, so a fault there shows up in many tests at once.
 */
#include "dates/Calendar.h"

#include "ScopedTimeZone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace bullride {
namespace {

TEST(CalendarTest, KnownDayCounts) {
    struct Case {
        int year, month, day;
        std::int64_t days;
    };
    // Day 0 is 1 January of year 1. For 1 March of year 4, three common years give 1095 days and
    // January and February of a leap year 31 + 29 = 60, so 1155.
    const std::vector<Case> cases = {
        {1, 1, 1, 0},
        {1, 12, 31, 364},
        {2, 1, 1, 365},
        {4, 3, 1, 365 * 3 + 60},
        {1970, 1, 1, 719'162},
        {2000, 2, 29, 730'178},
        {2025, 12, 25, 739'609},
        {2026, 12, 23, 739'972},
        {9999, 12, 31, 3'652'058},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" +
                     std::to_string(c.day));
        EXPECT_EQ(daysFromCivil(c.year, c.month, c.day), c.days);
        EXPECT_EQ(makeLocalTime(c.year, c.month, c.day, 0, 0, 0).ticks, c.days * kTicksPerDay);
    }
    // 3,652,059 days of 864,000,000,000 ticks, less the one tick that would begin year 10000.
    EXPECT_EQ(kMaxLocalTime.ticks, 3'155'378'975'999'999'999);
}

// The day count adds up whatever its size, and the far ends of the year range saturate.
TEST(CalendarTest, HugeDayCountsAndYearsAddUp) {
    constexpr int kMaxInt = std::numeric_limits<int>::max();
    constexpr int kMinInt = std::numeric_limits<int>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    const std::int64_t july2024 = daysFromCivil(2024, 7, 1);
    // Day 1 adds nothing to the first of the month, hence the - 1: day d lies d - 1 days after it.
    EXPECT_EQ(daysFromCivil(2024, 7, kMaxInt), july2024 + kMaxInt - 1);
    EXPECT_EQ(daysFromCivil(2024, 7, kMinInt), july2024 + static_cast<std::int64_t>(kMinInt) - 1);
    EXPECT_EQ(daysFromCivil(2024, 1, kMaxInt), daysFromCivil(2024, 1, 1) + kMaxInt - 1);
    EXPECT_EQ(daysFromCivil(kMax, 12, 31), kMax);
    EXPECT_EQ(daysFromCivil(kMin, 1, 1), kMin);
    // Any 400 years in a row hold 97 leap days, so going back from year 1 to year -399 takes
    // 146,097 days. This needs a year 0 in the count.
    EXPECT_EQ(daysFromCivil(-399, 3, 1), daysFromCivil(1, 3, 1) - 400 * 365 - 97);
    // The day count itself fits, but about 2.1 billion days times the ticks of a day is near
    // 1.9e21, far above the int64 limit of about 9.2e18, so the ticks stop at the maximum.
    EXPECT_EQ(makeLocalTime(2024, 7, kMaxInt, 0, 0, 0).ticks, kMax);
}

// Walks every day from year 1 to 9999 one at a time with plain month lengths and checks the
// closed-form arithmetic in both directions against it.
TEST(CalendarTest, EveryDayOfTheSupportedRangeMatchesACountingWalk) {
    std::int64_t expectedDays = 0;
    for (int year = 1; year <= 9999; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= daysInMonth(year, month); ++day, ++expectedDays) {
                // Compared by hand, with FAIL on a mismatch: it leaves the test at the first wrong
                // day instead of reporting up to millions of them.
                if (daysFromCivil(year, month, day) != expectedDays)
                    FAIL() << year << "-" << month << "-" << day;
                const CivilTime c = toCivil(LocalTime{expectedDays * kTicksPerDay});
                if (c.year != year || c.month != month || c.day != day)
                    FAIL() << "toCivil " << year << "-" << month << "-" << day;
            }
        }
    }
    // The walk ends one past the last day, so its count of days makes the first tick after the
    // supported range.
    EXPECT_EQ(expectedDays * kTicksPerDay, kMaxLocalTime.ticks + 1);
}

TEST(CalendarTest, LeapYearsAndMonthLengths) {
    EXPECT_TRUE(isLeapYear(2000));
    EXPECT_TRUE(isLeapYear(2024));
    // Divisible by 100 but not by 400, so not a leap year, unlike 2000 above. 2100 below is the
    // same case.
    EXPECT_FALSE(isLeapYear(1900));
    EXPECT_FALSE(isLeapYear(2026));
    EXPECT_EQ(daysInMonth(2024, 2), 29);
    EXPECT_EQ(daysInMonth(2100, 2), 28);
    EXPECT_EQ(daysInMonth(2026, 4), 30);
    // A month outside 1 to 12 has no days, so no day number can be valid in it.
    EXPECT_EQ(daysInMonth(2026, 0), 0);
    EXPECT_EQ(daysInMonth(2026, 13), 0);
}

TEST(CalendarTest, CivilFieldsRoundTripWithSubSecondTicks) {
    struct Case {
        int year, month, day, hour, minute, second;
        std::int64_t sub;
    };
    // The sub-second ticks run from 0 to 9'999'999, and both ends are tried. The last case is the
    // final tick of the range, compared with kMaxLocalTime below.
    const std::vector<Case> cases = {
        {1, 1, 1, 0, 0, 0, 0},
        {1, 1, 1, 0, 0, 0, 1},
        {2024, 2, 29, 12, 30, 45, 1234567},
        {2026, 12, 23, 23, 59, 59, 9'999'999},
        {9999, 12, 31, 23, 59, 59, 9'999'999},
    };
    for (const Case& c : cases) {
        const LocalTime t =
            makeLocalTime(c.year, c.month, c.day, c.hour, c.minute, c.second, c.sub);
        const CivilTime back = toCivil(t);
        EXPECT_EQ(back.year, c.year);
        EXPECT_EQ(back.month, c.month);
        EXPECT_EQ(back.day, c.day);
        EXPECT_EQ(back.hour, c.hour);
        EXPECT_EQ(back.minute, c.minute);
        EXPECT_EQ(back.second, c.second);
        EXPECT_EQ(back.subSecondTicks, c.sub);
    }
    EXPECT_EQ(makeLocalTime(9999, 12, 31, 23, 59, 59, 9'999'999), kMaxLocalTime);
}

// Month 13 is the next January, month 0 the previous December, and day 0 the last day of the month
// before, which is 29 February in 2024. Second 60 and tick -1 carry across the year's end in the
// same way.
TEST(CalendarTest, OutOfRangeFieldsCarryOver) {
    EXPECT_EQ(makeLocalTime(2026, 13, 1, 0, 0, 0), makeLocalTime(2027, 1, 1, 0, 0, 0));
    EXPECT_EQ(makeLocalTime(2026, 0, 1, 0, 0, 0), makeLocalTime(2025, 12, 1, 0, 0, 0));
    EXPECT_EQ(makeLocalTime(2024, 3, 0, 0, 0, 0), makeLocalTime(2024, 2, 29, 0, 0, 0));
    EXPECT_EQ(makeLocalTime(2026, 12, 31, 23, 59, 60), makeLocalTime(2027, 1, 1, 0, 0, 0));
    EXPECT_EQ(makeLocalTime(2026, 1, 1, 0, 0, 0, -1),
              makeLocalTime(2025, 12, 31, 23, 59, 59, kTicksPerSecond - 1));
}

TEST(CalendarTest, ReadingsBeforeYearOneStayProleptic) {
    // One tick before year 1 is the last tick of 31 December of year 0. The division has to round
    // down for this; rounding towards zero would leave day 0 with a negative time of day.
    const CivilTime c = toCivil(LocalTime{-1});
    EXPECT_EQ(c.year, 0);
    EXPECT_EQ(c.month, 12);
    EXPECT_EQ(c.day, 31);
    EXPECT_EQ(c.hour, 23);
    EXPECT_EQ(c.second, 59);
    EXPECT_EQ(c.subSecondTicks, kTicksPerSecond - 1);
    // The extremes of the tick range must not trip the arithmetic.
    (void)toCivil(LocalTime{std::numeric_limits<std::int64_t>::min()});
    (void)toCivil(LocalTime{std::numeric_limits<std::int64_t>::max()});
}

TEST(CalendarTest, AddingAndMeasuringSeconds) {
    const LocalTime t = makeLocalTime(2026, 5, 1, 10, 0, 0);
    EXPECT_EQ(addSeconds(t, 1.5).ticks - t.ticks, 15'000'000);
    EXPECT_EQ(addSeconds(t, -0.25).ticks - t.ticks, -2'500'000);
    // 1e-7 seconds is exactly one tick in length, while 0.4 of a tick below adds nothing.
    EXPECT_EQ(addSeconds(t, 1e-7).ticks - t.ticks, 1);
    EXPECT_EQ(addSeconds(t, 0.4e-7).ticks, t.ticks);
    // No 29 February lies between May 2026 and May 2027, so 365 days make the full year.
    EXPECT_EQ(addSeconds(t, 86'400.0 * 365), makeLocalTime(2027, 5, 1, 10, 0, 0));
    // The result is the second time minus the first, so swapping the two flips the sign.
    EXPECT_DOUBLE_EQ(secondsBetween(t, addSeconds(t, 90.5)), 90.5);
    EXPECT_DOUBLE_EQ(secondsBetween(addSeconds(t, 90.5), t), -90.5);

    // NaN leaves the time as it was, whereas infinities and huge steps stop at the end of the tick
    // range.
    EXPECT_EQ(addSeconds(t, std::numeric_limits<double>::quiet_NaN()), t);
    EXPECT_EQ(addSeconds(t, std::numeric_limits<double>::infinity()).ticks,
              std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(addSeconds(t, -1e300).ticks, std::numeric_limits<std::int64_t>::min());
    // A step wider than the int64 range can still land inside it.
    EXPECT_EQ(addSeconds(LocalTime{std::numeric_limits<std::int64_t>::min()}, 1e12).ticks,
              776'627'963'145'224'192);
    const LocalTime lo{std::numeric_limits<std::int64_t>::min()};
    const LocalTime hi{std::numeric_limits<std::int64_t>::max()};
    // The two ends are 2^64 - 1 ticks apart, about 1.84e12 seconds. Subtracting them as int64
    // would overflow, so the difference must be taken in a wider form.
    EXPECT_GT(secondsBetween(lo, hi), 1.8e12);
}

TEST(CalendarTest, ParsesIsoLocalTimes) {
    EXPECT_EQ(parseIsoLocalTime("2026-12-23 00:00:00"), makeLocalTime(2026, 12, 23, 0, 0, 0));
    EXPECT_EQ(parseIsoLocalTime("2024-02-29 23:59:59"), makeLocalTime(2024, 2, 29, 23, 59, 59));
    EXPECT_EQ(parseIsoLocalTime("0001-01-01 00:00:00"), kMinLocalTime);
    EXPECT_EQ(parseIsoLocalTime("9999-12-31 23:59:59"), makeLocalTime(9999, 12, 31, 23, 59, 59));
}

TEST(CalendarTest, RejectsMalformedIsoLocalTimes) {
    // The parser does not carry fields over as makeLocalTime does: month 13, 24:00:00 and second
    // 60 are refused. "2026-1-23 00:00:00x" has the right 19 characters, so a check of the length
    // alone would let it through. Year 0 is refused because the range starts at year 1.
    const std::vector<std::string> bad = {
        "",
        "garbage",
        "2026-12-23",
        "2026-12-23 00:00:00 ",
        " 2026-12-23 00:00:00",
        "2026-12-23T00:00:00",
        "2026/12/23 00:00:00",
        "2026-13-01 00:00:00",
        "2026-00-01 00:00:00",
        "2026-04-31 00:00:00",
        "2025-02-29 00:00:00",
        "1900-02-29 00:00:00",
        "2026-12-00 00:00:00",
        "2026-12-23 24:00:00",
        "2026-12-23 23:60:00",
        "2026-12-23 23:59:60",
        "0000-01-01 00:00:00",
        "2026-1-23 00:00:00x",
        "+026-12-23 00:00:00",
        "2026-12-23 0a:00:00",
    };
    for (const std::string& text : bad)
        EXPECT_FALSE(parseIsoLocalTime(text).has_value()) << text;
}

TEST(CalendarTest, FixedZoneConvertsBothWays) {
    const FixedOffsetTimeZone plusTwo(2 * 3600);
    const LocalTime local = makeLocalTime(2026, 6, 1, 12, 0, 0, 5);
    // Two hours ahead of UTC, so 12:00 local becomes 10:00 UTC, and the 5 odd ticks come through
    // unchanged.
    const std::int64_t utc = localToUtcTicks(local, plusTwo);
    EXPECT_EQ(utc, makeLocalTime(2026, 6, 1, 10, 0, 0, 5).ticks);
    EXPECT_EQ(utcTicksToLocal(utc, plusTwo), local);

    // A zone claiming an absurd offset is held to one day.
    const FixedOffsetTimeZone broken(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(local.ticks - localToUtcTicks(local, broken), kTicksPerDay);
}

TEST(CalendarTest, SystemZoneFollowsDaylightSavingRules) {
    // Has to be in place before the zone is asked anything, as SystemTimeZone answers from the
    // system's current zone.
    test::ScopedTimeZone tz(test::kCentralEurope);
    const SystemTimeZone zone;
    EXPECT_EQ(zone.offsetSecondsAtUtcTicks(makeLocalTime(2026, 1, 15, 12, 0, 0).ticks), 3600);
    EXPECT_EQ(zone.offsetSecondsAtUtcTicks(makeLocalTime(2026, 7, 15, 12, 0, 0).ticks), 7200);
    // Clocks go forward at 01:00 UTC on 29 March 2026.
    EXPECT_EQ(zone.offsetSecondsAtUtcTicks(makeLocalTime(2026, 3, 29, 0, 59, 59).ticks), 3600);
    // The offset changes on this very second; one second earlier it is still 3600.
    EXPECT_EQ(zone.offsetSecondsAtUtcTicks(makeLocalTime(2026, 3, 29, 1, 0, 0).ticks), 7200);

    EXPECT_EQ(zone.offsetSecondsAtLocal(makeLocalTime(2026, 1, 15, 12, 0, 0)), 3600);
    EXPECT_EQ(zone.offsetSecondsAtLocal(makeLocalTime(2026, 7, 15, 12, 0, 0)), 7200);
    // 02:30 on 29 March never happens and 02:30 on 25 October happens twice; either real offset
    // is acceptable, nothing else is.
    for (const LocalTime t :
         {makeLocalTime(2026, 3, 29, 2, 30, 0), makeLocalTime(2026, 10, 25, 2, 30, 0)}) {
        const std::int64_t offset = zone.offsetSecondsAtLocal(t);
        EXPECT_TRUE(offset == 3600 || offset == 7200) << offset;
    }
    // One second before the Unix epoch, where mktime returns -1 on success.
    EXPECT_EQ(zone.offsetSecondsAtLocal(makeLocalTime(1970, 1, 1, 0, 59, 59)), 3600);

    // The ends of the range and beyond give some offset within a day, without failing.
    for (const LocalTime t : {kMinLocalTime, kMaxLocalTime, LocalTime{-kTicksPerDay * 1000},
                              LocalTime{std::numeric_limits<std::int64_t>::max()}}) {
        // A day is the widest offset allowed, in either direction, hence the absolute value.
        EXPECT_LE(std::abs(zone.offsetSecondsAtLocal(t)), kMaxZoneOffsetSeconds);
        EXPECT_LE(std::abs(zone.offsetSecondsAtUtcTicks(t.ticks)), kMaxZoneOffsetSeconds);
    }
}

TEST(CalendarTest, SystemZoneReadsUtc) {
    test::ScopedTimeZone tz("UTC0");
    const SystemTimeZone zone;
    const LocalTime t = makeLocalTime(2026, 7, 15, 12, 0, 0);
    // July on purpose: a summer hour added by mistake would show here as 3600.
    EXPECT_EQ(zone.offsetSecondsAtLocal(t), 0);
    EXPECT_EQ(zone.offsetSecondsAtUtcTicks(t.ticks), 0);
}

} // namespace
} // namespace bullride
