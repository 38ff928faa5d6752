/*
 * Checks that arguments are matched to a kind of run, that options foreign to that run are refused
 * with a telling message, and that accepted values land in the parsed result. parseCommandLine
 * returns an empty optional on refusal and puts the reason into the error string, so the tests
 * read the two together.
 */
#include "common/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bullride {
namespace {

TEST(CommandLineTest, EachKindOfRunTakesOnlyItsOwnOptions) {
    struct Case {
        std::vector<std::string> args;
        std::string error; // empty: accepted
    };
    // Without --headless or --balance the run is the window game. --offline suits the window game
    // and --headless, but not --balance. 4294967297 is 2^32 + 1, which would pass as scene 1 if it
    // were cut to 32 bits. --bench-screen already settles the scene, so a --scene beside it is
    // refused.
    const Case cases[] = {
        {{"--scene", "4", "--autoplay", "180,9", "--culture", "de-DE"}, ""},
        {{"--scene", "2", "--platform", "ios", "--offline"}, ""},
        {{"--balance", "--offline"}, "--offline is not an option of --balance"},
        {{"--headless", "--script", "-", "--dt", "0.5", "--platform", "ios", "--offline"}, ""},
        {{"--balance", "--rides", "5", "--seed", "3"}, ""},
        {{"--script", "x.scn"}, "--script is not an option of the window game"},
        {{"--dt", "0.5"}, "--dt is not an option of the window game"},
        {{"--headless", "--script", "-", "--scene", "3"}, "--scene is not an option of --headless"},
        {{"--headless", "--script", "-", "--autoplay", "1,1"}, "--autoplay is not an option"},
        {{"--balance", "--dt", "0.5"}, "--dt is not an option of --balance"},
        {{"--balance", "--save", "x.db"}, "--save is not an option of --balance"},
        {{"--bench-frames", "10", "--screenshot", "x.png", "--at", "1"}, "separate runs"},
        {{"--first-frame", "a.png", "--bench-frames", "10"}, "separate runs"},
        {{"--headless", "--script", "-", "--first-frame", "a.png"},
         "--first-frame is not an option"},
        {{"--bench-frames", "10", "--bench-empty"}, ""},
        {{"--bench-empty"}, "--bench-empty goes with --bench-frames"},
        {{"--headless", "--script", "-", "--bench-empty"}, "--bench-empty is not an option"},
        {{"--scene", "4294967297"}, "--scene takes a build index"},
        {{"--culture", "fr-FR"}, "--culture takes"},
        {{"--headless"}, "--headless needs --script"},
        {{"--bench-screen", "bull-shop-sliding", "--bench-frames", "10"}, ""},
        {{"--bench-screen", "arenas", "--screenshot", "a.png", "--at", "1"}, ""},
        {{"--bench-screen", "menu-sliding"}, "--bench-screen takes menu, riders"},
        {{"--bench-screen", "level-4", "--scene", "4"}, "leave out --scene"},
        {{"--headless", "--script", "-", "--bench-screen", "menu"},
         "--bench-screen is not an option of --headless"},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const auto& a : c.args)
            joined += a + " ";
        SCOPED_TRACE(joined);
        std::string error;
        const auto cl = parseCommandLine(c.args, error);
        if (c.error.empty()) {
            EXPECT_TRUE(cl.has_value()) << error;
        } else {
            EXPECT_FALSE(cl.has_value());
            // Part of the message is enough, which lets the cases give just the words that matter.
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

TEST(CommandLineTest, TheValuesReachTheirRun) {
    std::string error;
    const auto cl = parseCommandLine(
        {"--headless", "--script", "a.scn", "--seed", "9", "--culture", "de-DE", "--dt", "0.25"},
        error);
    // Stops the test on a refusal, as the lines below read through cl.
    ASSERT_TRUE(cl.has_value()) << error;
    EXPECT_EQ(cl->mode, RunMode::Headless);
    EXPECT_EQ(cl->script, "a.scn");
    EXPECT_EQ(cl->host.seed, 9u);
    EXPECT_TRUE(cl->seedGiven);
    // 0.25 has an exact binary form, so plain equality holds.
    EXPECT_EQ(cl->dt, 0.25);
    ASSERT_NE(cl->host.culture, nullptr);
    EXPECT_EQ(cl->host.culture->name, "de-DE");
}

} // namespace
} // namespace bullride
