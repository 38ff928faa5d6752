/*
 * Checks when the banner about unsaved progress appears and how long it stays. The store is told
 * that saving fails before a scene loads, then time passes and bannerShown looks for the active
 * object. Whether the player has been told is remembered across scenes, so several tests load a
 * second one.
 */
#include "support/EngineFixture.h"

#include "menus/UnsavedProgressNotice.h"
#include "platform/GameObject.h"
#include "platform/UIButton.h"
#include "scenes/UnsavedProgressBanner.h"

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

} // namespace
} // namespace bullride::testing
