/*
 * Parses numbers with strtol and strtod, accepting a text only when it is used up to its end, and
 * sets `out` only on success.
 */
#include "headless/TextNumbers.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace bullride {

bool parseWholeNumber(const std::string& text, long& out) {
    char* end = nullptr;
    // strtol reports overflow through errno but does not reset it on success.
    errno = 0;
    long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno != 0)
        return false;
    out = v;
    return true;
}

bool parseRealNumber(const std::string& text, double& out) {
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

} // namespace bullride
