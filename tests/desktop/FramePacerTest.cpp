#include "render/FramePacer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace bullride::desktop {
namespace {

TEST(FramePacer, FrameTimesAreClampedSoAStallDoesNotTeleportTheBull) {
    struct Case {
        double in, out;
    };
    const Case cases[] = {{0.016, 0.016},
                          {0.1, 0.1},
                          {0.1000001, 0.1},
                          {2.5, 0.1},
                          {0.0, 0.0},
                          {-0.5, 0.0},
                          {std::numeric_limits<double>::quiet_NaN(), 0.0},
                          {std::numeric_limits<double>::infinity(), 0.1}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(clampFrameTime(c.in), c.out) << c.in;
}

TEST(FramePacer, CaptureMomentsCountWholeFixedFrames) {
    EXPECT_EQ(framesForSeconds(3.0), 180);
    EXPECT_EQ(framesForSeconds(0.0), 0);
    EXPECT_EQ(framesForSeconds(0.008), 0);  // under half a frame
    EXPECT_EQ(framesForSeconds(0.0084), 1); // over half a frame
    EXPECT_EQ(framesForSeconds(-2.0), 0);
}

TEST(FramePacer, FramesOverlapOnlyWhenNothingWaitsBetweenDrawingAndShowing) {
    const struct {
        bool benching, vsync;
        double lastFrame;
        bool overlap;
    } cases[] = {
        {true, false, 0.0, true},                      // a bench runs flat out
        {false, true, 0.05, false},                    // vsync shows each frame at once
        {false, false, kFixedFrameSeconds / 2, false}, // time to spare: shown at once
        {false, false, kFixedFrameSeconds, true},      // behind its pace
        {false, false, 0.05, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(overlapFrames(c.benching, c.vsync, c.lastFrame), c.overlap)
            << c.benching << c.vsync << c.lastFrame;
}

TEST(FramePacer, StatsGiveTheMeanTheNinetyNinthPercentileTheMedianAndTheLongest) {
    FrameTimes t;
    EXPECT_EQ(t.stats().frames, 0u);
    for (int i = 1; i <= 100; ++i)
        t.add(i / 1000.0); // 1 ms .. 100 ms
    FrameStats s = t.stats();
    EXPECT_EQ(s.frames, 100u);
    EXPECT_NEAR(s.meanMs, 50.5, 1e-9);
    EXPECT_NEAR(s.p99Ms, 99.0, 1e-9);
    EXPECT_NEAR(s.medianMs, 50.5, 1e-9); // an even count: between the two middle frames
    EXPECT_NEAR(s.maxMs, 100.0, 1e-9);

    // One hitch in a thousand smooth frames moves the mean, not the 99th percentile.
    FrameTimes smooth;
    for (int i = 0; i < 999; ++i)
        smooth.add(0.016);
    smooth.add(0.5);
    s = smooth.stats();
    EXPECT_NEAR(s.p99Ms, 16.0, 1e-9);
    EXPECT_GT(s.meanMs, 16.4);
    EXPECT_NEAR(s.medianMs, 16.0, 1e-9); // and is the one frame the maximum shows
    EXPECT_NEAR(s.maxMs, 500.0, 1e-9);

    FrameTimes one;
    one.add(0.02);
    EXPECT_NEAR(one.stats().p99Ms, 20.0, 1e-9);
    EXPECT_NEAR(one.stats().medianMs, 20.0, 1e-9);
}

} // namespace
} // namespace bullride::desktop
