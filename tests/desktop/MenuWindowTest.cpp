// The menu in a real (virtual) window, driven with the mouse as a player would: the whole road
// from the main menu to a running level, the pages sliding under the pointer, the locks drawn,
// the loading bar filling. With BULLRIDE_CAPTURES set to a folder, the moments a player sees on
// the way are written there as PNG files (the README's captures come from here).
// Runs under Xvfb (xvfb-run -a ctest); without a display every test here is skipped.
#include "WindowTest.h"
#include "common/BenchScreen.h"
#include "energy/TimeSpanEnergyBars.h"
#include "render/FramePacer.h"
#include "render/ReadBack.h"
#include "render/UiLayout.h"
#include "ride/GameManager.h"
#include "services/KeyValueStore.h"
#include "shops/PageScroller.h"
#include "state/SavedKeys.h"
#include "state/SceneLayout.h"
#include "uimanager/UIManager.h"
#include "widgets/UIButton.h"
#include "widgets/UIImage.h"
#include "widgets/UIText.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <unistd.h>

namespace bullride::testing {
namespace {

using namespace bullride::render;

using namespace desktop;

int distance(Rgba a, Rgba b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

class MenuWindowTest : public WindowTest {
protected:
    void SetUp() override {
        if (!openWindow(testWindowOptions(log, 3)))
            return;
        KeyValueStore& store = game->store();
        store.setInt(keys::TutorialShown, 1);
        store.setInt(keys::Cash, 120);
        ASSERT_TRUE(game->startScene(0));
        if (const char* dir = std::getenv("BULLRIDE_CAPTURES"))
            captures = dir;
    }

    // Every frame is drawn and shown, as the player sees it.
    void frame() override {
        game->step(kFixedFrameSeconds);
        game->drawAndPresent();
    }
    void clickOn(const char* name) {
        const glm::vec2 at = centre(node(name));
        game->handleEvent(mouse(SDL_MOUSEBUTTONDOWN, at));
        frame();
        game->handleEvent(mouse(SDL_MOUSEBUTTONUP, at));
        frame();
    }
    // The mouse held down on `name`, moved by dx over `frames` frames, then let go; each frame
    // drawn (and kept, as `keepAs` + its number, when asked).
    void dragOn(const char* name, float dx, int frames, const std::string& keepAs = {}) {
        const glm::vec2 at = centre(node(name));
        game->handleEvent(mouse(SDL_MOUSEBUTTONDOWN, at));
        for (int i = 1; i <= frames; ++i) {
            game->handleEvent(
                mouse(SDL_MOUSEMOTION, at + glm::vec2{dx * static_cast<float>(i) / frames, 0.0f}));
            frame();
            if (!keepAs.empty())
                keep(shot(), keepAs + std::to_string(i));
        }
        game->handleEvent(mouse(SDL_MOUSEBUTTONUP, at + glm::vec2{dx, 0.0f}));
    }
    PageScroller* scroller(const char* window) {
        GameObject* o = game->engine().findByName(window);
        return o ? o->get<PageScroller>() : nullptr;
    }
    bool showing(const char* screen) {
        GameObject* o = game->engine().findByName(screen);
        return o && o->activeInHierarchy();
    }
    // The share of pixels inside the node's area within `tolerance` of `colour`.
    double shareOf(const Image& img, const UiNode& n, Rgba colour, int tolerance) {
        int hits = 0, all = 0;
        for (float y = n.area.y; y < n.area.y + n.area.height; y += 2.0f)
            for (float x = n.area.x; x < n.area.x + n.area.width; x += 2.0f) {
                const glm::vec2 d = ViewMapping::make(img.width, img.height, img.width, img.height)
                                        .referenceToDrawable({x, y});
                const int px = static_cast<int>(d.x), py = img.height - 1 - static_cast<int>(d.y);
                if (px < 0 || py < 0 || px >= img.width || py >= img.height)
                    continue;
                ++all;
                hits += distance(img.at(px, py), colour) <= tolerance;
            }
        return all ? static_cast<double>(hits) / all : 0.0;
    }
};

const Rgba kBrass{240, 190, 60, 255};  // the padlock's body
const Rgba kSteel{196, 200, 210, 255}; // its shackle

// The whole road with the mouse: menu, rider, arena, bull, the loading screen, the level, one
// energy bar spent.
TEST_F(MenuWindowTest, TheMouseRidesFromTheMenuToARunningLevelForOneBar) {
    runFor(1.5); // the menu's buttons slide in
    ASSERT_TRUE(showing("MenuScreen"));
    const Image menu = shot();
    keep(menu, "menu-main");
    // The bull and its rider stand on the main menu's stage: much of it is not the backdrop.
    const UiNode stage = node("MenuStage");
    EXPECT_GT(1.0 - shareOf(menu, stage, menu.at(5, menu.height / 2), 60), 0.15);

    clickOn("PlayButton");
    ASSERT_TRUE(showing("CharacterSelectionMenu"));
    runFor(1.0);
    PageScroller* riders = scroller("RiderPager");
    ASSERT_NE(riders, nullptr);
    dragOn("RiderPager", -170.0f, 8);
    runFor(1.0);
    EXPECT_EQ(riders->currentPage(), 1) << "a drag to the second rider";
    const Image lockedRider = shot();
    EXPECT_GT(shareOf(lockedRider, node("RiderPager"), kBrass, 60), 0.02) << "its padlock";
    EXPECT_FALSE(game->engine().findByName("RiderPage1Select")->get<UIButton>()->interactable);
    dragOn("RiderPager", 170.0f, 8);
    runFor(1.0);
    EXPECT_EQ(riders->currentPage(), 0);
    clickOn("RiderPage0Select");
    ASSERT_TRUE(showing("EnvSelection"));
    runFor(1.0);

    // The second arena is locked on a fresh save: its page shows the lock, its select button
    // is drawn disabled.
    clickOn("ArenaNextButton");
    runFor(1.0);
    EXPECT_EQ(scroller("ArenaPager")->currentPage(), 1);
    const Image lockedArena = shot();
    keep(lockedArena, "menu-arena-locked");
    EXPECT_GT(shareOf(lockedArena, node("ArenaPager"), kBrass, 60), 0.02);
    // Behind the padlock the arena shows, dimmed: the stage is not the bare card.
    {
        const UiNode page = node("ArenaPage1");
        const glm::vec2 corner =
            ViewMapping::make(lockedArena.width, lockedArena.height, lockedArena.width,
                              lockedArena.height)
                .referenceToDrawable({page.area.x + 12.0f, page.area.y + page.area.height - 12.0f});
        const Rgba card = lockedArena.at(static_cast<int>(corner.x),
                                         lockedArena.height - 1 - static_cast<int>(corner.y));
        EXPECT_LT(shareOf(lockedArena, node("ArenaPage1Stage"), card, 30), 0.5);
    }
    const UiNode select = node("ArenaPage1Select");
    EXPECT_LT(shareOf(lockedArena, select, {56, 184, 92, 255}, 60), 0.05) << "no green face";
    dragOn("ArenaPager", 170.0f, 8);
    runFor(1.0);
    EXPECT_EQ(scroller("ArenaPager")->currentPage(), 0);
    keep(shot(), "menu-arena-open");
    clickOn("ArenaPage0Select");
    ASSERT_TRUE(showing("Env1BullSelectionMenu"));
    runFor(1.0);
    keep(shot(), "menu-bulls");
    const int bars = game->store().getInt(keys::EnergyBars, -1);
    EXPECT_EQ(bars, 9);

    clickOn("Bull1Page0Select");
    ASSERT_TRUE(showing("LoadingScreen"));
    runFor(1.0);
    const Image loading = shot();
    keep(loading, "menu-loading");
    // The bar is about 40% full a second in (it fills in 2.5 s).
    const UiNode bar = node("LoadingBar");
    const double drawn = shareOf(loading, bar, {242, 140, 38, 255}, 50);
    EXPECT_GT(drawn, 0.25);
    EXPECT_LT(drawn, 0.6);
    runFor(1.9);
    EXPECT_EQ(game->engine().activeSceneIndex(), 0) << "still the loading screen's 3 s";
    runFor(0.2);
    EXPECT_EQ(game->engine().activeSceneIndex(), 1);
    EXPECT_TRUE(GameManager::gameStart);
    EXPECT_EQ(game->store().getInt(keys::EnergyBars, -1), bars - 1);
    runFor(1.0);
    EXPECT_TRUE(showing("GameOnScreen"));
}

// With no bar left the start is refused at once, with no loading screen: the notice and the
// out-of-energy card, whose "Not now" goes back to the arenas; the quit question slides up and No
// goes back to the main menu.
TEST_F(MenuWindowTest, ARefusedStartAndTheQuitQuestionAnswerWithTheirCards) {
    game->store().setInt(keys::EnergyBars, 0);
    ASSERT_TRUE(game->startScene(0));
    runFor(1.0);
    clickOn("PlayButton");
    runFor(0.6);
    clickOn("RiderPage0Select");
    runFor(0.6);
    clickOn("ArenaPage0Select");
    runFor(0.6);
    clickOn("Bull1Page0Select");
    runFor(0.1);
    EXPECT_FALSE(showing("LoadingScreen"));
    EXPECT_EQ(game->engine().activeSceneIndex(), 0);
    ASSERT_TRUE(showing("WatchVideoToGetFreeEnergy"));
    EXPECT_TRUE(showing("NoEnergyNotice"));
    runFor(0.6);
    EXPECT_FALSE(showing("NoEnergyNotice"));
    keep(shot(), "menu-out-of-energy");
    clickOn("FreeEnergyNoButton");
    EXPECT_TRUE(showing("EnvSelection"));

    UIManager::Instance()->Show_Menu();
    runFor(1.0);
    clickOn("ExitButton");
    ASSERT_TRUE(showing("ExitConfirmationMenu"));
    // The card comes up from below and settles in the middle.
    const float start = node("ExitCard").area.y;
    runFor(1.0);
    const UiNode settled = node("ExitCard");
    EXPECT_LT(start, settled.area.y - 300.0f);
    EXPECT_NEAR(settled.area.y + settled.area.height / 2, 480.0f + 20.0f, 2.0f);
    keep(shot(), "menu-quit");
    clickOn("ExitNoButton");
    EXPECT_TRUE(showing("MenuScreen"));
    EXPECT_FALSE(showing("ExitConfirmationMenu"));
}

// The map of every level: the open ones offered, the locked ones behind their padlock.
// Pixels of two pictures of the same size that differ at all, and by more than two levels.
struct PictureDifference {
    std::size_t any = 0, large = 0;
};
PictureDifference differenceOf(const Image& a, const Image& b) {
    PictureDifference d;
    EXPECT_EQ(a.pixels.size(), b.pixels.size());
    for (std::size_t i = 0; i + 3 < std::min(a.pixels.size(), b.pixels.size()); i += 4) {
        int most = 0;
        for (std::size_t c = 0; c < 3; ++c)
            most = std::max(most, std::abs(a.pixels[i + c] - b.pixels[i + c]));
        d.any += most > 0;
        d.large += most > 2;
    }
    return d;
}

// The kept picture is drawn off screen, as a capture is: a frame drawn straight into the window
// can differ from one copied from it in a few edge pixels by a level.
void expectAlike(const Image& a, const Image& b) {
    const PictureDifference d = differenceOf(a, b);
    EXPECT_EQ(d.large, 0u);
    EXPECT_LT(d.any, a.pixels.size() / 4 / 1000);
}

// What stands still under the turning model (the backdrop, the balances, the title) is drawn
// into a picture once it has stood still for a frame, and copied into the frames after. What
// moves has it drawn again, and moved back, the frame is as it was.
TEST_F(MenuWindowTest, WhatStandsStillIsKeptAndCopiedInUnchanged) {
    const auto drawn = [this] {
        game->drawPrepared();
        return readBackOpaque(game->display().width(), game->display().height());
    };
    const auto same = expectAlike;
    runFor(1.0);
    const int made = game->renderer().stillLayers().redraws();
    EXPECT_GE(made, 1);
    const Image before = drawn();
    EXPECT_EQ(game->renderer().stillLayers().redraws(), made);

    GameObject* backdrop = game->engine().findByName("MenuBackdrop");
    ASSERT_NE(backdrop, nullptr);
    backdrop->transform().localPosition.y += 1.0f;
    const Image straight = drawn(); // it has just moved: drawn straight into the frame
    EXPECT_EQ(game->renderer().stillLayers().redraws(), made);
    const Image kept = drawn(); // it stood still a frame: drawn into the picture and copied in
    EXPECT_EQ(game->renderer().stillLayers().redraws(), made + 1);
    const Image copied = drawn();
    EXPECT_EQ(game->renderer().stillLayers().redraws(), made + 1);
    EXPECT_EQ(copied.pixels, kept.pixels);
    same(kept, straight);
    EXPECT_GT(differenceOf(straight, before).large, before.pixels.size() / 4 / 20);

    backdrop->transform().localPosition.y -= 1.0f;
    same(drawn(), before);
}

// What is drawn after a turning model but clear of it (the level's line, the ride button, the
// arrows) goes into the kept picture too, once it has stood still for a few frames; what lies
// over the model (the card's name, the padlock) is drawn over it in every frame. Either way
// the frame is the one drawn straight.
TEST_F(MenuWindowTest, WhatIsDrawnAfterATurningModelIsKeptWhereItKeepsClearOfIt) {
    runFor(1.0);
    for (const char* button : {"PlayButton", "RiderPage0Select", "ArenaPage0Select"}) {
        clickOn(button);
        runFor(1.0);
    }
    ASSERT_TRUE(showing("Env1BullSelectionMenu"));
    const auto drawn = [this] {
        game->drawPrepared();
        return readBackOpaque(game->display().width(), game->display().height());
    };
    GameObject* backdrop = game->engine().findByName("MenuBackdrop");
    ASSERT_NE(backdrop, nullptr);
    backdrop->transform().localPosition.y += 1.0f;
    const StillLayers& still = game->renderer().stillLayers();
    const Image straight = drawn(); // it has just moved: all drawn straight into the frame
    Image kept = drawn();
    EXPECT_EQ(still.keptRectangles(), 0u); // the backdrop alone, until the rest has stood still
    for (int i = 0; i < 20; ++i)
        kept = drawn();
    EXPECT_GT(still.keptRectangles(), still.offeredRectangles() * 3 / 4);
    EXPECT_LT(still.keptRectangles(), still.offeredRectangles());
    expectAlike(kept, straight);
}

TEST_F(MenuWindowTest, TheLevelMapShowsWhichBullsAreOpen) {
    game->store().setInt(keys::LevelNo, 4);
    ASSERT_TRUE(game->startScene(0));
    UIManager::Instance()->Show_Only_Menu("BullSelectionMenu");
    runFor(1.5);
    const Image map = shot();
    keep(map, "menu-map");
    for (int level = 1; level <= 9; ++level) {
        const std::string name = "MapLevel" + std::to_string(level);
        const double lock = shareOf(map, node(name.c_str()), kSteel, 40);
        if (level <= 5) {
            EXPECT_LT(lock, 0.01) << name;
        } else {
            EXPECT_GT(lock, 0.02) << name;
        }
    }
    clickOn("MapLevel5");
    EXPECT_TRUE(showing("Env2BullSelectionMenu"));
    runFor(1.0);
    EXPECT_EQ(scroller("Bull2Pager")->currentPage(), 1);
}

// The moments that move, frame by frame: a page following the mouse and snapping, a panel
// sliding in. Each drawn frame is kept when captures are asked for; the test checks that the
// page under the pointer moves with it and lands on a whole page.
TEST_F(MenuWindowTest, APageFollowsTheMouseAndSnapsFrameByFrame) {
    runFor(1.0);
    clickOn("PlayButton");
    for (int i = 0; i < 12; ++i) {
        frame();
        keep(shot(), "slide-" + std::to_string(i));
    }
    runFor(0.5);
    PageScroller* riders = scroller("RiderPager");
    ASSERT_NE(riders, nullptr);
    float last = riders->contentPosition();
    const glm::vec2 at = centre(node("RiderPager"));
    game->handleEvent(mouse(SDL_MOUSEBUTTONDOWN, at));
    for (int i = 1; i <= 10; ++i) {
        game->handleEvent(mouse(SDL_MOUSEMOTION, at + glm::vec2{-15.0f * i, 0.0f}));
        frame();
        keep(shot(), "swipe-" + std::to_string(i));
        if (i > 1) { // past the slop the page is under the pointer
            EXPECT_LT(riders->contentPosition(), last);
        }
        last = riders->contentPosition();
    }
    game->handleEvent(mouse(SDL_MOUSEBUTTONUP, at + glm::vec2{-150.0f, 0.0f}));
    for (int i = 0; i < 30; ++i) {
        frame();
        if (i % 3 == 0)
            keep(shot(), "snap-" + std::to_string(i));
    }
    runFor(1.0);
    EXPECT_EQ(riders->currentPage(), 1);
    EXPECT_FLOAT_EQ(riders->contentPosition(), -riders->pagePosition(1));
}

// While a page slides under the pointer, what is drawn before it (the balances, the title)
// stays in the kept picture: drawn into it once, not every frame.
TEST_F(MenuWindowTest, WhileAPageSlidesWhatIsDrawnBeforeItStaysKept) {
    runFor(1.0);
    clickOn("PlayButton");
    runFor(1.0);
    const StillLayers& still = game->renderer().stillLayers();
    const glm::vec2 at = centre(node("RiderPager"));
    game->handleEvent(mouse(SDL_MOUSEBUTTONDOWN, at));
    const auto slideTo = [&](int step) {
        game->handleEvent(mouse(SDL_MOUSEMOTION, at + glm::vec2{-12.0f * step, 0.0f}));
        frame();
    };
    for (int i = 1; i <= 3; ++i) // past the slop
        slideTo(i);
    const int made = still.redraws();
    for (int i = 4; i <= 14; ++i)
        slideTo(i);
    EXPECT_LE(still.redraws(), made + 1);
    EXPECT_GT(still.keptRectangles(), 0u);
    game->handleEvent(mouse(SDL_MOUSEBUTTONUP, at + glm::vec2{-168.0f, 0.0f}));
    runFor(1.0);
}

// The bull pages slid one way and the other as the frame bench slides them: what moves passes
// near one rectangle after another, and the pictures are drawn again in only a few frames, not
// each time (the under one holds what stands while the pages slide, the over one is drawn from
// it). Once the pages rest, what stands after them is back in the picture.
TEST_F(MenuWindowTest, SlidingPagesHaveThePicturesDrawnAgainInFewFrames) {
    const std::optional<BenchScreen> screen = benchScreenNamed("bulls-sliding");
    ASSERT_TRUE(screen.has_value());
    BenchScreenDriver slides(game->engine(), *screen);
    const StillLayers& still = game->renderer().stillLayers();
    std::string error;
    while (!slides.ready()) {
        ASSERT_TRUE(slides.beforeFrame(error)) << error;
        frame();
    }
    const int made = still.redraws();
    constexpr int kFrames = 240; // five slides and their easing to rest
    for (int i = 0; i < kFrames; ++i) {
        ASSERT_TRUE(slides.beforeFrame(error)) << error;
        frame();
    }
    EXPECT_LE(still.redraws() - made, kFrames / 16);
    runFor(1.5);
    EXPECT_GT(still.keptRectangles(), still.offeredRectangles() * 3 / 4);
}

// A ride keeps no picture of the menu's: a second into it the kept pictures are let go, and
// the menu after it keeps them again.
TEST_F(MenuWindowTest, ARideLetsTheMenusKeptPicturesGo) {
    const StillLayers& still = game->renderer().stillLayers();
    runFor(1.0);
    EXPECT_TRUE(still.holdsPictures());
    ASSERT_TRUE(game->startScene(kFirstLevelScene));
    runFor(0.5);
    EXPECT_TRUE(still.holdsPictures()); // not at the first frame of something else
    runFor(1.0);
    EXPECT_FALSE(still.holdsPictures());
    ASSERT_TRUE(game->startScene(0));
    runFor(1.0);
    EXPECT_TRUE(still.holdsPictures());
    EXPECT_GT(still.keptRectangles(), 0u);
}

// The menu's energy display is live: the count and the countdown follow the stock.
TEST_F(MenuWindowTest, TheEnergyDisplayCountsDownLive) {
    game->store().setInt(keys::EnergyBars, 4);
    ASSERT_TRUE(game->startScene(0));
    runFor(1.0);
    const TimeSpanEnergyBars* energy = TimeSpanEnergyBars::instance;
    ASSERT_NE(energy, nullptr);
    GameObject* countdown = energy->EnergyGOs[2];
    ASSERT_TRUE(countdown->activeInHierarchy());
    const std::string first = countdown->get<UIText>()->text;
    const Image before = shot();
    runFor(2.0);
    EXPECT_NE(countdown->get<UIText>()->text, first) << "the seconds run";
    EXPECT_EQ(game->engine().findByName("EnergyCountText")->get<UIText>()->text, "4/9");
    // Five bar slots stand empty: the pips drawn are the four in stock.
    int shownBars = 0;
    for (GameObject* b : energy->EnergyBars)
        shownBars += b->activeInHierarchy();
    EXPECT_EQ(shownBars, 4);
    EXPECT_GT(shareOf(before, node("EnergyBar3"), {255, 204, 51, 255}, 60), 0.5);
}

// The shops with the mouse: the bull items paged by dragging, one too dear (the message, nothing
// spent), one bought for coins (its padlock gone, its select button at once) and selected; the
// rider shop next, an outfit bought for points and worn on to the arena choice.
TEST_F(MenuWindowTest, TheMouseBuysAndSelectsInTheShops) {
    KeyValueStore& store = game->store();
    store.setInt(keys::Coins, 120);
    store.setInt(keys::TotlePoints, 40);
    runFor(1.0);
    clickOn("ShopButton");
    ASSERT_TRUE(showing("BullShopPanel"));
    EXPECT_FALSE(showing("RiderShopPanel"));
    runFor(1.0);
    const Image bulls = shot();
    keep(bulls, "shop-bulls");
    EXPECT_EQ(game->engine().findByName("CoinsPillText")->get<UIText>()->text, "120");
    EXPECT_EQ(game->engine().findByName("PointsPillText")->get<UIText>()->text, "40");
    EXPECT_TRUE(showing("BullShopItem0Select")) << "item 0 is open";
    EXPECT_FALSE(showing("BullShopLock"));
    const UiNode stage = node("BullShopPage0Stage");
    EXPECT_GT(1.0 - shareOf(bulls, stage, bulls.at(5, bulls.height / 2), 60), 0.1) << "a bull";

    dragOn("BullShopPager", -170.0f, 8, "shop-swipe-");
    runFor(1.0);
    EXPECT_EQ(scroller("BullShopPager")->currentPage(), 1);
    EXPECT_TRUE(showing("BullShopItem1Buy"));
    EXPECT_FALSE(showing("BullShopItem1Select"));
    ASSERT_TRUE(showing("BullShopLock"));
    const Image locked = shot();
    keep(locked, "shop-bull-locked");
    EXPECT_GT(shareOf(locked, node("BullShopLock"), kBrass, 60), 0.05) << "its padlock";

    // Item 2 costs more than the coins there are.
    dragOn("BullShopPager", -170.0f, 8);
    runFor(1.0);
    clickOn("BullShopItem2Buy");
    ASSERT_TRUE(showing("ShopMessage"));
    EXPECT_EQ(game->engine().findByName("ShopMessageText")->get<UIText>()->text,
              "Sorry you need 150 Coins!!!");
    runFor(0.3);
    const Image shortOf = shot();
    keep(shortOf, "shop-short-balance");
    EXPECT_GT(shareOf(shortOf, node("ShopMessage"), {158, 31, 20, 255}, 40), 0.4);
    EXPECT_EQ(store.getInt(keys::Coins), 120);
    runFor(1.0);
    EXPECT_FALSE(showing("ShopMessage")) << "gone a second later";

    dragOn("BullShopPager", 170.0f, 8);
    runFor(1.0);
    clickOn("BullShopItem1Buy");
    EXPECT_EQ(store.getInt(keys::Coins), 20);
    EXPECT_EQ(store.getInt(keys::bullUnlock(1)), 1);
    EXPECT_TRUE(showing("BullShopItem1Select")) << "usable at once";
    runFor(0.5);
    EXPECT_FALSE(showing("BullShopLock"));
    const Image bought = shot();
    keep(bought, "shop-bull-bought");
    EXPECT_EQ(game->engine().findByName("CoinsPillText")->get<UIText>()->text, "20");
    // The purchase has its moment: the model turning under stars and "UNLOCKED!", over a
    // second later.
    {
        const UiNode pager = node("BullShopPager");
        runFor(1.0);
        const Image after = shot();
        runFor(0.5);
        const Image later = shot();
        auto changed = [&](const Image& a, const Image& b) {
            int hits = 0, all = 0;
            for (int y = 0; y < a.height; ++y)
                for (int x = 0; x < a.width; ++x) {
                    const glm::vec2 r{x, a.height - 1 - y};
                    if (r.x < pager.area.x || r.x > pager.area.x + pager.area.width ||
                        r.y < pager.area.y || r.y > pager.area.y + pager.area.height)
                        continue;
                    ++all;
                    hits += distance(a.at(x, y), b.at(x, y)) > 90;
                }
            return all ? static_cast<double>(hits) / all : 0.0;
        };
        const double moment = changed(bought, after);
        EXPECT_GT(moment, 0.05) << "a moment, not a still";
        EXPECT_LT(changed(after, later), moment / 2.0) << "and then over";
    }

    clickOn("BullShopItem1Select");
    EXPECT_EQ(store.getInt(keys::Bull_Selected), 1);
    ASSERT_TRUE(showing("RiderShopPanel"));
    EXPECT_FALSE(showing("BullShopPanel"));
    runFor(1.0);
    keep(shot(), "shop-riders-after-a-bull");
    dragOn("RiderShopPager", -170.0f, 8);
    runFor(1.0);
    keep(shot(), "shop-riders");
    clickOn("RiderShopItem1Buy");
    EXPECT_EQ(store.getInt(keys::TotlePoints), 10);
    ASSERT_TRUE(showing("RiderShopItem1Select"));
    clickOn("RiderShopItem1Select");
    EXPECT_EQ(store.getInt(keys::Player_Selected), 1);
    ASSERT_TRUE(showing("EnvSelection"));
    EXPECT_FALSE(showing("ShopMenu"));
    runFor(1.0);
    keep(shot(), "shop-then-arenas");
}

} // namespace
} // namespace bullride::testing
