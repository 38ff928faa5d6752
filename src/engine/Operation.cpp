/*
 * Matches four exact, case-sensitive spellings; any other text, empty included, gives nullopt.
 */
#include "engine/Operation.h"

namespace bullride {

std::optional<bool> parseBoolArg(std::string_view s) {
    if (s == "true" || s == "1")
        return true;
    if (s == "false" || s == "0")
        return false;
    return std::nullopt;
}

} // namespace bullride
