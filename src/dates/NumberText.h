#pragma once

#include "dates/FloatChars.h"

#include <cmath>
#include <optional>
#include <string_view>
#include <type_traits>

namespace bullride {

// A number typed by a person or a script: an operation's argument, a command-line value, a
// scenario word. Exactly one plain decimal number (a leading minus, no blanks, no plus sign, no
// thousands separators, the same in every locale); nullopt for anything else, for a value that
// does not fit T and for infinities and NaN.
template <class T> std::optional<T> parseNumber(std::string_view text) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    if (text.empty())
        return std::nullopt;
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, ec] = fromChars(text.data(), end, value);
    if (ec != std::errc() || stop != end)
        return std::nullopt;
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value))
            return std::nullopt;
    return value;
}

} // namespace bullride
