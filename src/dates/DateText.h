#pragma once

#include "dates/Calendar.h"

#include <optional>
#include <string>
#include <string_view>

namespace bullride {

// How a culture writes dates, times and decimals. Pattern letters: d dd M MM yyyy h hh H HH
// m mm s ss tt; every other character (and any other run of letters) is literal text.
struct Culture {
    std::string name;
    std::string shortDatePattern;
    std::string longTimePattern;
    std::string amDesignator, pmDesignator;
    char decimalSeparator;

    static const Culture& enUS();
    static const Culture& invariant();
    static const Culture& german();
};

// Short date + " " + long time, to the whole second: fractions are dropped, never rounded up.
// Readings outside years 1..9999 are clamped to that range first, so whatever is written here
// can always be read back by parseGeneralDateTime.
std::string formatGeneralDateTime(LocalTime t, const Culture& culture);

// Accepts exactly the texts formatGeneralDateTime writes for the culture: no surrounding space,
// no leading zero on a one-letter field, designators matched case-sensitively, every field in
// range. Anything else is nullopt; stored dates come from outside and may be damaged.
std::optional<LocalTime> parseGeneralDateTime(std::string_view text, const Culture& culture);

// Number patterns such as "00.00", "0.0", "000": at least as many integer digits as zeros before
// the point, exactly as many decimals as zeros after it, the culture's decimal separator, a
// leading minus for negatives. Text before or after the run of zeros and point is copied as is.
//
// Rounding: the double is first taken to 15 significant decimal digits, then rounded half away
// from zero at the last shown decimal. So a value written as 1.005 (stored as 1.00499999...)
// shows as "1.01", as a person reading the number expects; exact binary halves such as 0.125
// go up as well. A result that rounds to zero gets no minus sign. NaN and infinities are written
// as "NaN", "Infinity" and "-Infinity".
std::string formatNumberPattern(double value, std::string_view pattern, const Culture& culture);

} // namespace bullride
