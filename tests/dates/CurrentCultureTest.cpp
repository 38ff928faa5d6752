/*
 * Checks how a culture is chosen, either loosely from a system locale name or strictly from its
 * tag.
 */
#include "dates/CurrentCulture.h"

#include <gtest/gtest.h>

#include <string>

namespace bullride {
namespace {

TEST(CurrentCultureTest, LocaleNamesPickTheirCulture) {
    // The region and suffix do not matter after "de", and other names fall back to en-US. "dell"
    // shows that merely beginning with "de" is not enough.
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE.UTF-8", "de-DE"}, {"de_AT@euro", "de-DE"}, {"de", "de-DE"},
        {"en_US.UTF-8", "en-US"}, {"en_GB", "en-US"},      {"C", "en-US"},
        {"C.UTF-8", "en-US"},     {"POSIX", "en-US"},      {"", "en-US"},
        {"dell", "en-US"},
    };
    for (auto [locale, culture] : cases)
        EXPECT_EQ(cultureForLocale(locale).name, culture) << locale;
}

TEST(CurrentCultureTest, CulturesAreFoundByTheirTagOnly) {
    // Compares addresses: the lookup returns the shared Culture objects, or null for an unknown
    // tag.
    EXPECT_EQ(cultureNamed("de-DE"), &Culture::german());
    EXPECT_EQ(cultureNamed("en-US"), &Culture::enUS());
    EXPECT_EQ(cultureNamed("invariant"), &Culture::invariant());
    EXPECT_EQ(cultureNamed("de"), nullptr);
    EXPECT_EQ(cultureNamed(""), nullptr);
}

} // namespace
} // namespace bullride
