/*
 * Picks a culture by locale name, environment or tag, and hands out references to shared objects
 * that callers do not own.
 */
#include "dates/CurrentCulture.h"

#include <cstdlib>

namespace bullride {

const Culture& cultureForLocale(std::string_view localeName) {
    // Language first, then "_REGION", ".charset" or "@modifier".
    const std::string_view language = localeName.substr(0, localeName.find_first_of("_.@-"));
    if (language == "de")
        return Culture::german();
    return Culture::enUS();
}

const Culture& processCulture() {
    // An empty variable counts as unset. The first non-empty one decides even when its language is
    // not recognised, so LC_ALL=C beats LANG=de_DE and gives en-US.
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"})
        if (const char* value = std::getenv(variable); value != nullptr && *value != '\0')
            return cultureForLocale(value);
    return Culture::enUS();
}

std::span<const Culture* const> knownCultures() {
    static const Culture* const cultures[] = {&Culture::enUS(), &Culture::german(),
                                              &Culture::invariant()};
    return cultures;
}

const Culture* cultureNamed(std::string_view name) {
    for (const Culture* c : knownCultures())
        if (c->name == name)
            return c;
    return nullptr;
}

} // namespace bullride
