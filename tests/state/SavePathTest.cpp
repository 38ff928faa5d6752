/*
 * Pins where the save file goes: an absolute XDG_DATA_HOME wins, then .local/share under the home
 * folder, then a relative path when neither is set. A table runs these rules through savePathFrom,
 * and defaultSavePath is then checked against the real process environment.
 */
#include "state/SavePath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace bullride {
namespace {

struct PathCase {
    const char* xdg;
    const char* home;
    const char* expected;
};

TEST(SavePathTest, FollowsTheDataFolderRules) {
    const PathCase cases[] = {
        {"/data", "/home/p", "/data/bullride/save.db"},
        {"/data/", "/home/p", "/data/bullride/save.db"},
        {"", "/home/p", "/home/p/.local/share/bullride/save.db"},
        {nullptr, "/home/p", "/home/p/.local/share/bullride/save.db"},
        {"relative/dir", "/home/p", "/home/p/.local/share/bullride/save.db"},
        {nullptr, nullptr, "bullride/save.db"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(savePathFrom(c.xdg, c.home), c.expected)
            << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)");
}

TEST(SavePathTest, DefaultReadsTheEnvironment) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied before the setenv below, because the pointer from getenv may no longer hold the old
    // value once the variable changes.
    std::string saved = oldXdg ? oldXdg : "";
    ::setenv("XDG_DATA_HOME", "/tmp/bullride-xdg", 1);
    EXPECT_EQ(defaultSavePath(), "/tmp/bullride-xdg/bullride/save.db");
    if (oldXdg)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

} // namespace
} // namespace bullride
