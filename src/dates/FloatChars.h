#pragma once

#include <charconv>
#include <type_traits>
#include <version>

namespace bullride {

// Floating-point text both ways, exact and the same in every C locale: the standard library's
// where it has them, else ours (a standard library without them: the browser build's).
namespace portable {
// As std::from_chars with chars_format::general: an optional '-', decimal digits with an
// optional point and exponent, or inf/infinity/nan; no blanks, no '+', no hex. Correctly
// rounded; on a value out of range `value` is left as it was.
std::from_chars_result fromChars(const char* first, const char* last, double& value);
std::from_chars_result fromChars(const char* first, const char* last, float& value);
// As std::to_chars with no format: the fewest digits that read back the same, written fixed
// or with an exponent, whichever is shorter (fixed on a tie).
std::to_chars_result toChars(char* first, char* last, double value);
std::to_chars_result toChars(char* first, char* last, float value);
} // namespace portable

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
inline constexpr bool kStandardFloatChars = true;
#else
inline constexpr bool kStandardFloatChars = false;
#endif

template <class T> std::from_chars_result fromChars(const char* first, const char* last, T& value) {
    if constexpr (std::is_floating_point_v<T> && !kStandardFloatChars)
        return portable::fromChars(first, last, value);
    else
        return std::from_chars(first, last, value);
}

template <class T> std::to_chars_result toChars(char* first, char* last, T value) {
    if constexpr (std::is_floating_point_v<T> && !kStandardFloatChars)
        return portable::toChars(first, last, value);
    else
        return std::to_chars(first, last, value);
}

} // namespace bullride
