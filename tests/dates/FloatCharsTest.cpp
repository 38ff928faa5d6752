/*
 * Holds portable::toChars and portable::fromChars to the answers of std::to_chars and
 * std::from_chars, for both double and float. Writing is compared as text, over a table of edge
 * values and then over random bit patterns; reading is compared on error code, stop position and
 * value. The last test switches the process to a locale with a decimal comma and spells out the
 * expected answers itself.
 */
#include "dates/FloatChars.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace bullride {
namespace {

// Ours is held to the standard library's answers wherever the library has its own.
template <class T> std::string standardText(T value) {
    char buf[64];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}
template <class T> std::string portableText(T value) {
    char buf[64];
    const auto r = portable::toChars(buf, buf + sizeof buf, value);
    // ASSERT returns without a value on failure, which does not compile in a function returning a
    // string, so this is an EXPECT.
    EXPECT_EQ(r.ec, std::errc());
    return std::string(buf, r.ptr);
}

TEST(FloatCharsTest, WritesWhatTheStandardLibraryWrites) {
    // Without a format argument std::to_chars picks the shorter of fixed and scientific text:
    // 100.0 gives "100", not "1e+02", but 1e20 gives "1e+20".
    const double table[] = {0.0,
                            -0.0,
                            1.0,
                            0.5,
                            2.25,
                            -3.75,
                            0.1,
                            1e20,
                            1e21,
                            1e-4,
                            1e-5,
                            123.456,
                            1e300,
                            5e-324,
                            1e-310,
                            100.0,
                            1234567.0,
                            0.3,
                            1.0 / 3,
                            std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity()};
    for (double v : table)
        EXPECT_EQ(portableText(v), standardText(v)) << v;
    std::mt19937_64 rng(7);
    for (int i = 0; i < 20000; ++i) {
        // Random bits spread over the whole exponent range, as evenly drawn values would not. The
        // fixed seed repeats the same sequence on each run.
        std::uint64_t bits = rng();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        if (std::isnan(v))
            continue;
        ASSERT_EQ(portableText(v), standardText(v)) << bits;
        // The shortest text depends on the type: 0.1f is "0.1", but widened to double it needs
        // "0.10000000149011612".
        const float f = static_cast<float>(v);
        ASSERT_EQ(portableText(f), standardText(f)) << bits;
    }
}

TEST(FloatCharsTest, ReadsWhatTheStandardLibraryReads) {
    const char* table[] = {"0",
                           "-0",
                           "1",
                           "0.5",
                           "-2.25",
                           "1e5",
                           "1E-5",
                           ".5",
                           "5.",
                           "1e",
                           "1e+",
                           "+1",
                           " 1",
                           "-",
                           "",
                           "abc",
                           "0x1p3",
                           "inf",
                           "-INF",
                           "infinity",
                           "infx",
                           "nan",
                           "1e400",
                           "1e-400",
                           "4.9406564584124654e-324",
                           "0.1000000000000000055511151231257827",
                           "2.2250738585072011e-308",
                           "123456789012345678901234567890",
                           "1.5junk"};
    for (const char* t : table) {
        const char* end = t + std::strlen(t);
        // A failed read must leave the value alone, so both sides start from a number that is not
        // in the table.
        double mine = -7.0, theirs = -7.0;
        const auto a = portable::fromChars(t, end, mine);
        const auto b = std::from_chars(t, end, theirs);
        EXPECT_EQ(a.ec, b.ec) << t;
        EXPECT_EQ(a.ptr - t, b.ptr - t) << t;
        // NaN is unequal even to itself; for it only the error code and stop position count.
        if (!std::isnan(theirs)) {
            EXPECT_EQ(mine, theirs) << t;
        }
        // Float has its own limits: "4.9406564584124654e-324" is a double but out of range here.
        float fm = -7.0f, ft = -7.0f;
        const auto c = portable::fromChars(t, end, fm);
        const auto d = std::from_chars(t, end, ft);
        EXPECT_EQ(c.ec, d.ec) << t;
        EXPECT_EQ(c.ptr - t, d.ptr - t) << t;
        if (!std::isnan(ft)) {
            EXPECT_EQ(fm, ft) << t;
        }
    }
}

TEST(FloatCharsTest, SameTextInALocaleWithADecimalComma) {
    // Copied at once, because a later setlocale call may overwrite the returned string.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    double v = 0;
    const char text[] = "2.5";
    const auto r = portable::fromChars(text, text + 3, v);
    const std::string written = portableText(0.125);
    // The locale belongs to the whole process, so it goes back before the checks. A reader that
    // followed it would have stopped after "2".
    std::setlocale(LC_NUMERIC, before.c_str());
    EXPECT_EQ(r.ptr, text + 3);
    EXPECT_EQ(v, 2.5);
    EXPECT_EQ(written, "0.125");
}

} // namespace
} // namespace bullride
