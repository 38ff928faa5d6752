// The front end on a real (virtual) display: level 1 played by the game, captured with our
// own capture code at fixed moments, and the pictures checked for what must be on them.
// Runs under Xvfb (xvfb-run -a ctest); without a display every test here is skipped.
#include "WindowTest.h"
#include "common/Autoplay.h"
#include "desktop/PngWriter.h"
#include "engine/Lighting.h"
#include "render/BuckPose.h"
#include "render/FramePacer.h"
#include "render/ReadBack.h"
#include "render/RideFeel.h"
#include "render/SceneDraw.h"
#include "render/UiAtlas.h"
#include "render/UiLayout.h"
#include "ride/Bull.h"
#include "ride/GameManager.h"
#include "scenes/BullLook.h"
#include "services/ServiceTimeline.h"
#include "state/SavedKeys.h"
#include "uimanager/UIManager.h"
#include "widgets/HorizontalPageScroller.h"
#include "widgets/UIImage.h"
#include "widgets/UIRect.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace bullride::testing {
namespace {

using namespace bullride::render;

using namespace desktop;

struct Colour8 {
    int r, g, b;
};
Colour8 rgb(Rgba p) {
    return {p.r, p.g, p.b};
}
int distance(Colour8 a, Colour8 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

class DesktopCaptureTest : public WindowTest {
protected:
    void SetUp() override {
        folder = (std::filesystem::temp_directory_path() /
                  ("bullride-desktop-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                     .string();
        if (!openWindow(options()))
            return;
        ASSERT_TRUE(game->startScene(1));
    }
    void TearDown() override {
        WindowTest::TearDown();
        std::filesystem::remove_all(folder);
    }

    DesktopOptions options() {
        DesktopOptions o = testWindowOptions(log, 1); // a scratch save: the default
        o.captureFolder = folder;
        return o;
    }
    std::unique_ptr<DesktopGame> openGame() { return DesktopGame::open(options(), error); }

    // The share of the bar's middle row drawn in its own colour.
    double drawnFill(const Image& img, const UiNode& bar, Colour8 colour) {
        const glm::ivec2 a = pixelOf(img, {bar.area.x, bar.area.y + bar.area.height / 2});
        const glm::ivec2 b =
            pixelOf(img, {bar.area.x + bar.area.width, bar.area.y + bar.area.height / 2});
        int lit = 0;
        for (int x = a.x; x < b.x; ++x)
            if (distance(rgb(img.at(x, a.y)), colour) < 40)
                ++lit;
        return static_cast<double>(lit) / static_cast<double>(b.x - a.x);
    }
    void send(SDL_Event ev) { game->handleEvent(ev); }
    static SDL_Event key(Uint32 type, SDL_Keycode sym) {
        SDL_Event ev{};
        ev.type = type;
        ev.key.keysym.sym = sym;
        return ev;
    }

    std::string folder;
};

const Colour8 kRetryOrange{242, 140, 38};

// The colour the grip bar is drawn in at this moment of the game.
Colour8 gripColourNow(const Engine& engine, float fill) {
    const Colour c = RideFeel::gripColour(fill, engine.scaledTime());
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
}

// The leak check at exit stops every thread; one that is still exiting then crashes it.
TEST_F(DesktopCaptureTest, DrawingStartsNoThreadsThatOutliveTheTest) {
    runFor(0.5);
    shot();
    // The advertising service's own thread lives as long as the game and is joined with it.
    long threads = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name != ServiceTimeline::kThreadName)
            ++threads;
    }
    EXPECT_EQ(threads, 1);
}

TEST_F(DesktopCaptureTest, TheUiAtlasTakesPicturesUntilFullThenStartsAgainAfterTheFrame) {
    // Sixteen pictures of 500 x 500 fill it (with their borders, four to a shelf, four
    // shelves); the seventeenth is drawn from its own texture until the frame ends.
    Image big(500, 500);
    big.set(0, 0, {255, 0, 0, 255});
    std::vector<Texture> pictures;
    for (int i = 0; i < 17; ++i)
        pictures.emplace_back(big);
    UiAtlas atlas;
    std::vector<UiAtlas::Place> places;
    for (int i = 0; i < 16; ++i) {
        const std::optional<UiAtlas::Place> p = atlas.place(pictures[static_cast<std::size_t>(i)]);
        ASSERT_TRUE(p.has_value()) << i;
        EXPECT_NEAR(p->u1 - p->u0, 500.0f / UiAtlas::kSize, 1e-6);
        for (const UiAtlas::Place& q : places) // no two overlap
            EXPECT_TRUE(p->u0 >= q.u1 || q.u0 >= p->u1 || p->v0 >= q.v1 || q.v0 >= p->v1);
        places.push_back(*p);
    }
    EXPECT_FALSE(atlas.place(pictures[16]).has_value());
    // What is in keeps its place for the rest of the frame.
    const std::optional<UiAtlas::Place> again = atlas.place(pictures[3]);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->u0, places[3].u0);
    EXPECT_EQ(again->v0, places[3].v0);
    atlas.endFrame();
    EXPECT_TRUE(atlas.place(pictures[16]).has_value());
    // Too big for it: its own texture it is.
    EXPECT_FALSE(atlas.place(Texture(Image(UiAtlas::kSize, 4))).has_value());
    EXPECT_FALSE(atlas.place(Texture()).has_value());
}

TEST_F(DesktopCaptureTest, TheBullStandsApartFromTheArena) {
    runFor(3.0);
    const Image withBull = shot();
    GameObject* bull = game->engine().findByName("Bull");
    ASSERT_NE(bull, nullptr);
    bull->setActive(false);
    const Image without = shot();
    bull->setActive(true);
    ASSERT_EQ(withBull.width, 540);
    ASSERT_EQ(withBull.height, 960);
    int changed = 0;
    glm::ivec2 lo(100000), hi(-1);
    for (int y = 0; y < withBull.height; ++y)
        for (int x = 0; x < withBull.width; ++x)
            if (distance(rgb(withBull.at(x, y)), rgb(without.at(x, y))) > 60) {
                ++changed;
                lo = glm::min(lo, glm::ivec2(x, y));
                hi = glm::max(hi, glm::ivec2(x, y));
            }
    // A bull and its rider cover a good part of the picture ...
    EXPECT_GT(changed, 8000);
    // ... right where the camera sees the bull's body.
    GameObject* body = game->engine().findByName("BullBody");
    ASSERT_NE(body, nullptr);
    const auto view = cameraView(game->engine(), 540.0f / 960.0f);
    ASSERT_TRUE(view.has_value());
    const glm::vec4 clip = view->projection * view->view * drawMatrix(*body)[3];
    const int px = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * 540.0f);
    const int py = static_cast<int>((0.5f - clip.y / clip.w * 0.5f) * 960.0f);
    EXPECT_GE(px, lo.x);
    EXPECT_LE(px, hi.x);
    EXPECT_GE(py, lo.y);
    EXPECT_LE(py, hi.y);
    EXPECT_GT(distance(rgb(withBull.at(px, py)), rgb(without.at(px, py))), 60);
}

TEST_F(DesktopCaptureTest, TheHealthBarIsDrawnAsFullAsTheGameSays) {
    UIImage* bar = UIManager::Instance() ? UIManager::Instance()->healthBar : nullptr;
    ASSERT_NE(bar, nullptr);
    // Untouched, the grip runs down after the first landing; check it full and part way.
    bool sawPartial = false;
    for (double t : {1.0, 4.0, 1.5}) {
        runFor(t);
        const Image img = shot();
        const double fill = bar->fillAmount();
        sawPartial = sawPartial || (fill > 0.05 && fill < 0.95);
        EXPECT_NEAR(
            drawnFill(img, node("HealthBar"), gripColourNow(game->engine(), bar->fillAmount())),
            fill, 0.02)
            << "game fill " << fill;
    }
    EXPECT_TRUE(sawPartial);
}

TEST_F(DesktopCaptureTest, TheHealthBarFollowsTheAutoplayBot) {
    UIImage* bar = UIManager::Instance()->healthBar;
    AutoplayBot bot(game->engine(), 200, 5.0, 1);
    for (int i = 0; i < 4; ++i) {
        runFor(2.0, &bot);
        const Image img = shot();
        EXPECT_NEAR(
            drawnFill(img, node("HealthBar"), gripColourNow(game->engine(), bar->fillAmount())),
            bar->fillAmount(), 0.02)
            << "at " << 2 * (i + 1) << " s";
    }
}

TEST_F(DesktopCaptureTest, AFallBringsTheGameOverScreen) {
    runFor(3.0);
    const Image riding = shot();
    runFor(7.0); // thrown at the first landing, the screen 4 s later
    ASSERT_NE(game->engine().findByName("GameOverMenu"), nullptr);
    const Image over = shot();
    // Between the retry button's icon and its label.
    const UiNode& retry = node("RetryButton");
    const glm::vec2 retryFace{retry.area.x + 80.0f, retry.area.y + retry.area.height - 10.0f};
    EXPECT_GT(distance(rgb(riding.at(pixelOf(riding, retryFace).x, pixelOf(riding, retryFace).y)),
                       kRetryOrange),
              60);
    const glm::ivec2 r = pixelOf(over, retryFace);
    EXPECT_LT(distance(rgb(over.at(r.x, r.y)), kRetryOrange), 30);
    // The red title is written across the top.
    const UiNode& title = node("GameOverTitle");
    int red = 0;
    for (float x = title.area.x; x < title.area.x + title.area.width; x += 1.0f)
        for (float y = title.area.y; y < title.area.y + title.area.height; y += 1.0f) {
            const glm::ivec2 p = pixelOf(over, {x, y});
            const Rgba c = over.at(p.x, p.y);
            red += c.r > 200 && c.g < 150 && c.b < 130;
        }
    EXPECT_GT(red, 1500);
    // The shade dims the arena behind it.
    const glm::ivec2 sky = pixelOf(over, {20.0f, 700.0f});
    const Rgba before = riding.at(sky.x, sky.y), after = over.at(sky.x, sky.y);
    EXPECT_LT(after.r + after.g + after.b, (before.r + before.g + before.b) * 0.7);
}

TEST_F(DesktopCaptureTest, KeysAndTheMouseWorkTheButtons) {
    runFor(1.0);
    const UiNode holder = node("HolderButton");
    // Inside the rounded face, off the icon and the label, also once the press has sunk it.
    const glm::vec2 corner{holder.area.x + 30.0f, holder.area.y + holder.area.height / 2.0f};
    const Image up = shot();
    send(key(SDL_KEYDOWN, SDLK_SPACE));
    EXPECT_TRUE(UIManager::Instance()->holerBtnDown);
    const Image down = shot();
    const glm::ivec2 p = pixelOf(up, corner);
    const Rgba a = up.at(p.x, p.y), b = down.at(p.x, p.y);
    EXPECT_LT(b.b, a.b * 0.8); // pressed: darker
    send(key(SDL_KEYUP, SDLK_SPACE));
    EXPECT_FALSE(UIManager::Instance()->holerBtnDown);

    send(key(SDL_KEYDOWN, SDLK_ESCAPE));
    send(key(SDL_KEYUP, SDLK_ESCAPE));
    runFor(0.1);
    ASSERT_NE(game->engine().findByName("PausedScreen"), nullptr);
    // Clicking Resume with the mouse goes back to the ride.
    const glm::vec2 resume{node("ResumeButton").area.x + 20.0f,
                           node("ResumeButton").area.y + 20.0f};
    send(mouse(SDL_MOUSEBUTTONDOWN, resume));
    send(mouse(SDL_MOUSEBUTTONUP, resume));
    runFor(0.1);
    EXPECT_EQ(game->engine().findByName("PausedScreen"), nullptr);
    EXPECT_FLOAT_EQ(game->engine().timeScale(), 1.0f);
}

TEST_F(DesktopCaptureTest, TheCaptureKeyWritesADoubleSizePictureAndAsksForThePhoneSize) {
    runFor(0.5);
    send(key(SDL_KEYDOWN, SDLK_g));
    game->step(kFixedFrameSeconds);
    game->drawAndPresent();
    send(key(SDL_KEYUP, SDLK_g));
    const std::string path = folder + "/ScreenShot-540X960-0.png";
    ASSERT_TRUE(std::filesystem::exists(path));
    std::string why;
    const auto img = readPng(path, why);
    ASSERT_TRUE(img.has_value()) << why;
    EXPECT_EQ(img->width, 1080);
    EXPECT_EQ(img->height, 1920);
    EXPECT_EQ(game->store().getInt(keys::number, -1), 1);
    // The game asked for the phone's size; on a 1024-pixel-high desktop the window gets the
    // largest size of that shape that fits.
    ASSERT_TRUE(game->display().lastRequest().has_value());
    EXPECT_EQ(game->display().lastRequest()->width, 640);
    EXPECT_EQ(game->display().lastRequest()->height, 1136);
    for (int i = 0; i < 100 && game->display().width() == 540; ++i) {
        game->pollEvents();
        game->step(kFixedFrameSeconds);
    }
    EXPECT_LE(game->display().height(), 1024);
    EXPECT_GT(game->display().height(), 960);
    EXPECT_NEAR(static_cast<double>(game->display().width()) / game->display().height(),
                640.0 / 1136.0, 0.005);
    EXPECT_EQ(game->engine().screen().width, game->display().width());
}

TEST_F(DesktopCaptureTest, AWideWindowShowsThePictureBetweenBlackBars) {
    runFor(1.0);
    game->window().resize(800, 960, false);
    for (int i = 0; i < 100 && game->window().drawableSize().x != 800; ++i)
        game->pollEvents();
    ASSERT_EQ(game->window().drawableSize().x, 800);
    const Image img = shot();
    ASSERT_EQ(img.width, 800);
    for (int y : {10, 480, 950}) {
        EXPECT_EQ(rgb(img.at(5, y)).r + rgb(img.at(5, y)).g + rgb(img.at(5, y)).b, 0);
        EXPECT_EQ(rgb(img.at(794, y)).r + rgb(img.at(794, y)).g, 0);
    }
    const Rgba mid = img.at(400, 480);
    EXPECT_GT(mid.r + mid.g + mid.b, 60);
    // The layout's left edge sits at x = 130: the bar starts there.
    EXPECT_GT(img.at(131, 300).r + img.at(131, 300).g + img.at(131, 300).b, 30);
}

// Through whole rides of every bull type, ridden and not, every frame has the seat on the
// drawn back: the rules leave the seat where it was at each jerk, the drawing brings the back
// to it. After a fall the empty seat stays on the bull.
TEST_F(DesktopCaptureTest, TheSeatMeetsTheDrawnBackOnEveryFrameOfEveryBull) {
    struct Case {
        int level;
        int bullType;
        bool ridden;
    };
    const Case cases[] = {{1, 0, true}, {2, 1, true},  {3, 2, true},
                          {6, 3, true}, {6, 3, false}, {2, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.ridden ? " ridden" : " left alone"));
        GameManager::gameStart = true;
        ASSERT_TRUE(game->startScene(c.level));
        Bull* bull = game->engine().findComponent<Bull>();
        ASSERT_NE(bull, nullptr);
        ASSERT_EQ(bull->playerType, c.bullType);
        const BullLook* look = bull->object().get<BullLook>();
        ASSERT_NE(look, nullptr);
        std::unique_ptr<AutoplayBot> bot;
        if (c.ridden)
            bot = std::make_unique<AutoplayBot>(game->engine(), 150, 9.0, 2);
        float worst = 0.0f, lowest = 1e9f;
        int jerkFrames = 0;
        for (int frame = 0; frame < 9 * 60; ++frame) {
            if (bot)
                bot->beforeFrame(kFixedFrameSeconds);
            game->step(kFixedFrameSeconds);
            const float gap = saddleGap(*bull, *look, game->feel().poses(game->engine()));
            worst = std::max(worst, std::abs(gap));
            jerkFrames += bull->jurk;
            lowest = std::min(lowest, bull->object().transform().worldPosition().y);
            ASSERT_LT(std::abs(gap), 0.06f)
                << "frame " << frame << (bull->jurk ? " (jerking)" : "");
        }
        // The rides really jerked, and the bull object went as low as the rules take it.
        EXPECT_GT(jerkFrames, 60);
        EXPECT_NEAR(lowest, bull->moveToY, 1e-3f);
        EXPECT_EQ(GameManager::gameStart, c.ridden) << "the ride's outcome";
    }
}

TEST_F(DesktopCaptureTest, TheSameMomentOfTheSameRideLooksTheSame) {
    AutoplayBot bot(game->engine(), 150, 6.0, 3);
    runFor(2.5, &bot);
    const Image first = shot();
    game.reset();
    GameManager::gameStart = true;
    UIManager::resetRunStatics();
    game = openGame();
    ASSERT_NE(game, nullptr) << error;
    ASSERT_TRUE(game->startScene(1));
    AutoplayBot again(game->engine(), 150, 6.0, 3);
    runFor(2.5, &again);
    const Image second = shot();
    EXPECT_EQ(first.pixels, second.pixels);
}

// A frame prepared ahead (its shapes placed while the frame before is finished) is drawn as
// one placed and drawn at once, also when a capture drew a frame of its own in between.
TEST_F(DesktopCaptureTest, AFramePreparedAheadIsDrawnAsOneDrawnAtOnce) {
    AutoplayBot bot(game->engine(), 150, 6.0, 3);
    runFor(2.5, &bot);
    auto drawnFrame = [&] {
        return readBackOpaque(game->display().width(), game->display().height());
    };
    game->prepareFrame();
    game->present();
    game->drawPrepared();
    const Image ahead = drawnFrame();
    game->drawPrepared(); // nothing prepared any more: placed again and drawn
    const Image atOnce = drawnFrame();
    EXPECT_EQ(ahead.pixels, atOnce.pixels);
    // The arena is in it: just above the buttons, below the bull, lies the ring's sand.
    const Lighting* light = game->engine().findComponent<Lighting>();
    ASSERT_NE(light, nullptr);
    const Colour8 sky{static_cast<int>(light->sky.r * 255), static_cast<int>(light->sky.g * 255),
                      static_cast<int>(light->sky.b * 255)};
    EXPECT_GT(distance(rgb(ahead.at(ahead.width / 2, ahead.height * 3 / 4 - 8)), sky), 60);

    game->prepareFrame();
    const Image captured = shot();
    game->drawPrepared();
    EXPECT_EQ(drawnFrame().pixels, atOnce.pixels);
    // The capture, drawn off screen from scratch, differs from the window's frame in a few
    // edge pixels at most: nothing of the frame went missing on the way.
    ASSERT_EQ(captured.pixels.size(), atOnce.pixels.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < captured.pixels.size(); ++i)
        differing += captured.pixels[i] != atOnce.pixels[i];
    EXPECT_LT(differing, captured.pixels.size() / 1000);
    game->present();
}

// The still part keeps only what the camera may see, so a camera that turns where it stands
// has it placed again; one that stays has it kept.
TEST_F(DesktopCaptureTest, ACameraTurningWhereItStandsHasTheArenaPlacedAgain) {
    runFor(1.0);
    (void)shot();
    const int placed = game->renderer().stillRebuilds();
    (void)shot();
    EXPECT_EQ(game->renderer().stillRebuilds(), placed);
    GameObject* camera = game->engine().findByName("Main Camera");
    ASSERT_NE(camera, nullptr);
    camera->transform().localEuler.y += 90.0f;
    (void)shot();
    EXPECT_EQ(game->renderer().stillRebuilds(), placed + 1);
}

// Under lamps the still marks on the floor (the pools of light, the posts' shadows) are drawn
// once and looked up as the floor is drawn: a landing's shake moves them with the floor.
TEST_F(DesktopCaptureTest, AShakenLampLitFloorKeepsItsMarksUnderIt) {
    ASSERT_TRUE(game->startScene(7));
    runFor(0.5);
    const int width = game->display().width(), height = game->display().height();
    std::string why;
    FrameExtras shaking;
    const glm::ivec2 shake{5, 9};
    shaking.scene.shakePixels = glm::vec2(shake);
    const std::optional<Image> still =
        game->renderer().capture(game->engine(), width, height, why, {});
    const std::optional<Image> shaken =
        game->renderer().capture(game->engine(), width, height, why, shaking);
    ASSERT_TRUE(still && shaken) << why;
    // The floor at the left, above the buttons: only what never moves lies on it. The shake
    // moves the picture right by x and up by y.
    int compared = 0, alike = 0;
    for (int y = 600; y < 720; ++y)
        for (int x = 40; x < 130; ++x, ++compared)
            alike += distance(rgb(still->at(x, y)), rgb(shaken->at(x + shake.x, y - shake.y))) <= 3;
    EXPECT_GT(alike, compared * 99 / 100);
}

TEST_F(DesktopCaptureTest, PagesGlidingPastAScrollerWindowAreSeenOnlyInsideIt) {
    // A 300-wide window in the middle of the screen over three flat pages: red, green, blue.
    Engine& e = game->engine();
    HorizontalPageScroller* scroller = nullptr;
    e.registerScene(50, [&](Engine& en) {
        GameObject& canvas = en.create("Canvas");
        canvas.add<UIRect>()->size = {540, 960};
        GameObject& window = en.create("Window", "", &canvas);
        window.add<UIRect>()->size = {300, 400};
        GameObject& content = en.create("Content", "", &window);
        const Colour colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
        for (const Colour& c : colours)
            en.create("Page", "", &content).add<UIImage>()->colour = c;
        scroller = window.add<HorizontalPageScroller>();
    });
    ASSERT_TRUE(game->startScene(50));
    scroller->nextPage();
    for (int i = 0; i < 8; ++i)
        game->step(1.0 / 60.0);
    const float x = scroller->contentPosition();
    ASSERT_LT(x, -60.0f);
    ASSERT_GT(x, -240.0f);
    const Image img = shot();
    // Red on the window's left, green on its right, nothing of either beside the window.
    const float left = 120.0f, right = 420.0f;
    const Colour8 red = rgb(img.at(pixelOf(img, {left + 5, 480}).x, pixelOf(img, {0, 480}).y));
    const Colour8 green = rgb(img.at(pixelOf(img, {right - 5, 480}).x, pixelOf(img, {0, 480}).y));
    EXPECT_GT(red.r, 200);
    EXPECT_LT(red.g, 60);
    EXPECT_GT(green.g, 200);
    EXPECT_LT(green.r, 60);
    // Beside the window the background shows, as in the screen's corner.
    const Colour8 background = rgb(img.at(2, 2));
    for (float outside : {left - 5, right + 5}) {
        const Colour8 c = rgb(img.at(pixelOf(img, {outside, 480}).x, pixelOf(img, {0, 480}).y));
        EXPECT_LT(distance(c, background), 10) << outside;
    }
}

} // namespace
} // namespace bullride::testing
