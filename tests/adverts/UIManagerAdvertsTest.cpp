#include "support/AdvertFixture.h"

#include "base/Log.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>

namespace bullride {
namespace {

using testing::AdvertFixture;

// Each offer end to end: the button, the request, the service's answer from its thread through
// the queue, and what the offer pays, for a video from either source ending every way it can.
class OfferOutcomeTest : public AdvertFixture,
                         public ::testing::WithParamInterface<std::tuple<bool, VideoEnd>> {
protected:
    bool primary() const { return std::get<0>(GetParam()); }
    VideoEnd end() const { return std::get<1>(GetParam()); }
    // FinishedTwice is not among the endings the suite runs; it would count as unwatched here.
    bool watched() const { return end() == VideoEnd::Finished; }
    // The scene, with its video source ready: the primary's video loaded, or none loaded and
    // the fallback's ready.
    void open(int scene) {
        // Set before the scene loads, so that the primary source has no video by the time an offer
        // asks for one.
        if (!primary())
            ads.setPrimaryLoadFailure("No fill");
        loadWithVideo(scene);
        ads.setNextVideoEnd(end());
    }
    void videoPlaysOut() {
        // A failed ASSERT leaves only this helper, not the test that called it, so the test's own
        // checks still run afterwards.
        ASSERT_TRUE(ads.coversScreen()) << "a video was shown";
        play(6.0);
        ASSERT_FALSE(ads.coversScreen());
    }
    // "RewardWacthed": 1 after a watched video; 2 after a fallback one that was not; a primary
    // one closed early leaves the 0 every advert component writes as it wakes.
    int rewardWatched() const { return watched() ? 1 : primary() ? 0 : 2; }
};

TEST_P(OfferOutcomeTest, FreeEnergyBar) {
    open(kMenuScene);
    // With no bar in stock the start of level 1 is refused, and that refusal is what puts the
    // offer up.
    store.setInt(keys::EnergyBars, 0);
    ui().PlayGame(1);
    ASSERT_TRUE(screenShown("WatchVideoToGetFreeEnergy")) << "the refused start offers a bar";
    ui().GetFreeEnergy();
    videoPlaysOut();
    EXPECT_EQ(energy(), watched() ? 1 : 0);
    EXPECT_EQ(screenShown("EnvSelection"), watched());
    EXPECT_EQ(screenShown("WatchVideoToGetFreeEnergy"), !watched()) << "the offer stays up";
    if (watched()) {
        EXPECT_EQ(named("EnergyText")->get<UIText>()->text, "1/9") << "the count shown anew";
    }
    // The default of -1 is none of the expected values 0, 1 and 2, so a key that was never written
    // fails the check.
    EXPECT_EQ(store.getInt(keys::RewardWacthed, -1), rewardWatched());
}

TEST_P(OfferOutcomeTest, VideoPaidRetry) {
    open(1);
    store.setInt(keys::EnergyBars, 5);
    ui().Show_Only_Menu("GameOverMenu");
    // The retry loads the same level again, so the scene index stays 1 either way; only the load
    // count tells a reload from none.
    const long loads = engine->sceneLoadCount();
    click("VideoRetryButton");
    videoPlaysOut();
    play(0.1);
    EXPECT_EQ(engine->sceneLoadCount(), loads + (watched() ? 1 : 0));
    EXPECT_EQ(engine->activeSceneIndex(), 1);
    EXPECT_EQ(energy(), 5) << "the retry costs no bar";
    // A watched video uses the retry up: the flag turns true and the button goes dead. An
    // unwatched one leaves both as they were, so the player can try again.
    EXPECT_EQ(UIManager::gotEnergyOnce, watched());
    EXPECT_EQ(named("VideoRetryButton")->get<UIButton>()->interactable, !watched());
    if (!watched()) {
        EXPECT_TRUE(screenShown("GameOverMenu")) << "the failure screen is still there to use";
    }
}

TEST_P(OfferOutcomeTest, WatchVideoCashOffer) {
    open(kMenuScene);
    store.setInt(keys::Cash, 100);
    store.setInt(keys::Score, 20);
    ui().Show_WatchVideo_Screen();
    click("WatchVideoButton");
    videoPlaysOut();
    EXPECT_EQ(cash(), watched() ? 200 : 100);
    EXPECT_EQ(store.getInt(keys::Score, 0), 20) << "this offer pays cash only";
    EXPECT_EQ(screenShown("WatchVideoOffer"), !watched());
    // The test never sets the bars, so 9 is the stock the scene came with, unchanged by the video.
    EXPECT_EQ(energy(), 9) << "a cash video pays no bar";
}

TEST_P(OfferOutcomeTest, GetCashOfferAsksFirst) {
    open(kMenuScene);
    store.setInt(keys::Cash, 100);
    store.setInt(keys::Score, 20);
    ui().GetCash_Btn();
    click("GetCashButton");
    EXPECT_TRUE(named("VideoConfirmation")->activeSelf());
    EXPECT_FALSE(clickable("GetCashButton")) << "hidden while the confirmation asks";
    EXPECT_EQ(named("VideoConfirmationText")->get<UIText>()->text,
              "Watch a short video to the end\nto get 50 cash?");
    // Shows are counted for both sources, so the check holds whichever one is ready; the request
    // may go out only after the Yes click below.
    EXPECT_EQ(countCalls("primary show") + countCalls("fallback show"), 0) << "nothing yet";
    click("VideoConfirmYes");
    videoPlaysOut();
    EXPECT_EQ(cash(), watched() ? 150 : 100);
    // Unlike the cash-only offer, this one adds its 50 to the score as well: cash goes from 100 to
    // 150 and score from 20 to 70.
    EXPECT_EQ(store.getInt(keys::Score, 0), watched() ? 70 : 20);
    EXPECT_EQ(screenShown("GetCashOffer"), !watched());
    // Paid or not, nothing is left asking: the player can ask again or close the offer.
    EXPECT_FALSE(named("VideoConfirmation")->activeSelf());
    if (!watched()) {
        EXPECT_TRUE(clickable("GetCashButton"));
        EXPECT_TRUE(clickable("GetCashClose"));
    }
}

std::string outcomeName(const ::testing::TestParamInfo<std::tuple<bool, VideoEnd>>& info) {
    // Indexed by the value of VideoEnd, so the order must follow that enum. FinishedTwice holds
    // its place even though the suite doesn't run it; without it the later names would shift by
    // one.
    const char* ends[] = {"Finished", "FinishedTwice", "Skipped", "ClosedBeforeReward", "Failed"};
    return std::string(std::get<0>(info.param) ? "Primary" : "Fallback") +
           ends[static_cast<int>(std::get<1>(info.param))];
}

// Two sources by four endings give eight runs of each test above, with names such as
// PrimaryFinished or FallbackSkipped.
INSTANTIATE_TEST_SUITE_P(EverySourceAndEnd, OfferOutcomeTest,
                         ::testing::Combine(::testing::Bool(),
                                            ::testing::Values(VideoEnd::Finished, VideoEnd::Skipped,
                                                              VideoEnd::ClosedBeforeReward,
                                                              VideoEnd::Failed)),
                         outcomeName);

class UIManagerAdvertsTest : public AdvertFixture {};

TEST_F(UIManagerAdvertsTest, AFullStockStaysFullAndDecliningGoesOnWithoutAVideo) {
    loadWithVideo(kMenuScene);
    // 9 is the most the stock holds, as in the "1/9" label, so the watched video adds nothing but
    // still moves the player on to EnvSelection.
    store.setInt(keys::EnergyBars, 9);
    ui().Show_WatchVideerGetEnergy();
    ui().GetFreeEnergy();
    play(6.0);
    EXPECT_EQ(energy(), 9);
    EXPECT_TRUE(screenShown("EnvSelection"));

    ui().Show_WatchVideerGetEnergy();
    // Forgets the calls of the first video, so the empty list below speaks for declining alone.
    calls.clear();
    ui().Hide_WatchVideerGetEnergy();
    EXPECT_TRUE(screenShown("EnvSelection"));
    EXPECT_TRUE(calls.empty());
}

// Each of the completion card's cash offers pays once a card: a paid one's button goes, an
// unpaid one's stays, and the other offer is still there to take.
TEST_F(UIManagerAdvertsTest, TheCompletionCardsCashOffersPayOnceACard) {
    loadWithVideo(1);
    ui().Level_Completed(false, 0);
    store.setInt(keys::Cash, 100);

    ads.setNextVideoEnd(VideoEnd::Skipped);
    click("BonusCashButton");
    click("WatchVideoButton");
    play(6.0);
    EXPECT_EQ(cash(), 100);
    EXPECT_TRUE(clickable("BonusCashButton")) << "an unpaid video uses nothing up";
    ui().Hide_WatchVideo_Screen();

    ads.setNextVideoEnd(VideoEnd::Finished);
    click("BonusCashButton");
    click("WatchVideoButton");
    play(6.0);
    EXPECT_EQ(cash(), 200);
    EXPECT_FALSE(clickable("BonusCashButton"));
    EXPECT_TRUE(clickable("GetCashOfferButton"));

    play(3.0); // the fallback service makes its next video ready
    ads.setNextVideoEnd(VideoEnd::Finished);
    click("GetCashOfferButton");
    click("GetCashButton");
    click("VideoConfirmYes");
    play(6.0);
    EXPECT_EQ(cash(), 150 + 100) << "the get-cash offer pays its 50";
    EXPECT_FALSE(clickable("GetCashOfferButton"));
}

TEST_F(UIManagerAdvertsTest, TheRetryIsUsedUpUntilTheMenuIsVisited) {
    loadWithVideo(1);
    ui().Show_Only_Menu("GameOverMenu");
    click("VideoRetryButton");
    play(6.2);
    ASSERT_TRUE(UIManager::gotEnergyOnce);
    ui().Show_Only_Menu("GameOverMenu");
    calls.clear();
    // Called directly because the button no longer takes clicks: the method itself must refuse a
    // second video.
    ui().GetEnergyOnce();
    play(6.0);
    EXPECT_TRUE(calls.empty()) << "no video for a used-up retry";
    load(2);
    EXPECT_FALSE(named("VideoRetryButton")->get<UIButton>()->interactable);
    // The used-up flag is static and outlives scene loads, so level 2 came up with a dead button.
    // Passing through the menu clears it, and the next load of level 2 has the button live again.
    load(kMenuScene);
    load(2);
    EXPECT_FALSE(UIManager::gotEnergyOnce);
    EXPECT_TRUE(named("VideoRetryButton")->get<UIButton>()->interactable);
}

// A video that ends after the player went elsewhere pays its offer on the scene that is
// current then, where the offer means something there: a bar counts everywhere, cash too, a
// retry only in a level scene.
struct SceneChange {
    const char* name;
    int from, to;
    // A member pointer lets each row of the table name the offer it makes, called on the UI of the
    // scene it starts from.
    void (UIManagerAdverts::*offer)();
    int energy;      // after: 5 before
    long extraLoads; // beyond the move itself
    bool gotEnergyOnce;
};

class VideoAfterSceneChangeTest : public AdvertFixture,
                                  public ::testing::WithParamInterface<SceneChange> {};

TEST_P(VideoAfterSceneChangeTest, PaysOnTheCurrentScene) {
    const SceneChange& c = GetParam();
    loadWithVideo(c.from);
    store.setInt(keys::EnergyBars, 5);
    (ui().*c.offer)();
    ASSERT_TRUE(ads.coversScreen());
    // Only a script or a late report can do this: no touch gets past the video.
    load(c.to);
    // Taken after the move, so the difference holds only loads that the payment causes. For
    // RetryThenAnotherLevel it is 1 with the index still 3: the current level restarts, not the
    // one where the video began.
    const long loads = engine->sceneLoadCount();
    play(6.2);
    EXPECT_EQ(engine->activeSceneIndex(), c.to);
    EXPECT_EQ(engine->sceneLoadCount(), loads + c.extraLoads);
    EXPECT_EQ(energy(), c.energy);
    EXPECT_EQ(UIManager::gotEnergyOnce, c.gotEnergyOnce);
    if (c.to != kMenuScene) {
        EXPECT_TRUE(screenShown("GameOnScreen")) << "a bar paid in a ride leaves the ride be";
    }
}

// A retry that comes due in the menu or the tutorial loads nothing and isn't marked as used. Bars
// stay at 5 for the retries and rise to 6 for the free bar.
const SceneChange kSceneChanges[] = {
    {"RetryThenHome", 2, kMenuScene, &UIManagerAdverts::GetEnergyOnce, 5, 0, false},
    {"RetryThenAnotherLevel", 2, 3, &UIManagerAdverts::GetEnergyOnce, 5, 1, true},
    {"RetryThenTutorial", 2, kTutorialScene, &UIManagerAdverts::GetEnergyOnce, 5, 0, false},
    {"FreeBarThenALevel", kMenuScene, 3, &UIManagerAdverts::GetFreeEnergy, 6, 0, false},
};

INSTANTIATE_TEST_SUITE_P(FromOneSceneToAnother, VideoAfterSceneChangeTest,
                         ::testing::ValuesIn(kSceneChanges),
                         [](const auto& info) { return std::string(info.param.name); });

// The second video must not be paid as the first offer again: the bars go from 2 to 3 and stay
// there, while cash goes from 0 to 100.
TEST_F(UIManagerAdvertsTest, ACashVideoAfterAFreeBarVideoPaysCashAndNoBar) {
    loadWithVideo(kMenuScene);
    store.setInt(keys::EnergyBars, 2);
    ui().GetFreeEnergy();
    play(6.0);
    ASSERT_EQ(energy(), 3);
    play(1.6); // the fallback's video is ready
    ui().Show_WatchVideo_Screen();
    click("WatchVideoButton");
    play(6.0);
    EXPECT_EQ(energy(), 3);
    EXPECT_EQ(cash(), 100);
}

TEST_F(UIManagerAdvertsTest, WithoutNetworkEveryOfferStaysUpAndNothingIsAsked) {
    // Cut off before the scene loads, so the adverts already wake up without a network.
    app.setNetworkReachable(false);
    load(kMenuScene);
    play(2.0);
    store.setInt(keys::EnergyBars, 0);
    ui().PlayGame(1);
    ui().GetFreeEnergy();
    ui().Show_WatchVideo_Screen();
    click("WatchVideoButton");
    play(6.0);
    // The size is tested first, so calls[0] is read only when it exists; rfind with position 0
    // makes this a test of the prefix.
    EXPECT_TRUE(calls.size() == 1 && calls[0].rfind("fallback initialise", 0) == 0)
        << "only the wake-up's set-up of the fallback source";
    EXPECT_EQ(energy(), 0);
    EXPECT_TRUE(screenShown("WatchVideoToGetFreeEnergy"));
    EXPECT_TRUE(screenShown("WatchVideoOffer"));
}

} // namespace
} // namespace bullride
