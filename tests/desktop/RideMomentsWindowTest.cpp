// A ride's moments in a real (virtual) window, stepped at 0.05 s as a player steps through
// them: level 1 left alone, its first jerk's wind-up and buck, and the throw at its landing;
// level 1 ridden to the end, and the finish.
// With BULLRIDE_CAPTURES set to a folder, every step is written there as a PNG file (the
// README's wind-up and throw come from here).
// Runs under Xvfb (xvfb-run -a ctest); without a display every test here is skipped.
#include "WindowTest.h"
#include "common/Autoplay.h"
#include "render/FramePacer.h"
#include "render/UiLayout.h"
#include "uimanager/UIManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace bullride::testing {
namespace {

using namespace desktop;
using render::Image;
using render::Rgba;

class RideMomentsWindowTest : public WindowTest {
protected:
    void SetUp() override {
        if (!openWindow(testWindowOptions(log, 1)))
            return;
        ASSERT_TRUE(game->startScene(1));
        if (const char* dir = std::getenv("BULLRIDE_CAPTURES"))
            captures = dir;
    }
};

// Where the cowgirl's pink shirt is drawn, and how much of it: the rider on the bull, in the
// air or in the dirt is always somewhere on the picture.
struct Seen {
    int pixels = 0;
    double x = 0, y = 0;
};
Seen shirtOf(const Image& img) {
    Seen s;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const Rgba c = img.at(x, y);
            if (c.r > 150 && c.r > c.g + 80 && c.b > c.g + 30 && c.b + 30 < c.r) {
                ++s.pixels;
                s.x += x;
                s.y += y;
            }
        }
    if (s.pixels > 0) {
        s.x /= s.pixels;
        s.y /= s.pixels;
    }
    return s;
}

// From the snort to well after the throw: the rider does not jump across the picture from one
// step to the next, is seen on most steps (the bull may stand between them and the camera),
// and ends up away from where they sat.
TEST_F(RideMomentsWindowTest, TheWindUpAndTheThrowCarryOnFromStepToStep) {
    runFor(1.9);
    const Seen seated = shirtOf(shot());
    ASSERT_GT(seated.pixels, 100) << "the rider is seen on the bull";
    Seen last = seated;
    int step = 0, width = 0, steps = 0, seen = 0;
    for (double t = 1.9; t < 6.0; t += 0.05, ++step) {
        runFor(0.05);
        const Image img = shot();
        width = img.width;
        char name[32];
        std::snprintf(name, sizeof name, "ride-%03d", step);
        keep(img, name);
        const Seen now = shirtOf(img);
        ++steps;
        if (now.pixels < 40)
            continue;
        ++seen;
        if (last.pixels >= 40) {
            EXPECT_LT(std::hypot(now.x - last.x, now.y - last.y), img.width * 0.12) << "at " << t;
        }
        last = now;
    }
    ASSERT_TRUE(UIManager::Instance()->bulked) << "left alone, the rider is thrown";
    EXPECT_GT(seen, steps * 2 / 3);
    EXPECT_GT(std::hypot(last.x - seated.x, last.y - seated.y), width * 0.05)
        << "the rider lies away from the seat";
}

// A finish: the card is shown at once but drawn rising from below over the celebrating arena,
// in its place within a second; confetti falls over the card.
TEST_F(RideMomentsWindowTest, TheWinsCardRisesOverTheCelebration) {
    AutoplayBot bot(game->engine(), 150, 9.0, 4);
    for (long i = 0; i < framesForSeconds(20.0) && !game->engine().findByName("LevelCompleted");
         ++i) {
        bot.beforeFrame(kFixedFrameSeconds);
        game->step(kFixedFrameSeconds);
    }
    ASSERT_NE(game->engine().findByName("LevelCompleted"), nullptr) << "the expert bot finishes";
    const std::vector<render::UiNode> nodes = render::layoutUi(game->engine());
    const render::UiNode* band = render::findNode(nodes, "CompletedCardBand");
    ASSERT_NE(band, nullptr);
    // The band's green at its place, in the picture (top row first, 540 x 960), along its
    // length: a paper of confetti may lie on it here and there.
    auto bandShown = [&](const Image& img) {
        int green = 0;
        for (int k = 1; k <= 9; ++k) {
            const float x = band->area.x + band->area.width * static_cast<float>(k) / 10.0f;
            const float y = band->area.y + band->area.height * 0.2f;
            const Rgba c = img.at(static_cast<int>(x), img.height - 1 - static_cast<int>(y));
            green += c.g > 150 && c.r < 120 && c.b < 140;
        }
        return green >= 6;
    };
    int step = 0;
    bool risingSeen = false;
    for (double t = 0.0; t < 1.6; t += 0.05, ++step) {
        bot.beforeFrame(kFixedFrameSeconds);
        runFor(0.05);
        const Image img = shot();
        char name[32];
        std::snprintf(name, sizeof name, "win-%03d", step);
        keep(img, name);
        if (t < 0.2)
            risingSeen = risingSeen || !bandShown(img);
        if (t > 1.0) {
            EXPECT_TRUE(bandShown(img)) << "in place at " << t;
        }
    }
    EXPECT_TRUE(risingSeen) << "the card does not cover the arena at once";
}

} // namespace
} // namespace bullride::testing
