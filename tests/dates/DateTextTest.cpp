/*
 * Checks the text form of dates and numbers in three cultures. Formatting a date drops fractions
 * of a second and clamps the year range, and parsing accepts just what formatting writes, so the
 * two are tested as a pair: text goes out and must come back as the same second. Number patterns
 * are tested one way, from value to text, with the stress on decimal rounding.
 */
#include "dates/DateText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace bullride {
namespace {

// Rounds down for ticks from 0 upwards, the range the round trip below uses. Negative ticks would
// move up instead, as the remainder takes their sign.
LocalTime truncatedToSecond(LocalTime t) {
    return LocalTime{t.ticks - t.ticks % kTicksPerSecond};
}

const std::vector<const Culture*>& allCultures() {
    static const std::vector<const Culture*> cultures = {&Culture::enUS(), &Culture::invariant(),
                                                         &Culture::german()};
    return cultures;
}

TEST(DateTextTest, FormatsEachCulture) {
    struct Case {
        LocalTime t;
        const char* enUS;
        const char* invariant;
        const char* german;
    };
    // The 12-hour clock writes both midnight and noon as 12, so 00:59:01 becomes 12:59:01 AM and
    // 13:07:09 becomes 1:07:09 PM. In en-US the month, day and hour have no leading zero, but the
    // year still has four digits.
    const std::vector<Case> cases = {
        {makeLocalTime(2026, 1, 5, 0, 0, 0), "1/5/2026 12:00:00 AM", "01/05/2026 00:00:00",
         "05.01.2026 00:00:00"},
        {makeLocalTime(2026, 1, 5, 12, 0, 0), "1/5/2026 12:00:00 PM", "01/05/2026 12:00:00",
         "05.01.2026 12:00:00"},
        {makeLocalTime(2026, 11, 25, 13, 7, 9), "11/25/2026 1:07:09 PM", "11/25/2026 13:07:09",
         "25.11.2026 13:07:09"},
        {makeLocalTime(2026, 11, 25, 0, 59, 1), "11/25/2026 12:59:01 AM", "11/25/2026 00:59:01",
         "25.11.2026 00:59:01"},
        {makeLocalTime(2024, 2, 29, 11, 59, 59), "2/29/2024 11:59:59 AM", "02/29/2024 11:59:59",
         "29.02.2024 11:59:59"},
        {makeLocalTime(1, 1, 1, 0, 0, 0), "1/1/0001 12:00:00 AM", "01/01/0001 00:00:00",
         "01.01.0001 00:00:00"},
        {kMaxLocalTime, "12/31/9999 11:59:59 PM", "12/31/9999 23:59:59", "31.12.9999 23:59:59"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatGeneralDateTime(c.t, Culture::enUS()), c.enUS);
        EXPECT_EQ(formatGeneralDateTime(c.t, Culture::invariant()), c.invariant);
        EXPECT_EQ(formatGeneralDateTime(c.t, Culture::german()), c.german);
    }
}

TEST(DateTextTest, DropsFractionsInsteadOfRoundingUp) {
    // One tick before the new year. Rounding to the nearest second would print a date in 2027.
    const LocalTime almostNewYear = makeLocalTime(2026, 12, 31, 23, 59, 59, kTicksPerSecond - 1);
    EXPECT_EQ(formatGeneralDateTime(almostNewYear, Culture::enUS()), "12/31/2026 11:59:59 PM");
    EXPECT_EQ(formatGeneralDateTime(almostNewYear, Culture::german()), "31.12.2026 23:59:59");
}

TEST(DateTextTest, ClampsReadingsOutsideTheYearRangeSoTheTextStaysReadable) {
    // Five ticks before year 1 falls in year 0, which the parser refuses, so the text shows the
    // first moment of year 1 instead. At the other end, 400 days past the maximum would need a
    // five-digit year.
    const std::string early = formatGeneralDateTime(LocalTime{-5}, Culture::enUS());
    EXPECT_EQ(early, "1/1/0001 12:00:00 AM");
    const std::string late =
        formatGeneralDateTime(addSeconds(kMaxLocalTime, 86'400.0 * 400), Culture::enUS());
    EXPECT_EQ(late, "12/31/9999 11:59:59 PM");
    EXPECT_TRUE(parseGeneralDateTime(early, Culture::enUS()).has_value());
    EXPECT_TRUE(parseGeneralDateTime(late, Culture::enUS()).has_value());
}

TEST(DateTextTest, ParseUndoesFormatToTheSecond) {
    std::vector<LocalTime> times = {
        makeLocalTime(2026, 1, 5, 0, 0, 0),      makeLocalTime(2026, 1, 5, 0, 0, 1, 9'999'999),
        makeLocalTime(2026, 1, 5, 12, 0, 0),     makeLocalTime(2026, 1, 5, 12, 59, 59, 1),
        makeLocalTime(2026, 1, 5, 11, 59, 59),   makeLocalTime(2026, 1, 5, 23, 59, 59, 9'999'999),
        makeLocalTime(2024, 2, 29, 18, 30, 0),   makeLocalTime(2000, 2, 29, 1, 2, 3),
        makeLocalTime(2026, 9, 9, 9, 9, 9),      makeLocalTime(2026, 10, 10, 10, 10, 10),
        makeLocalTime(1, 1, 1, 0, 0, 0),         makeLocalTime(1, 1, 1, 0, 0, 0, 1),
        makeLocalTime(9999, 12, 31, 23, 59, 59), kMaxLocalTime,
    };
    // Plus a seeded sweep across the whole range.
    std::uint64_t state = 0x2545F4914F6CDD1DULL;
    // The fixed start makes each run try the same 2000 times. Unsigned overflow wraps, which this
    // generator relies on. The remainder by the maximum + 1 keeps each value from 0 to the
    // maximum, so no time is clamped and each must come back exactly, apart from its fraction.
    for (int i = 0; i < 2000; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        times.push_back(LocalTime{static_cast<std::int64_t>(
            (state >> 1) % static_cast<std::uint64_t>(kMaxLocalTime.ticks + 1))});
    }
    // 14 chosen times and 2000 generated ones in 3 cultures make 6042 round trips.
    for (const Culture* culture : allCultures()) {
        for (const LocalTime t : times) {
            const std::string text = formatGeneralDateTime(t, *culture);
            const std::optional<LocalTime> back = parseGeneralDateTime(text, *culture);
            // Must stop here on a failure, since the next line reads through the optional.
            ASSERT_TRUE(back.has_value()) << culture->name << ": " << text;
            ASSERT_EQ(*back, truncatedToSecond(t)) << culture->name << ": " << text;
        }
    }
}

TEST(DateTextTest, RejectsWhatFormattingNeverWrites) {
    // Padding counts: "01/5/2026" and "1:0:00" are refused because formatting writes 1 and 00
    // there. The 12-hour clock runs from 1 to 12, so hours 0 and 13 are refused too. The last
    // entry gives its length of 19, because a plain literal would end at the embedded zero and
    // merely repeat the entry without a designator.
    const std::vector<std::string> enUSBad = {
        "",
        "garbage",
        "13/45/2026 1:00:00 PM",
        "13/1/2026 1:00:00 PM",
        "0/1/2026 1:00:00 PM",
        "2/29/2025 1:00:00 PM",
        "2/30/2024 1:00:00 PM",
        "4/31/2026 1:00:00 PM",
        "1/0/2026 1:00:00 PM",
        "1/5/2026 1:00:00 PM junk",
        "1/5/2026 1:00:00 PMX",
        "1/5/2026 1:00:00 PM\n",
        " 1/5/2026 1:00:00 PM",
        "1/5/2026  1:00:00 PM",
        "01/5/2026 1:00:00 PM",
        "1/05/2026 1:00:00 PM",
        "1/5/2026 01:00:00 PM",
        "1/5/2026 1:0:00 PM",
        "1/5/2026 1:00:0 PM",
        "1/5/2026 13:00:00 PM",
        "1/5/2026 0:00:00 AM",
        "1/5/2026 1:60:00 PM",
        "1/5/2026 1:00:60 PM",
        "1/5/2026 1:00:00 pm",
        "1/5/2026 1:00:00",
        "1/5/2026 1:00:00 ",
        "1/5/2026",
        "1/5/0000 1:00:00 PM",
        "1/5/26 1:00:00 PM",
        "1/5/20260 1:00:00 PM",
        "123/5/2026 1:00:00 PM",
        "-1/5/2026 1:00:00 PM",
        "1/5/2026 1:00:00 PM 1/5/2026 1:00:00 PM",
        "05.01.2026 13:00:00",
        "2026-01-05 13:00:00",
        std::string("1/5/2026 1:00:00\0PM", 19),
    };
    for (const std::string& text : enUSBad)
        EXPECT_FALSE(parseGeneralDateTime(text, Culture::enUS()).has_value()) << text;

    // German dates need two digits for day, month and hour, dots between the date parts, and
    // seconds. Hour 24 and a designator are refused.
    const std::vector<std::string> germanBad = {
        "1/5/2026 1:00:00 PM", "5.1.2026 13:00:00",  "05.01.2026 24:00:00",
        "30.02.2024 10:00:00", "05.01.2026 1:00:00", "05.01.2026 13:00:00 PM",
        "05,01,2026 13:00:00", "05.01.2026 13:00",
    };
    for (const std::string& text : germanBad)
        EXPECT_FALSE(parseGeneralDateTime(text, Culture::german()).has_value()) << text;

    // The month comes first here, so "13/01/2026" is a thirteenth month and not 13 January.
    const std::vector<std::string> invariantBad = {"02/30/2026 10:00:00", "2/3/2026 10:00:00",
                                                   "13/01/2026 10:00:00", "01/05/2026 10:00:00 AM"};
    for (const std::string& text : invariantBad)
        EXPECT_FALSE(parseGeneralDateTime(text, Culture::invariant()).has_value()) << text;
}

TEST(DateTextTest, PatternsWithTwentyFourHoursAndDesignatorMustAgree) {
    // This culture writes a 24-hour clock and a designator together, so the text states the half
    // of the day twice. Hour 15 goes with PM; with AM the two contradict each other and the text
    // is refused.
    const Culture both{"test", "yyyy-MM-dd", "HH:mm:ss tt", "AM", "PM", '.'};
    const LocalTime t = makeLocalTime(2026, 3, 4, 15, 16, 17);
    const std::string text = formatGeneralDateTime(t, both);
    EXPECT_EQ(text, "2026-03-04 15:16:17 PM");
    EXPECT_EQ(parseGeneralDateTime(text, both), t);
    EXPECT_FALSE(parseGeneralDateTime("2026-03-04 15:16:17 AM", both).has_value());
}

TEST(DateTextTest, NumberPatterns) {
    struct Case {
        double value;
        const char* pattern;
        const char* expected;
    };
    // Halves round away from zero, so 2.5 gives 3 and -0.5 gives -1. The zeros before the point
    // set a minimum width, not a limit: 7 in "000" is 007, while 1234.5 is 1235. 1.005 is stored
    // slightly below its written value, so rounding the binary number would give 1.00; it is the
    // decimal form that gets rounded. Whole digits past the fifteenth become zeros. A minus stands
    // before any literal text, as in "-x42".
    const std::vector<Case> cases = {
        {7.254, "00.00", "07.25"},
        {0.016, "00.00", "00.02"},
        {15, "00.00", "15.00"},
        {123.456, "00.00", "123.46"},
        {-1.5, "00.00", "-01.50"},
        {0, "00.00", "00.00"},
        {9.995, "00.00", "10.00"},
        {99.999, "0.0", "100.0"},
        {0.05, "0.0", "0.1"},
        {-0.05, "0.0", "-0.1"},
        {0.5, "0", "1"},
        {-0.5, "0", "-1"},
        {2.5, "0", "3"},
        {1.4999, "0", "1"},
        {7, "000", "007"},
        {1234.5, "000", "1235"},
        // Written as decimals that binary cannot hold exactly; still round as written.
        {1.005, "0.00", "1.01"},
        {2.675, "0.00", "2.68"},
        {1.015, "0.00", "1.02"},
        {0.125, "0.00", "0.13"},
        {1.0049999, "0.00", "1.00"},
        // No minus on something that shows as zero.
        {-0.001, "0.00", "0.00"},
        {-0.0, "0.0", "0.0"},
        {0.5, ".00", ".50"},
        {12.5, ".0", "12.5"},
        {1e-300, "0.00", "0.00"},
        {1e20, "0", "100000000000000000000"},
        {123456789012345678.0, "0", "123456789012346000"},
        {3.7, "0.0 s", "3.7 s"},
        {42, "x00", "x42"},
        {-42, "x00", "-x42"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatNumberPattern(c.value, c.pattern, Culture::invariant()), c.expected)
            << c.value << " " << c.pattern;
}

TEST(DateTextTest, NumberPatternsUseTheCultureSeparatorAndNameNonNumbers) {
    // The pattern is written with a point in each culture; the separator is swapped in the output.
    EXPECT_EQ(formatNumberPattern(7.254, "00.00", Culture::german()), "07,25");
    EXPECT_EQ(formatNumberPattern(-1.5, "0.0", Culture::german()), "-1,5");
    EXPECT_EQ(formatNumberPattern(7.254, "00.00", Culture::enUS()), "07.25");
    // NaN and infinity have no digits to lay out, so the pattern is ignored and a name is written
    // instead.
    EXPECT_EQ(
        formatNumberPattern(std::numeric_limits<double>::quiet_NaN(), "0.0", Culture::invariant()),
        "NaN");
    EXPECT_EQ(
        formatNumberPattern(-std::numeric_limits<double>::infinity(), "0.0", Culture::invariant()),
        "-Infinity");
}

} // namespace
} // namespace bullride
