#include "services/SimulatedAdvertService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace bullride {
namespace {

// The service on the wall clock, its thread answering whenever it does while this thread plays
// the main loop: calls, deliveries and the checks of what a video covers interleave freely.
// Every load answers, every video ends once, and nothing of it runs off the main loop.
TEST(SimulatedServiceThreadsTest, ReportsFromItsThreadMeetAMainLoopThatKeepsCalling) {
    constexpr int kVideos = 300;
    std::atomic<bool> online{true};
    SimulatedAdvertService ads({.loadSeconds = 0.0005, .videoSeconds = 0.001},
                               [&] { return online.load(); });
    const std::thread::id mainLoop = std::this_thread::get_id();
    RewardedVideo& video = ads.primary().rewardedVideo();
    int loads = 0, rewards = 0, closes = 0, fallbackEnds = 0, offLoop = 0;
    auto onLoop = [&] { offLoop += std::this_thread::get_id() != mainLoop; };
    Subscription a = video.loaded.subscribe([&] { onLoop(), ++loads; });
    Subscription b = video.rewarded.subscribe([&](const AdReward&) { onLoop(), ++rewards; });
    Subscription c = video.closed.subscribe([&] { onLoop(), ++closes; });
    ads.primary().initialise("sim-pub-1~2");
    ads.fallback().initialise("3581047", true);

    int shown = 0;
    bool loading = false;
    for (long frame = 0; shown < kVideos || ads.coversScreen(); ++frame) {
        ASSERT_LT(frame, 50'000'000) << "the service stopped answering";
        ads.deliverReports();
        if (ads.coversScreen() || shown >= kVideos)
            continue;
        // Odd videos from the primary source, even ones from the fallback.
        if (shown % 2 == 1) {
            if (video.isLoaded()) {
                loading = false;
                video.show();
                ++shown;
            } else if (!loading) {
                video.load(AdRequest::Builder().addKeyword("game").build(), "sim-pub-1/3");
                loading = true;
            }
        } else if (auto content = ads.fallback().placementContent("rewardedVideo")) {
            ads.fallback().show(*content, [&](ShowResult r) {
                onLoop();
                fallbackEnds += r == ShowResult::Finished;
            });
            ++shown;
        }
    }
    EXPECT_EQ(loads, kVideos / 2);
    EXPECT_EQ(rewards, kVideos / 2);
    EXPECT_EQ(closes, kVideos / 2);
    EXPECT_EQ(fallbackEnds, kVideos / 2);
    EXPECT_EQ(offLoop, 0);
}

} // namespace
} // namespace bullride
