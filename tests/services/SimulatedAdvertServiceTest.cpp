/*
 * Drives a simulated advert service, with a primary rewarded video and a fallback, on a stepped
 * clock, so that seconds pass only when a test advances them. What falls due in advance() reaches
 * the handlers when deliverReports() runs on the test's thread; the helper after() does both in
 * that order. The tests rest on 1.5 seconds for a load, 5 for a full video and 2.5 for one that
 * ends halfway. The fixture gathers events, calls and show results in vectors, which the cases
 * compare with their tables.
 */
#include "services/SimulatedAdvertService.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bullride {
namespace {

// A simulated service on a stepped clock, with every event and call written down as it is
// delivered on this (the main) thread.
class SimulatedAdvertServiceTest : public ::testing::Test {
protected:
    SimulatedAdvertServiceTest() {
        ads.onCall = [this](const std::string& call) { calls.push_back(call); };
        RewardedVideo& v = ads.primary().rewardedVideo();
        note(v.loaded, "loaded");
        note(v.opening, "opening");
        note(v.started, "started");
        note(v.closed, "closed");
        note(v.leftApplication, "left");
        subs.push_back(v.failedToLoad.subscribe(
            [this](const std::string& m) { events.push_back("failedToLoad " + m); }));
        subs.push_back(v.rewarded.subscribe([this](const AdReward& r) {
            events.push_back("rewarded " + std::to_string(static_cast<int>(r.amount)) + " " +
                             r.type);
        }));
    }
    void note(Event<>& e, std::string what) {
        subs.push_back(e.subscribe([this, what] { events.push_back(what); }));
    }
    // Time passes for the service, then the main loop takes what it said.
    std::vector<std::string> after(double seconds) {
        ads.advance(seconds);
        ads.deliverReports();
        // Empties events as it returns them, so each call gives only what came since the one
        // before.
        return std::exchange(events, {});
    }
    // Requires "loaded" to be the only event of the 1.5 seconds, so an event left over from an
    // earlier case would fail here.
    void loadPrimary() {
        ads.primary().initialise("sim-pub-1~2");
        ads.primary().rewardedVideo().load(AdRequest::Builder().build(), "sim-pub-1/3");
        ASSERT_EQ(after(1.5), std::vector<std::string>{"loaded"});
    }
    std::function<void(ShowResult)> recordResult() {
        return [this](ShowResult r) { results.push_back(r); };
    }

    // Read by the network check given to ads, so it is declared first and has its value before ads
    // is constructed.
    bool online = true;
    SimulatedAdvertService ads{{.clock = ServiceTimeline::Clock::Stepped},
                               [this] { return online; }};
    // Keeps the handlers subscribed for the length of the test, since a Subscription that is
    // destroyed ends its handler. Being declared after ads, these go before it does.
    std::vector<Subscription> subs;
    std::vector<std::string> events;
    std::vector<std::string> calls;
    std::vector<ShowResult> results;
};

TEST_F(SimulatedAdvertServiceTest, APrimaryLoadAnswersALoadsTimeLater) {
    struct Case {
        const char* name;
        std::optional<std::string> failure; // the scripted outcome
        bool initialise;
        std::string unit;
        bool online;
        std::string expected;
    };
    const Case cases[] = {
        {"succeeds", std::nullopt, true, "sim-pub-1/3", true, "loaded"},
        {"scripted failure", "No fill", true, "sim-pub-1/3", true, "failedToLoad No fill"},
        {"no network", std::nullopt, true, "sim-pub-1/3", false, "failedToLoad Network error"},
        {"no unit", std::nullopt, true, "", true, "failedToLoad No ad unit identifier"},
        {"never initialised", std::nullopt, false, "sim-pub-1/3", true,
         "failedToLoad Not initialised"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a service of its own, because the network check is fixed at construction
        // and the case decides its answer.
        SimulatedAdvertService s({.clock = ServiceTimeline::Clock::Stepped},
                                 [&c] { return c.online; });
        std::vector<std::string> got;
        Subscription a =
            s.primary().rewardedVideo().loaded.subscribe([&] { got.push_back("loaded"); });
        Subscription b = s.primary().rewardedVideo().failedToLoad.subscribe(
            [&](const std::string& m) { got.push_back("failedToLoad " + m); });
        s.setPrimaryLoadFailure(c.failure);
        if (c.initialise)
            s.primary().initialise("sim-pub-1~2");
        s.primary().rewardedVideo().load(AdRequest::Builder().build(), c.unit);
        // 1.49 and then 0.01 bracket the 1.5 seconds of a load. A load that fails for want of a
        // network, a unit or an initialisation keeps the same delay as one that succeeds.
        s.advance(1.49);
        s.deliverReports();
        EXPECT_TRUE(got.empty()) << "answered before a load's time";
        s.advance(0.01);
        s.deliverReports();
        EXPECT_EQ(got, std::vector<std::string>{c.expected});
        EXPECT_EQ(s.primary().rewardedVideo().isLoaded(), c.expected == "loaded");
    }
}

TEST_F(SimulatedAdvertServiceTest, APrimaryVideoReportsItsWayToItsEndAndCoversTheScreenUntilThen) {
    struct Case {
        VideoEnd end;
        // Seconds from show() to the end. Zero marks the video that fails at once, for which the
        // timed checks in the loop are skipped.
        double endsAfter;
        std::vector<std::string> atStart, atEnd;
    };
    // The reward comes before the close, and FinishedTwice repeats the reward but not the close. A
    // failed video opens and closes without "started", all in the first delivery.
    const Case cases[] = {
        {VideoEnd::Finished, 5.0, {"opening", "started"}, {"rewarded 1 reward", "closed"}},
        {VideoEnd::FinishedTwice,
         5.0,
         {"opening", "started"},
         {"rewarded 1 reward", "rewarded 1 reward", "closed"}},
        {VideoEnd::Skipped, 2.5, {"opening", "started"}, {"closed"}},
        {VideoEnd::ClosedBeforeReward, 2.5, {"opening", "started"}, {"closed"}},
        {VideoEnd::Failed, 0.0, {"opening", "closed"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.end));
        loadPrimary();
        RewardedVideo& video = ads.primary().rewardedVideo();
        ads.setNextVideoEnd(c.end);
        video.show();
        EXPECT_FALSE(video.isLoaded()) << "a shown video is used up";
        // The screen counts as covered from show() itself, before time passes or a report is
        // delivered, even for the video that is about to fail.
        EXPECT_TRUE(ads.coversScreen());
        EXPECT_EQ(after(0.0), c.atStart);
        if (c.endsAfter > 0) {
            EXPECT_TRUE(ads.coversScreen());
            // For a full video this is 4.99 seconds of silence; the next 0.01 then brings the
            // reward and the close in one delivery.
            EXPECT_TRUE(after(c.endsAfter - 0.01).empty());
            EXPECT_EQ(after(0.01), c.atEnd);
        }
        EXPECT_FALSE(ads.coversScreen());
    }
    ads.primary().rewardedVideo().show();
    EXPECT_FALSE(ads.coversScreen()) << "nothing loaded, nothing shown";
}

TEST_F(SimulatedAdvertServiceTest, TheFallbackIsReadyALoadsTimeAfterItsStartWhenItMayBe) {
    struct Case {
        const char* name;
        bool supported, ready, online;
        std::string gameId;
        bool expected;
    };
    const Case cases[] = {
        {"ready", true, true, true, "3581047", true},
        {"unsupported", false, true, true, "3581047", false},
        {"told to have none", true, false, true, "3581047", false},
        {"no network", true, true, false, "3581047", false},
        {"no game identifier", true, true, true, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedAdvertService s({.clock = ServiceTimeline::Clock::Stepped},
                                 [&c] { return c.online; });
        s.setFallbackSupported(c.supported);
        s.setFallbackReady(c.ready);
        s.fallback().initialise(c.gameId, true);
        // Being initialised is not enough: even the case that ends up ready has to wait out the
        // load's time first.
        EXPECT_FALSE(s.fallback().isReady());
        s.advance(1.5);
        s.deliverReports();
        EXPECT_EQ(s.fallback().isReady(), c.expected);
        // Placement content can be had exactly when the fallback is ready, so a caller may test
        // either.
        EXPECT_EQ(s.fallback().placementContent("rewardedVideo").has_value(), c.expected);
    }
}

TEST_F(SimulatedAdvertServiceTest, AFallbackVideoEndsWithItsResultAndTheNextOneComesLater) {
    struct Case {
        VideoEnd end;
        double endsAfter;
        std::vector<ShowResult> expected;
    };
    // A video closed before its reward gives the same result as a skipped one, so the callback
    // alone cannot tell the two apart.
    const Case cases[] = {
        {VideoEnd::Finished, 5.0, {ShowResult::Finished}},
        {VideoEnd::FinishedTwice, 5.0, {ShowResult::Finished, ShowResult::Finished}},
        {VideoEnd::Skipped, 2.5, {ShowResult::Skipped}},
        {VideoEnd::ClosedBeforeReward, 2.5, {ShowResult::Skipped}},
        {VideoEnd::Failed, 0.0, {ShowResult::Failed}},
    };
    // Initialised once for all the cases. After each video the next becomes ready by itself a
    // load's time later, which the after(1.5) at the foot of the loop waits for.
    ads.fallback().initialise("3581047", true);
    after(1.5);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.end));
        ASSERT_TRUE(ads.fallback().isReady());
        ads.setNextVideoEnd(c.end);
        // Dereferencing the content relies on the isReady() assertion above, as the optional is
        // empty while the fallback is not ready.
        ads.fallback().show(*ads.fallback().placementContent("rewardedVideo"), recordResult());
        EXPECT_FALSE(ads.fallback().isReady());
        EXPECT_TRUE(ads.coversScreen());
        // Stops 0.01 seconds short of the end, at 2.49 for a skipped video, where no result may
        // have come yet. A failed one gives its result in this step of 0.0.
        after(c.endsAfter > 0 ? c.endsAfter - 0.01 : 0.0);
        EXPECT_EQ(results.empty(), c.endsAfter > 0);
        after(c.endsAfter > 0 ? 0.01 : 0.0);
        EXPECT_EQ(std::exchange(results, {}), c.expected);
        EXPECT_FALSE(ads.coversScreen());
        after(1.5);
    }
    EXPECT_EQ(calls.front(), "fallback initialise gameId=\"3581047\" testMode=true");
    EXPECT_EQ(calls.back(), "fallback show placement=\"rewardedVideo\"");
}

TEST_F(SimulatedAdvertServiceTest, ThePlayersCloseEndsAVideoEarlyAndItsOwnEndNeverComes) {
    loadPrimary();
    ads.primary().rewardedVideo().show();
    after(1.0);
    ASSERT_TRUE(ads.videoOnScreen().has_value());
    // One of the video's 5 seconds has passed.
    EXPECT_DOUBLE_EQ(ads.videoOnScreen()->secondsLeft, 4.0);
    ads.closeVideo();
    EXPECT_EQ(after(0.0), std::vector<std::string>{"closed"});
    // The video had 4 seconds left when it was closed, so ten more run well past its own end; a
    // late reward or a second "closed" would show up here.
    EXPECT_TRUE(after(10.0).empty());

    ads.fallback().initialise("3581047", false);
    after(1.5);
    ads.fallback().show(*ads.fallback().placementContent("rewardedVideo"), recordResult());
    // Closed before any time has passed. The ten seconds that follow cover the full 5, so a
    // Finished result from the video's own end would add a second entry to results.
    ads.closeVideo();
    after(10.0);
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Skipped});
    EXPECT_FALSE(ads.coversScreen());
}

} // namespace
} // namespace bullride
