/*
 * Tests the packing of a local wall-clock reading into one signed 64-bit number, its decimal text,
 * and the way back. Packing turns the reading into universal time with the given zone and stores
 * the count of 100 ns ticks since year 1 in the low 62 bits, with bit 63 set and bit 62 clear.
 * Unpacking applies a zone again, so the same number reads differently in another zone. The packer
 * clamps readings outside years 1 to 9999, while the unpacker refuses them.
 */
#include "dates/PackedDateTime.h"

#include "ScopedTimeZone.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace bullride {
namespace {

// Offsets are in seconds, positive when local time is ahead of UTC.
const FixedOffsetTimeZone kUtc(0);
const FixedOffsetTimeZone kPlusTwo(2 * 3600);
const FixedOffsetTimeZone kMinusFive(-5 * 3600);

TEST(PackedDateTimeTest, KnownValueInUtc) {
    const LocalTime t = makeLocalTime(2026, 12, 23, 0, 0, 0);
    // 23 December 2026 is 739,972 days after the first day of year 1, at 864,000,000,000 ticks a
    // day. With bit 63 set the signed value is this count minus 2^63, hence the negative text
    // below.
    constexpr std::int64_t u = 639'335'808'000'000'000;
    EXPECT_EQ(u, 739'972 * 864'000'000'000LL);
    const std::int64_t packed = packLocalTime(t, kUtc);
    EXPECT_EQ(static_cast<std::uint64_t>(packed), static_cast<std::uint64_t>(u) | (1ULL << 63));
    EXPECT_EQ(packLocalTimeText(t, kUtc), "-8584036228854775808");
    EXPECT_EQ(unpackLocalTimeText("-8584036228854775808", kUtc), t);
}

TEST(PackedDateTimeTest, TickCountOfAnEarlierDay) {
    // 739,609 days after year 1 is Christmas 2025, not 23 December 2026; easy to mix up.
    EXPECT_EQ(unpackLocalTimeText(std::to_string(static_cast<std::int64_t>(
                                      639'022'176'000'000'000ULL | (1ULL << 63))),
                                  kUtc),
              makeLocalTime(2025, 12, 25, 0, 0, 0));
}

TEST(PackedDateTimeTest, StoresUniversalTime) {
    // 02:00 at +2 h is the same instant as midnight UTC, so the same packed value.
    EXPECT_EQ(packLocalTimeText(makeLocalTime(2026, 12, 23, 2, 0, 0), kPlusTwo),
              "-8584036228854775808");
    EXPECT_EQ(packLocalTimeText(makeLocalTime(2026, 12, 22, 19, 0, 0), kMinusFive),
              "-8584036228854775808");
    // Read back in another zone, the wall-clock reading moves with it.
    EXPECT_EQ(unpackLocalTimeText("-8584036228854775808", kMinusFive),
              makeLocalTime(2026, 12, 22, 19, 0, 0));
}

TEST(PackedDateTimeTest, NegativeUniversalCountWrapsAndComesBack) {
    // Midnight of year 1 at +2 h is two hours before tick zero in UTC.
    const std::int64_t packed = packLocalTime(kMinLocalTime, kPlusTwo);
    const auto bits = static_cast<std::uint64_t>(packed);
    // The count is -72,000,000,000 ticks, kept modulo 2^62. The wrap stays clear of bit 62, so the
    // top two bits still read 1 and 0.
    EXPECT_EQ(bits & ((1ULL << 62) - 1), (1ULL << 62) - 2ULL * 3600 * kTicksPerSecond);
    EXPECT_EQ(packLocalTimeText(kMinLocalTime, kPlusTwo), "-4611686090427387904");
    EXPECT_EQ(unpackLocalTime(packed, kPlusTwo), kMinLocalTime);
}

TEST(PackedDateTimeTest, RoundTripIsExactToTheTick) {
    // The reading 01:59:59.9999999 in year 1 is one tick before zero at +2 h, so its low 62 bits
    // are all ones. At the other end, 20:00 on the last day of 9999 is already year 10000 in UTC
    // at -5 h and must still come back.
    const std::vector<LocalTime> times = {
        kMinLocalTime,
        LocalTime{1},
        makeLocalTime(1, 1, 1, 1, 59, 59, 9'999'999),
        makeLocalTime(1970, 1, 1, 0, 0, 0),
        makeLocalTime(2024, 2, 29, 23, 59, 59, 9'999'999),
        makeLocalTime(2026, 12, 23, 0, 0, 0, 1),
        makeLocalTime(2026, 6, 15, 13, 14, 15, 1'234'567),
        makeLocalTime(9999, 12, 31, 20, 0, 0),
        kMaxLocalTime,
    };
    for (const TimeZone* zone : std::vector<const TimeZone*>{&kUtc, &kPlusTwo, &kMinusFive}) {
        for (const LocalTime t : times) {
            const std::string text = packLocalTimeText(t, *zone);
            // Bit 63 is the sign bit, so packed text starts with a minus.
            ASSERT_EQ(text.front(), '-') << text;
            const std::optional<LocalTime> back = unpackLocalTimeText(text, *zone);
            ASSERT_TRUE(back.has_value()) << text;
            EXPECT_EQ(back->ticks, t.ticks) << text;
        }
    }
}

TEST(PackedDateTimeTest, RoundTripInTheProcessZoneAwayFromClockChanges) {
    // Declared before the zone, so the rule is in force when the zone is used and the old setting
    // returns last.
    test::ScopedTimeZone tz(test::kCentralEurope);
    const SystemTimeZone zone;
    // One winter reading at +1 h, one summer reading at +2 h, and 03:00 on the October change day,
    // the first reading after the hour that occurs twice.
    for (const LocalTime t :
         {makeLocalTime(2026, 1, 10, 8, 0, 0, 77), makeLocalTime(2026, 7, 10, 8, 0, 0, 77),
          makeLocalTime(2026, 10, 25, 3, 0, 0)}) {
        EXPECT_EQ(unpackLocalTimeText(packLocalTimeText(t, zone), zone), t);
    }
    EXPECT_EQ(packLocalTimeText(makeLocalTime(2026, 12, 23, 1, 0, 0), zone),
              "-8584036228854775808");
}

TEST(PackedDateTimeTest, ClampsReadingsOutsideTheYearRange) {
    EXPECT_EQ(packLocalTime(LocalTime{-12345}, kUtc), packLocalTime(kMinLocalTime, kUtc));
    // The clamp has to come before the offset: at -5 h, universal time is local time plus five
    // hours, which would overflow from INT64_MAX.
    EXPECT_EQ(packLocalTime(LocalTime{INT64_MAX}, kMinusFive),
              packLocalTime(kMaxLocalTime, kMinusFive));
    EXPECT_EQ(unpackLocalTime(packLocalTime(LocalTime{INT64_MAX}, kMinusFive), kMinusFive),
              kMaxLocalTime);
}

TEST(PackedDateTimeTest, RejectsWhatThePackerNeverWrites) {
    // Two kinds of refusal: text that is not exactly one int64 in decimal, and whole numbers whose
    // top two bits are not 1 and 0.
    const std::vector<std::string> bad = {
        "",
        "abc",
        "-",
        "--8584036228854775808",
        "-8584036228854775808x",
        " -8584036228854775808",
        "-8584036228854775808 ",
        "+639022176000000000",
        "-8584036228854775808.0",
        "-9223372036854775809", // below int64
        "99999999999999999999", // above int64
        "639022176000000000",   // no local mark
        "0",
        "-1",                   // bit 62 set as well
        "-4611686018427387904", // bits 63 and 62 both set
    };
    for (const std::string& text : bad)
        EXPECT_FALSE(unpackLocalTimeText(text, kUtc).has_value()) << text;
}

// The range is judged on the local reading, after the offset. A low part of 3.5e18 fails either
// way: as a count it is past year 9999 (about 3.16e18), and as a wrapped negative (minus 2^62) it
// is far before year 1.
TEST(PackedDateTimeTest, RejectsInstantsOutsideTheYearRangeInThisZone) {
    // Tick zero in UTC is still in year 0 at -5 h.
    const std::string tickZero = packLocalTimeText(kMinLocalTime, kUtc);
    EXPECT_FALSE(unpackLocalTimeText(tickZero, kMinusFive).has_value());
    EXPECT_EQ(unpackLocalTimeText(tickZero, kPlusTwo), makeLocalTime(1, 1, 1, 2, 0, 0));
    // The last tick in UTC is already year 10000 at +2 h.
    const std::string lastTick = packLocalTimeText(kMaxLocalTime, kUtc);
    EXPECT_FALSE(unpackLocalTimeText(lastTick, kPlusTwo).has_value());
    // Low bits between the largest real count and the wrapped negative ones.
    EXPECT_FALSE(unpackLocalTime(
                     static_cast<std::int64_t>((1ULL << 63) | 3'500'000'000'000'000'000ULL), kUtc)
                     .has_value());
}

} // namespace
} // namespace bullride
