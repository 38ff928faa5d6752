/*
 * Pins down parseNumber, which gives a number only when the whole text is one plain decimal that
 * fits the requested type, and an empty optional otherwise. One table runs each text through int
 * and double; a second test covers long and float limits.
 */
#include "dates/NumberText.h"

#include <gtest/gtest.h>

#include <optional>

namespace bullride {
namespace {

TEST(NumberTextTest, OnePlainDecimalNumberOrNothing) {
    struct Case {
        const char* text;
        std::optional<int> whole;
        std::optional<double> real;
    };
    const Case cases[] = {
        {"12", 12, 12.0},
        {"-3", -3, -3.0},
        {"0", 0, 0.0},
        {"2147483647", 2147483647, 2147483647.0},
        {"2147483648", std::nullopt, 2147483648.0}, // past a 32-bit integer
        {"1.5", std::nullopt, 1.5},
        {".25", std::nullopt, 0.25},
        {"1e3", std::nullopt, 1000.0},
        {"", std::nullopt, std::nullopt},
        {" 1", std::nullopt, std::nullopt},
        {"1 ", std::nullopt, std::nullopt},
        {"+1", std::nullopt, std::nullopt},
        {"1x", std::nullopt, std::nullopt},
        {"1,5", std::nullopt, std::nullopt}, // the same in every culture
        {"0x10", std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt},
        {"1e400", std::nullopt, std::nullopt},
        {"--1", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The same text can pass for one type and fail for the other: "1e3" is 1000.0 as a double
        // but no int.
        EXPECT_EQ(parseNumber<int>(c.text), c.whole);
        EXPECT_EQ(parseNumber<double>(c.text), c.real);
    }
}

TEST(NumberTextTest, EachTypeKeepsItsOwnRange) {
    // 4294967297 is 2^32 + 1, which cut to 32 bits would wrongly read as 1. 1e39 lies above the
    // largest float, about 3.4e38.
    EXPECT_EQ(parseNumber<long>("4294967297"), 4294967297L);
    EXPECT_FALSE(parseNumber<int>("4294967297").has_value());
    EXPECT_FALSE(parseNumber<float>("1e39").has_value());
    EXPECT_EQ(parseNumber<float>("0.5"), 0.5f);
}

} // namespace
} // namespace bullride
