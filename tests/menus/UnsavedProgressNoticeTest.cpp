#include "support/EngineFixture.h"

#include "engine/GameObject.h"
#include "menus/UnsavedProgressNotice.h"
#include "scenes/UnsavedProgressBanner.h"
#include "services/KeyValueStore.h"
#include "widgets/UIButton.h"
#include "widgets/UIText.h"

#include <gtest/gtest.h>

namespace bullride::testing {
namespace {

// Two scenes that hold nothing but the banner, as every game scene does.
class UnsavedProgressNoticeTest : public EngineFixture {
protected:
    void SetUp() override {
        for (int index : {0, 1})
            engine->registerScene(index, [](Engine& e) { buildUnsavedProgressBanner(e); });
    }
    void load(int index) { ASSERT_TRUE(engine->loadSceneImmediately(index)); }
    // A banner that does not exist and one that is inactive both count as not shown.
    bool bannerShown() const {
        GameObject* b = engine->findByName("UnsavedProgressBanner", false);
        return b && b->activeInHierarchy();
    }
};

TEST_F(UnsavedProgressNoticeTest, ASaveThatWorksShowsNothing) {
    load(0);
    frames(2);
    EXPECT_FALSE(bannerShown());
}

TEST_F(UnsavedProgressNoticeTest, ShownForSixSecondsOfRealTimeEvenInAPause) {
    store.setSavesProgress(false);
    load(0);
    frames(1);
    EXPECT_TRUE(bannerShown());
    engine->setTimeScale(0.0f); // a paused ride
    // With the time scale at 0, scaled time stands still, so only a real-time clock can reach the
    // limit: 5.9 s is still below six, 6.1 s is past it.
    seconds(5.9);
    EXPECT_TRUE(bannerShown());
    seconds(0.2);
    EXPECT_FALSE(bannerShown());
}

// Told once a run: a scene left before the banner could be read shows it again in the next.
TEST_F(UnsavedProgressNoticeTest, ToldOnceARunOnceItStayedLongEnoughToRead) {
    struct Case {
        const char* name;
        double firstSceneSeconds;
        bool shownInTheNext;
    };
    for (const Case& c : {Case{"left at once (a first start jumping to the tutorial)", 0.05, true},
                          Case{"left after it was read", 2.5, false}}) {
        SCOPED_TRACE(c.name);
        // Starts a new run for each case, so the first cannot count as told in the second. The new
        // engine has no scenes yet, which is why SetUp is called by hand.
        rebuildEngine(nullptr);
        SetUp();
        store.setSavesProgress(false);
        load(0);
        seconds(c.firstSceneSeconds);
        EXPECT_TRUE(bannerShown());
        load(1);
        frames(1);
        EXPECT_EQ(bannerShown(), c.shownInTheNext);
    }
}

TEST_F(UnsavedProgressNoticeTest, ATapHidesItForTheRestOfTheRun) {
    store.setSavesProgress(false);
    load(0);
    frames(1);
    GameObject* banner = engine->findByName("UnsavedProgressBanner");
    ASSERT_NE(banner, nullptr);
    // One frame is too short to count as read, yet a tap settles it at once, and scene 1 stays
    // without the banner.
    banner->get<UIButton>()->click();
    frames(1);
    EXPECT_FALSE(bannerShown());
    load(1);
    frames(1);
    EXPECT_FALSE(bannerShown());
}

// Commits that fail for the machine's reason (a full disk): told after three seconds of
// failures, kept up for as long as they fail, and gone once a write goes through.
TEST_F(UnsavedProgressNoticeTest, FailingCommitsShowItAfterThreeSecondsUntilAWriteWorks) {
    load(0);
    frames(1);
    store.setSaveHealth(SaveHealth::Retrying);
    seconds(2.9);
    EXPECT_FALSE(bannerShown());
    seconds(0.2);
    ASSERT_TRUE(bannerShown());
    EXPECT_EQ(engine->findByName("UnsavedProgressTitle")->get<UIText>()->text,
              "Progress is not being saved");
    seconds(10); // no six-second limit while it holds
    EXPECT_TRUE(bannerShown());
    load(1); // a new scene, and the writes still fail
    frames(1);
    EXPECT_TRUE(bannerShown());
    store.setSaveHealth(SaveHealth::Saving);
    frames(1);
    EXPECT_FALSE(bannerShown());
    // Failing again counts from the start.
    store.setSaveHealth(SaveHealth::Retrying);
    seconds(2.9);
    EXPECT_FALSE(bannerShown());
    seconds(0.2);
    EXPECT_TRUE(bannerShown());
}

TEST_F(UnsavedProgressNoticeTest, ATapOnTheFailingBannerHidesItAWhile) {
    load(0);
    store.setSaveHealth(SaveHealth::Retrying);
    seconds(3.1);
    ASSERT_TRUE(bannerShown());
    engine->findByName("UnsavedProgressBanner")->get<UIButton>()->click();
    frames(1);
    EXPECT_FALSE(bannerShown());
    seconds(29.5);
    EXPECT_FALSE(bannerShown());
    seconds(0.6);
    EXPECT_TRUE(bannerShown());
}

TEST_F(UnsavedProgressNoticeTest, AnotherCopyHoldingTheSaveIsSaid) {
    store.setSaveHealth(SaveHealth::HeldElsewhere);
    load(0);
    frames(1);
    ASSERT_TRUE(bannerShown());
    EXPECT_EQ(engine->findByName("UnsavedProgressText")->get<UIText>()->text,
              "The game is open twice: what you earn here is lost.");
}

} // namespace
} // namespace bullride::testing
