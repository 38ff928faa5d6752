/*
 * Checks how a bench screen's name turns into a scene and, for the sliding names, a pager to drag,
 * and then plays such screens on loaded scenes. The fixture's open() loads the scene, builds a
 * driver for it and steps until the driver is ready. Each step() lets the driver act first and
 * then runs one frame, so a test that goes on stepping after open() sees the pages being dragged.
 */
#include "support/SceneContents.h"

#include "common/BenchScreen.h"
#include "state/SavedKeys.h"
#include "state/SceneLayout.h"
#include "widgets/HorizontalPageScroller.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

namespace bullride {
namespace {

TEST(BenchScreenNames, EachNameOpensItsSceneAndOnlyPagersSlide) {
    struct Case {
        const char* name;
        bool known;
        int scene;
        const char* pager;
    };
    // A sliding name fills in the pager, while the plain name of the same screen leaves it empty.
    // The menu has no pages, so "menu-sliding" is unknown. Levels stop at both ends: 1 and 9 open,
    // 0 and 10 do not, and neither does a bare "level-" or "-sliding".
    const Case cases[] = {
        {"menu", true, kMenuScene, ""},
        {"menu-sliding", false, 0, ""},
        {"riders", true, kMenuScene, ""},
        {"riders-sliding", true, kMenuScene, "RiderPager"},
        {"bulls-sliding", true, kMenuScene, "Bull1Pager"},
        {"rider-shop-sliding", true, kMenuScene, "RiderShopPager"},
        {"level-1", true, kFirstLevelScene, ""},
        {"level-9", true, kLastLevelScene, ""},
        {"level-0", false, 0, ""},
        {"level-10", false, 0, ""},
        {"level-", false, 0, ""},
        {"tutorial", true, kTutorialScene, ""},
        {"-sliding", false, 0, ""},
        {"", false, 0, ""},
    };
    for (const Case& c : cases) {
        const auto screen = benchScreenNamed(c.name);
        ASSERT_EQ(screen.has_value(), c.known) << c.name;
        if (!screen)
            continue;
        EXPECT_EQ(screen->scene, c.scene) << c.name;
        EXPECT_EQ(screen->pager, c.pager) << c.name;
    }
    // Each word of the list must be accepted by the lookup, so the two cannot drift apart
    // unnoticed.
    std::istringstream names(benchScreenNames());
    for (std::string name; names >> name;)
        EXPECT_TRUE(benchScreenNamed(name).has_value()) << name;
}

class BenchScreenTest : public testing::SceneContents {
protected:
    // Loads the menu and drives it to the screen until it has settled.
    BenchScreenDriver& open(const std::string& name) {
        // Stored before the load, so that the flag is already set when the scene starts.
        store.setInt(keys::TutorialShown, 1);
        const auto screen = benchScreenNamed(name);
        EXPECT_TRUE(screen.has_value()) << name;
        load(screen->scene);
        driver = std::make_unique<BenchScreenDriver>(*engine, *screen);
        // Gives up after 600 frames, so a driver that does not get ready fails the check below
        // instead of hanging the test.
        for (int i = 0; i < 600 && !driver->ready(); ++i)
            step();
        EXPECT_TRUE(driver->ready()) << name;
        return *driver;
    }
    void step() {
        std::string error;
        EXPECT_TRUE(driver->beforeFrame(error)) << error;
        frames(1);
    }
    // A missing object counts as not shown, and so does one that exists but is inactive.
    bool shown(const std::string& name) const {
        const GameObject* o = engine->findByName(name, true);
        return o && o->activeInHierarchy();
    }
    std::unique_ptr<BenchScreenDriver> driver;
};

TEST_F(BenchScreenTest, EachMenuScreenIsReachedByItsTaps) {
    struct Case {
        const char* name;
        const char* screen;
        const char* pager;
    };
    // The pager here is the one that must be visible. "riders" has one on show even though its
    // BenchScreen leaves the pager empty.
    const Case cases[] = {
        {"menu", "MenuScreen", ""},
        {"riders", "CharacterSelectionMenu", "RiderPager"},
        {"arenas", "EnvSelection", "ArenaPager"},
        {"bulls", "Env1BullSelectionMenu", "Bull1Pager"},
        {"bull-shop", "ShopMenu", "BullShopPager"},
        {"rider-shop", "ShopMenu", "RiderShopPager"},
    };
    for (const Case& c : cases) {
        open(c.name);
        EXPECT_TRUE(shown(c.screen)) << c.name;
        if (*c.pager) {
            EXPECT_TRUE(shown(c.pager)) << c.name;
        }
    }
    // Both shops share ShopMenu, so that name cannot tell them apart; the other shop's pager has
    // to be hidden.
    open("rider-shop");
    EXPECT_FALSE(shown("BullShopPager"));
}

TEST_F(BenchScreenTest, SlidingPagesGoToTheLastPageAndBackAgainAndAgain) {
    open("bull-shop-sliding");
    const auto* scroller = engine->findByName("BullShopPager")->get<HorizontalPageScroller>();
    ASSERT_NE(scroller, nullptr);
    const int last = scroller->pageCount() - 1;
    // With a single page, last would be 0, page 0 would be both ends at once and each frame would
    // count as a turn.
    ASSERT_GE(last, 1);
    int turns = 0, movingFrames = 0, lastEnd = 0;
    const int frameCount = BenchScreenDriver::kCycleFrames * last * 4;
    for (int i = 0; i < frameCount; ++i) {
        step();
        movingFrames += scroller->moving() ? 1 : 0;
        const int page = scroller->currentPage();
        // A turn counts when the end opposite the previous one is reached, so resting on a page
        // adds nothing more. Starting from 0, arriving at last, at 0 and at last again makes 3.
        if ((page == last && lastEnd == 0) || (page == 0 && lastEnd == last)) {
            lastEnd = page;
            ++turns;
        }
    }
    // Two ways there and back in four passes' worth of drags.
    EXPECT_GE(turns, 3);
    // The pages are on the move most of the time, never held still for long.
    EXPECT_GT(movingFrames, frameCount / 2);
}

// Builds its drivers by hand, because open() and step() expect success.
TEST_F(BenchScreenTest, AMissingWayIsAReasonNotACrash) {
    store.setInt(keys::TutorialShown, 1);
    load(kMenuScene);
    BenchScreenDriver lost(*engine, BenchScreen{kMenuScene, {"NoSuchButton"}, ""});
    std::string error;
    EXPECT_FALSE(lost.beforeFrame(error));
    EXPECT_NE(error.find("NoSuchButton"), std::string::npos);
    // With no taps on the way, the missing pager is what the first call runs into.
    BenchScreenDriver noPager(*engine, BenchScreen{kMenuScene, {}, "NoSuchPager"});
    error.clear();
    EXPECT_FALSE(noPager.beforeFrame(error));
    EXPECT_NE(error.find("NoSuchPager"), std::string::npos);
}

} // namespace
} // namespace bullride
