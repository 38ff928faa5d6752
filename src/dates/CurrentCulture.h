#pragma once

#include "dates/DateText.h"

#include <span>
#include <string_view>

namespace bullride {

// The culture a device's locale name stands for ("de_DE.UTF-8", "en_US", "C", ...): German
// locales write German dates and decimal commas; every other locale, and none, gets en-US.
const Culture& cultureForLocale(std::string_view localeName);

// The culture of this process, from LC_ALL, then LC_TIME, then LANG, as a desktop user set them.
const Culture& processCulture();

// Every culture the game can speak, en-US first.
std::span<const Culture* const> knownCultures();

// The culture named by its tag ("en-US", "de-DE", "invariant"), or nullptr.
const Culture* cultureNamed(std::string_view name);

} // namespace bullride
