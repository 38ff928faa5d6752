/*
 * Drives the rewarded-video component against simulated advert sources, a primary and a fallback,
 * and judges it by the calls they receive, the log, the saved values and the energy bars. A
 * typical test loads a scene, lets time pass with play() so that a video can load, asks for one,
 * and plays on until it has ended. The call list keeps growing through a test, so the tests clear
 * it just before the part they want to count.
 */
#include "support/AdvertFixture.h"

#include "base/Log.h"

#include <gtest/gtest.h>

namespace bullride {
namespace {

using testing::AdvertFixture;

class AdsCallerManagerTest : public AdvertFixture {
protected:
    // Looks through every object of the engine rather than asking for the instance, so a copy that
    // failed to remove itself would be counted too.
    int components() const {
        int n = 0;
        for (GameObject* o : engine->objects())
            n += o->get<AdsCallerManager>() != nullptr;
        return n;
    }
    // A scene with nothing but an advert component with the game's settings.
    void registerBare(int index, bool testAd) {
        engine->registerScene(index, [testAd](Engine& e) {
            buildAdvertComponent(e);
            AdsCallerManager::Instance(e)->test_Ad = testAd;
        });
    }
};

// In test mode the app and unit identifiers differ from those the scene sets, while the fallback
// identifier is the scene's own in both modes and only its testMode flag changes. Desktop ends up
// with none of the three and never calls the fallback.
TEST_F(AdsCallerManagerTest, WakingChoosesThePlatformsIdentifiersAndStartsTheFallback) {
    struct Case {
        PlatformKind platform;
        bool testAd;
        std::string appId, unit, fallbackId, fallbackCall;
    };
    const Case cases[] = {
        {PlatformKind::Android, true, "sim-pub-0000000000000000~1000000001",
         "sim-pub-0000000000000000/2000000001", "3581047",
         "fallback initialise gameId=\"3581047\" testMode=true"},
        {PlatformKind::Android, false, "sim-pub-7316048251930472~4102937561",
         "sim-pub-7316048251930472/8830164527", "3581047",
         "fallback initialise gameId=\"3581047\" testMode=false"},
        {PlatformKind::Ios, true, "sim-pub-0000000000000000~1000000002",
         "sim-pub-0000000000000000/2000000002", "3581048",
         "fallback initialise gameId=\"3581048\" testMode=true"},
        {PlatformKind::Ios, false, "sim-pub-7316048251930472~5520384916",
         "sim-pub-7316048251930472/6649205813", "3581048",
         "fallback initialise gameId=\"3581048\" testMode=false"},
        {PlatformKind::Desktop, true, "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(platformName(c.platform)) + (c.testAd ? " test" : ""));
        // The setting is read at wake-up, so the scene sets it before its objects wake.
        engine = std::make_unique<Engine>(services.services());
        // The case is captured by reference, so the scene has to be loaded while this iteration's
        // case is still alive, as it is below.
        engine->registerScene(30, [&c](Engine& e) {
            auto* a = e.create("AdsCallerManager").add<AdsCallerManager>();
            a->test_Ad = c.testAd;
            a->Android_AppId = "sim-pub-7316048251930472~4102937561";
            a->Android_RewardedAdID = "sim-pub-7316048251930472/8830164527";
            a->Android_FallbackAdId = "3581047";
            a->ios_AppId = "sim-pub-7316048251930472~5520384916";
            a->ios_RewardedAdID = "sim-pub-7316048251930472/6649205813";
            a->ios_FallbackAdId = "3581048";
        });
        // Set before the load, because the component picks its identifiers by platform as it
        // wakes.
        app.setPlatform(c.platform);
        calls.clear();
        // Starts away from 0, so the 0 expected after the load must have been written by the
        // wake-up.
        store.setInt(keys::RewardWacthed, 7);
        ASSERT_TRUE(engine->loadSceneImmediately(30));
        AdsCallerManager& a = caller();
        EXPECT_EQ(a.AppId, c.appId);
        EXPECT_EQ(a.RewardedAdID, c.unit);
        EXPECT_EQ(a.FallbackAdId, c.fallbackId);
        EXPECT_EQ(store.getInt(keys::RewardWacthed, -1), 0);
        // Two calls at least, or the index size() - 2 below would wrap round.
        ASSERT_GE(calls.size(), 2u);
        if (c.fallbackCall.empty())
            EXPECT_EQ(countCalls("fallback"), 0);
        else
            EXPECT_EQ(calls[0], c.fallbackCall);
        // The primary is initialised directly before its load, so these are the last two calls,
        // after the fallback's where there is one.
        EXPECT_EQ(calls[calls.size() - 2], "primary initialise appId=\"" + c.appId + "\"");
        // Every load asks with the same settings, in the order they were added.
        EXPECT_EQ(calls.back(), "primary load unit=\"" + c.unit +
                                    "\" devices=[SIMULATOR,0123456789ABCDEF0123456789ABCDEF] "
                                    "keywords=[game] gender=1 birthday=1985-01-01 "
                                    "childDirected=false extras=[color_bg=9B30FF]");
    }
}

TEST_F(AdsCallerManagerTest, TheFirstLivesForTheRunAndLaterCopiesSetUpTheFallbackAndLeave) {
    loadWithVideo(kMenuScene);
    AdsCallerManager* first = &caller();
    first->getFreeEnergy = true;
    store.setInt(keys::RewardWacthed, 1);
    // Drops the first component's own start-up calls, so the totals after the loop belong to the
    // three later scenes alone.
    calls.clear();
    for (int scene : {1, kMenuScene, 4}) {
        SCOPED_TRACE(scene);
        load(scene);
        // A destroyed object goes at the end of a frame, so the copy is still there until some
        // time has run.
        play(0.1);
        EXPECT_EQ(components(), 1) << "the copy removed itself";
        EXPECT_EQ(&caller(), first);
        EXPECT_TRUE(first->getFreeEnergy) << "flags survive";
        EXPECT_TRUE(ads.primary().rewardedVideo().isLoaded()) << "and so does the loaded video";
        EXPECT_EQ(store.getInt(keys::RewardWacthed, -1), 0) << "every copy writes 0 as it wakes";
        // Back to 1, so that the next copy's 0 has to be a fresh write.
        store.setInt(keys::RewardWacthed, 1);
    }
    EXPECT_EQ(countCalls("fallback initialise"), 3) << "once by each copy";
    EXPECT_EQ(countCalls("primary"), 0) << "only the live one started, once";
}

// The network is back before the video is asked for, so what stops the request is the state the
// component was left in by its offline start, not the connection at that moment.
TEST_F(AdsCallerManagerTest, ARunStartedOfflineHasNoVideosEvenWhenTheNetworkComesBack) {
    app.setNetworkReachable(false);
    load(kMenuScene);
    play(2.0);
    app.setNetworkReachable(true);
    caller().RewardedAdShowMultiple();
    play(6.0);
    EXPECT_EQ(countCalls("primary"), 0);
    EXPECT_EQ(countCalls("fallback show"), 0);
    EXPECT_FALSE(log.contains("Internet Available"));
    // Null shows that the primary's set-up was never reached, which a failed load would not.
    EXPECT_EQ(caller().rewardBasedVideo, nullptr);
}

TEST_F(AdsCallerManagerTest, EveryEventOfThePrimaryVideoIsLoggedAsItArrives) {
    // The first load is refused and the second, asked for below, succeeds, so a single run passes
    // through both load events.
    ads.setPrimaryLoadFailure("No fill");
    load(kMenuScene);
    play(1.6);
    EXPECT_TRUE(log.contains(
        LogLevel::Info, "HandleRewardBasedVideoFailedToLoad event received with message: No fill"));
    ads.setPrimaryLoadFailure(std::nullopt);
    caller().RequestRewardBasedVideo();
    play(1.6);
    caller().RewardedAdShowMultiple();
    play(6.0);
    // Raised by hand: playing a video through brings the other events but not this one.
    ads.primary().rewardedVideo().leftApplication.raise();
    std::vector<std::string> lines;
    // rfind with position 0 matches only at the start of the line. The exact comparison below then
    // checks the order of the events and that none came twice.
    for (const auto& l : log.lines())
        if (l.text.rfind("Handle", 0) == 0 || l.text == "Internet Available")
            lines.push_back(l.text);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Internet Available",
                         "HandleRewardBasedVideoFailedToLoad event received with message: No fill",
                         "HandleRewardBasedVideoLoaded event received",
                         "HandleRewardBasedVideoOpened event received",
                         "HandleRewardBasedVideoStarted event received",
                         "HandleRewardBasedVideoRewarded event received for 1 reward",
                         "HandleRewardBasedVideoClosed event received",
                         "HandleRewardBasedVideoLeftApplication event received",
                     }));
}

// Four requests go to the primary, the fallback, the fallback and the primary again. Once its
// video has been used the primary stays out of it, until the failed third request loads it another
// one.
TEST_F(AdsCallerManagerTest, ThePrimaryServesTheFirstRequestAndAgainOnlyAfterAFallbackFailure) {
    loadWithVideo(kMenuScene);
    // Gives back the first call the request caused, copied before play() can add more. The list is
    // not cleared afterwards, so the checks below can still read what followed the last request.
    const auto request = [this] {
        calls.clear();
        caller().RewardedAdShowMultiple();
        const std::string shown = calls.empty() ? "nothing" : calls.front();
        play(6.0);
        return shown;
    };
    EXPECT_EQ(request(), "primary show");
    EXPECT_EQ(request(), "fallback show placement=\"rewardedVideo\"");
    play(1.6); // the fallback's next video
    ads.setNextVideoEnd(VideoEnd::Failed);
    EXPECT_EQ(request(), "fallback show placement=\"rewardedVideo\"");
    // The failure set the fallback up again, out of test mode, and loaded a primary video.
    EXPECT_EQ(calls.at(1), "fallback initialise gameId=\"3581047\" testMode=false");
    EXPECT_EQ(countCalls("primary load"), 1);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Video failed to show"));
    EXPECT_EQ(store.getInt(keys::RewardWacthed, -1), 2);
    // The primary video loaded after the failure had the rest of the previous request's six
    // seconds to arrive.
    EXPECT_EQ(request(), "primary show");
}

TEST_F(AdsCallerManagerTest, OneVideoPaysOnceHoweverOftenItsEndIsReported) {
    struct Case {
        const char* name;
        bool primary;
    };
    for (const Case c : {Case{"primary", true}, Case{"fallback", false}}) {
        SCOPED_TRACE(c.name);
        // Refusing the primary's load leaves the fallback to serve the request; nullopt lifts the
        // refusal.
        ads.setPrimaryLoadFailure(c.primary ? std::nullopt : std::optional<std::string>("No fill"));
        loadWithVideo(kMenuScene);
        store.setInt(keys::EnergyBars, 3);
        caller().getFreeEnergy = true;
        // The end is reported twice, and 3 bars must become 4, not 5.
        ads.setNextVideoEnd(VideoEnd::FinishedTwice);
        caller().RewardedAdShowMultiple();
        // A second request for the same offer while its video is up shows nothing more.
        caller().RewardedAdShowMultiple();
        play(6.0);
        EXPECT_EQ(energy(), 4);
        EXPECT_EQ(countCalls(c.primary ? "primary show" : "fallback show"), 1);
        EXPECT_EQ(countCalls(c.primary ? "fallback show" : "primary show"), 0);
        // Proves that the second report did arrive and was turned away; the bar count alone would
        // also fit a report that never came.
        EXPECT_TRUE(log.contains("Reward_Player: this video has been paid already"));
        // Both records are emptied, so the fallback's case cannot pass or fail on entries left by
        // the primary's.
        calls.clear();
        log.clear();
    }
}

TEST_F(AdsCallerManagerTest, AVideoThatEndsAfterItsComponentWentReachesNobody) {
    ads.setPrimaryLoadFailure("No fill");
    loadWithVideo(kMenuScene);
    store.setInt(keys::EnergyBars, 3);
    caller().getFreeEnergy = true;
    caller().RewardedAdShowMultiple();
    // The video has to be up before its component goes, or the unpaid bar below would prove
    // nothing.
    ASSERT_TRUE(ads.coversScreen());
    caller().object().destroy();
    play(6.0); // the destroyed component goes at the end of the first frame; the video ends later
    EXPECT_EQ(AdsCallerManager::Instance(*engine), nullptr);
    EXPECT_FALSE(ads.coversScreen());
    EXPECT_EQ(energy(), 3);
    // Three bars would also fit a live component that took the video as skipped; the missing line
    // rules that out.
    EXPECT_FALSE(log.contains("The player skipped the video - DO NOT REWARD!"));
}

// The flags stay as the last offer set them: a video asked for by the component's own button
// pays what that offer paid.
TEST_F(AdsCallerManagerTest, ItsOwnButtonAsksForAVideoThatPaysWhatTheLastOfferChose) {
    // The run's first component carries a button of its own.
    engine->registerScene(31, [](Engine& e) {
        GameObject& o = e.create("AdsCallerManager");
        // Put on before the advert component, so the button is already there when that component
        // looks for one on its object.
        o.add<UIButton>();
        o.add<AdsCallerManager>();
    });
    ASSERT_TRUE(engine->loadSceneImmediately(31));
    play(1.6);
    ASSERT_NE(caller().adButton, nullptr);
    // The component from scene 31 lives on into scene 1, bringing its button along, while scene 1
    // supplies the UIManager that makes the offer.
    ASSERT_TRUE(engine->loadSceneImmediately(1));
    store.setInt(keys::EnergyBars, 2);
    ui().GetFreeEnergy();
    play(6.0);
    ASSERT_EQ(energy(), 3);
    play(1.6);
    // No offer is chosen here, yet the click pays a bar because the flag from GetFreeEnergy is
    // still set: 2 bars became 3 with the primary's video, and now 3 become 4 with the fallback's.
    caller().adButton->click();
    play(6.0);
    EXPECT_EQ(energy(), 4);
    EXPECT_EQ(countCalls("primary show"), 1);
    EXPECT_EQ(countCalls("fallback show"), 1);
}

} // namespace
} // namespace bullride
