/*
 * Pins how command-line words become the plan of a run. Arguments pass through parseCommandLine
 * into a CommandLine, and planRun turns that into a plan or returns nothing and an error; the
 * helper parsed() does the first half for the tests. The cases fix which defaults each kind of run
 * gets: captures and benches keep off the player's save, captures step at a fixed rate with a
 * repeatable seed, and plain play uses the real clock.
 */
#include "desktop/DesktopMain.h"
#include "render/FramePacer.h"

#include <gtest/gtest.h>

namespace bullride::desktop {
namespace {

TEST(RunPlan, AutoplayTakesAReactionTimeAndATapRate) {
    struct Case {
        const char* text;
        bool ok;
        int ms;
        double taps;
    };
    // The limits are inclusive: 0 and 5000 ms pass while -1 and 5001 fail, and 30 taps pass while
    // 0 and 31 fail. The text "nan" can be read as a number yet compares false with both limits,
    // so a check that only rejects values below or above them would let it in.
    const Case cases[] = {
        {"250,6", true, 250, 6.0}, {"0,0.5", true, 0, 0.5}, {"5000,30", true, 5000, 30.0},
        {"250", false, 0, 0},      {"250,", false, 0, 0},   {",6", false, 0, 0},
        {"-1,6", false, 0, 0},     {"5001,6", false, 0, 0}, {"250,0", false, 0, 0},
        {"250,31", false, 0, 0},   {"a,b", false, 0, 0},    {"250,6,1", false, 0, 0},
        {"250,nan", false, 0, 0},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so that a message left by an earlier refusal cannot
        // satisfy the check for a message below.
        std::string error;
        const auto s = parseAutoplay(c.text, error);
        EXPECT_EQ(s.has_value(), c.ok) << c.text;
        if (s) {
            EXPECT_EQ(s->reactionMs, c.ms);
            EXPECT_DOUBLE_EQ(s->tapsPerSecond, c.taps);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

// On a parse failure this records the error and returns a default CommandLine, so the calling test
// carries on with the plan of an empty command line.
CommandLine parsed(const std::vector<std::string>& args) {
    std::string error;
    auto cl = parseCommandLine(args, error);
    EXPECT_TRUE(cl.has_value()) << error;
    return cl ? *cl : CommandLine();
}

TEST(RunPlan, TheWindowIsAnAndroidPhoneWhoseAdvertsWaitOnRealTimeUnlessTold) {
    struct Case {
        std::vector<std::string> args;
        PlatformKind platform;
        ServiceTimeline::Clock clock;
    };
    const Case cases[] = {
        {{}, PlatformKind::Android, ServiceTimeline::Clock::Wall},
        {{"--platform", "ios"}, PlatformKind::Ios, ServiceTimeline::Clock::Wall},
        {{"--platform", "desktop"}, PlatformKind::Desktop, ServiceTimeline::Clock::Wall},
        {{"--screenshot", "a.png", "--at", "2"},
         PlatformKind::Android,
         ServiceTimeline::Clock::Stepped},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto plan = planRun(parsed(c.args), error);
        ASSERT_TRUE(plan.has_value()) << error;
        EXPECT_EQ(plan->platform, c.platform);
        EXPECT_EQ(plan->advertClock, c.clock);
    }
}

TEST(RunPlan, CapturesRunOnFixedFramesOnAScratchSave) {
    std::string error;
    auto plan = planRun(parsed({"--scene", "4", "--screenshot", "/tmp/a.png", "--at", "3"}), error);
    ASSERT_TRUE(plan.has_value()) << error;
    EXPECT_EQ(plan->scene, 4);
    // The time in seconds becomes a count of frames at 60 a second: 3 gives 180.
    EXPECT_EQ(plan->captureAfterFrames, 180);
    EXPECT_EQ(plan->captureFile, "/tmp/a.png");
    EXPECT_TRUE(plan->fixedStep);
    EXPECT_TRUE(plan->temporarySave); // a capture never touches the player's progress
    EXPECT_FALSE(plan->timeSeed);     // and is the same every time

    plan = planRun(parsed({"--screenshot", "a.png", "--at", "0", "--save", "/tmp/s.db"}), error);
    ASSERT_TRUE(plan.has_value());
    // Zero is a valid time, not a missing one, and a save file named on the command line wins over
    // the scratch save.
    EXPECT_EQ(plan->captureAfterFrames, 0);
    EXPECT_FALSE(plan->temporarySave);

    // Filled in by hand to reach planRun without the parser: a capture time with no picture to
    // write is refused by the planning itself.
    CommandLine atAlone;
    atAlone.screenshotAt = 3.0;
    EXPECT_FALSE(planRun(atAlone, error).has_value());
    // The parser accepts this text as it stands, which parsed() expects; its meaning is only
    // checked when the plan is made.
    EXPECT_FALSE(planRun(parsed({"--autoplay", "fast"}), error).has_value());

    // So is the start-up measure that ends at the first picture.
    plan = planRun(parsed({"--first-frame", "/tmp/f.png"}), error);
    ASSERT_TRUE(plan.has_value());
    EXPECT_EQ(plan->firstFrameFile, "/tmp/f.png");
    EXPECT_TRUE(plan->temporarySave);
    EXPECT_FALSE(plan->timeSeed);
}

TEST(RunPlan, PlayUsesTheRealClockAndANewRideEachTime) {
    std::string error;
    auto plan = planRun(parsed({}), error);
    ASSERT_TRUE(plan.has_value());
    EXPECT_FALSE(plan->fixedStep);
    EXPECT_FALSE(plan->temporarySave);
    EXPECT_TRUE(plan->timeSeed);
    // An empty scene means that none was asked for, which differs from asking for scene 0.
    EXPECT_FALSE(plan->scene.has_value());

    // Naming a seed makes the ride repeatable, so the clock must no longer supply one.
    plan = planRun(parsed({"--seed", "42"}), error);
    EXPECT_FALSE(plan->timeSeed);
    plan = planRun(parsed({"--bench-frames", "100"}), error);
    EXPECT_EQ(plan->benchFrames, 100);
    EXPECT_FALSE(plan->fixedStep); // real frames are what a bench measures
    EXPECT_TRUE(plan->temporarySave);
    plan = planRun(parsed({"--autoplay", "200,5"}), error);
    ASSERT_TRUE(plan->autoplay.has_value());
    EXPECT_EQ(plan->autoplay->reactionMs, 200);
}

TEST(RunPlan, ABenchScreenOpensInItsScene) {
    std::string error;
    // The screen's name alone picks the scene, with no --scene given: level-7 opens scene 7 and
    // needs no taps to get there.
    auto plan = planRun(parsed({"--bench-screen", "level-7", "--bench-frames", "10"}), error);
    ASSERT_TRUE(plan.has_value()) << error;
    EXPECT_EQ(plan->scene, 7);
    ASSERT_TRUE(plan->benchScreen.has_value());
    EXPECT_TRUE(plan->benchScreen->taps.empty());
    plan = planRun(parsed({"--bench-screen", "rider-shop-sliding", "--bench-frames", "10"}), error);
    ASSERT_TRUE(plan.has_value()) << error;
    EXPECT_EQ(plan->scene, 0);
    ASSERT_TRUE(plan->benchScreen.has_value());
    // A sliding screen also names the pager to be moved; the scene alone would not say which one.
    EXPECT_EQ(plan->benchScreen->pager, "RiderShopPager");
    EXPECT_TRUE(plan->temporarySave);
}

} // namespace
} // namespace bullride::desktop
