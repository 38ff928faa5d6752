/*
 * Converts text arguments to values, giving nullopt unless the whole text fits the type.
 */
#include "platform/Operation.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace bullride {

std::optional<bool> parseBoolArg(std::string_view s) {
    if (s == "true" || s == "1")
        return true;
    if (s == "false" || s == "0")
        return false;
    return std::nullopt;
}

std::optional<int> parseIntArg(std::string_view s) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // "12" gives 12, while "12a", " 12", "+12" and a number too large for int are refused.
    if (ec != std::errc() || p != s.data() + s.size() || s.empty())
        return std::nullopt;
    return v;
}

std::optional<float> parseFloatArg(std::string_view s) {
    if (s.empty())
        return std::nullopt;
    // strtof needs a terminated string, which a view does not promise.
    std::string copy(s);
    char* end = nullptr;
    float v = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

} // namespace bullride
