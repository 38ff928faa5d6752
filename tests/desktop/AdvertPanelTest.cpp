#include "WindowTest.h"
#include "engine/GameObject.h"
#include "render/UiLayout.h"
#include "services/SimulatedAdvertService.h"
#include "uimanager/UIManager.h"
#include "widgets/UIText.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace bullride {
namespace {

using namespace bullride::render;

using namespace desktop;

// The window with a level scene on an Android phone, its advertising service stepped with the
// fixed frames. With BULLRIDE_DOCS_CAPTURES set to a folder, the moments the README shows are
// written there as PNGs.
class AdvertPanelTest : public testing::WindowTest {
protected:
    void SetUp() override {
        DesktopOptions o = testing::testWindowOptions(log, 1);
        o.host.platform = PlatformKind::Android;
        if (!openWindow(o))
            return;
        ASSERT_TRUE(game->startScene(1));
        runFor(2.0); // the primary video has loaded
        if (const char* dir = std::getenv("BULLRIDE_DOCS_CAPTURES"))
            captures = dir;
    }

    Image shot(const char* docsName = nullptr) {
        const Image img = WindowTest::shot();
        if (docsName)
            keep(img, docsName);
        return img;
    }
    // A real mouse click at the middle of a node, of the game's UI or the panel's.
    void clickOn(const Engine& ui, const char* name) {
        const std::vector<UiNode> nodes = layoutUi(ui);
        const UiNode* n = findNode(nodes, name);
        ASSERT_NE(n, nullptr) << name;
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP})
            game->handleEvent(mouse(type, centre(*n)));
    }
    Rgba pixelAt(const Image& img, glm::vec2 ref) {
        const glm::ivec2 p = pixelOf(img, ref);
        return img.at(p.x, p.y);
    }
    std::string panelText(const char* name) {
        return game->advertPanel().ui().findByName(name)->get<UIText>()->text;
    }
    // No hand on the grip: the rider is thrown and the failure screen follows.
    void fallOff() {
        for (int i = 0; i < 60 * 20 && !showing("GameOverMenu"); ++i)
            runFor(1.0 / 60.0);
        ASSERT_TRUE(showing("GameOverMenu"));
    }
    static bool showing(const char* screen) {
        for (GameObject* s : UIManager::Instance()->allScreens)
            if (s && s->name() == screen)
                return s->activeSelf();
        return false;
    }
};

TEST_F(AdvertPanelTest, AVideoIsAFullScreenPanelOfItsOwnThatStopsTheGameAndTakesTheTouches) {
    fallOff();
    runFor(1.0); // the card's numbers are in
    shot("offer-video-retry");
    clickOn(game->engine(), "VideoRetryButton");
    runFor(1.0);
    ASSERT_TRUE(game->advertPanel().shown());
    const Image img = shot("advert-video");
    // The yellow "Advert" badge in the top left corner, where the game has none.
    const Rgba badge = pixelAt(img, {20, 960 - 30});
    EXPECT_GT(badge.r, 200);
    EXPECT_GT(badge.g, 160);
    EXPECT_LT(badge.b, 80);
    EXPECT_EQ(panelText("AdvertCountdown"), "Reward in 4 s");

    const double scaled = game->engine().scaledTime();
    const long loads = game->engine().sceneLoadCount();
    clickOn(game->engine(), "RetryButton"); // under the panel: never reached
    runFor(2.0);
    EXPECT_EQ(game->engine().scaledTime(), scaled) << "the ride's time stands still";
    EXPECT_EQ(panelText("AdvertCountdown"), "Reward in 2 s");
    runFor(2.1);
    EXPECT_FALSE(game->advertPanel().shown());
    runFor(0.2);
    EXPECT_EQ(game->engine().sceneLoadCount(), loads + 1) << "watched to the end: the free retry";
}

TEST_F(AdvertPanelTest, TheCloseButtonEndsTheVideoEarlyWithoutAReward) {
    UIManager::Instance()->Level_Completed(false, 0);
    runFor(1.0);
    shot("offer-completed");
    clickOn(game->engine(), "BonusCashButton");
    runFor(0.1);
    shot("offer-bonus-cash");
    const int cash = game->store().getInt("Cash", 0);
    clickOn(game->engine(), "WatchVideoButton");
    runFor(1.0);
    ASSERT_TRUE(game->advertPanel().shown());
    clickOn(game->advertPanel().ui(), "AdvertClose");
    runFor(0.1);
    EXPECT_FALSE(game->advertPanel().shown());
    EXPECT_EQ(game->store().getInt("Cash", 0), cash);
    EXPECT_TRUE(log.contains("HandleRewardBasedVideoClosed event received"));
    EXPECT_FALSE(log.contains("HandleRewardBasedVideoRewarded"));
    // Back on the offer, which still works: the fallback's video, watched, pays.
    runFor(1.6);
    clickOn(game->engine(), "WatchVideoButton");
    runFor(5.2);
    EXPECT_EQ(game->store().getInt("Cash", 0), cash + 100);

    clickOn(game->engine(), "GetCashOfferButton");
    runFor(0.1);
    shot("offer-get-cash");
    clickOn(game->engine(), "GetCashButton");
    runFor(0.1);
    shot("offer-get-cash-confirm");
}

} // namespace
} // namespace bullride
