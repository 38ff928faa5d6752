// The bull and its rider read at a glance against every arena: along their silhouette, what is
// drawn stands out from what lies behind it by a luminance contrast of at least 3 to 1
// (relative luminance of sRGB, as for text on a screen). Levels 1, 4 and 7 are one of each
// arena; each is looked at three times in its first seconds, while the bull spins and around
// a jerk (level 1's winds up from 2.0 s and bucks at 3.73 s).
//
// How it is measured, on the same frame drawn three ways: as it is; with the bull and rider in
// a flat key colour (where that differs is their body); without them (what lies behind).
// From each pixel on the body's edge the test walks straight out, across the line drawn round
// it, and takes the strongest contrast between a pixel drawn there and the pixel behind it:
// the eye reads an edge by its strongest step. The bulk of the edge must hold 3:1: a few
// pixels may not (dust drawn over a hoof, the floor's shadow under it missing from the picture
// behind, a corner the rasteriser leaves a pixel short), so 90% of the edge points must.
// Runs under Xvfb (xvfb-run -a ctest); without a display every test here is skipped.
#include "LeakCheckSupport.h"
#include "TestWindowOptions.h"
#include "desktop/DesktopGame.h"
#include "render/BullOutline.h"
#include "render/FramePacer.h"
#include "render/FrameRenderer.h"
#include "ride/GameManager.h"
#include "uimanager/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace bullride::testing {
namespace {

using namespace desktop;
using render::Image;
using render::MeshDraw;
using render::Rgba;

double luminance(Rgba c) {
    auto linear = [](std::uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrast(Rgba a, Rgba b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct EdgeContrast {
    int points = 0, standingOut = 0;
    double share() const { return points > 0 ? static_cast<double>(standingOut) / points : 0.0; }
};

// `drawn`, `keyed` (the body in a key colour) and `behind` (without the body) of one frame.
EdgeContrast edgeContrast(const Image& drawn, const Image& keyed, const Image& behind,
                          int lineWidth) {
    const int w = drawn.width, h = drawn.height;
    auto differs = [](Rgba a, Rgba b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24;
    };
    std::vector<char> body(static_cast<std::size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            body[static_cast<std::size_t>(y) * w + x] = differs(drawn.at(x, y), keyed.at(x, y));
    auto inBody = [&](int x, int y) { return body[static_cast<std::size_t>(y) * w + x] != 0; };
    EdgeContrast e;
    const int reach = lineWidth + 1;
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int y = reach; y < h - reach; ++y)
        for (int x = reach; x < w - reach; ++x) {
            if (!inBody(x, y))
                continue;
            for (const auto& d : steps) {
                if (inBody(x + d[0], y + d[1]))
                    continue;
                double best = 1.0;
                for (int k = 0; k <= reach; ++k) {
                    const int px = x + d[0] * k, py = y + d[1] * k;
                    best = std::max(best, contrast(drawn.at(px, py), behind.at(px, py)));
                }
                ++e.points;
                e.standingOut += best >= 3.0;
            }
        }
    return e;
}

class BullContrastWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameManager::gameStart = true;
        UIManager::resetRunStatics();
        game = DesktopGame::open(testWindowOptions(log, 1), error);
        if (!game)
            GTEST_SKIP() << "no display to draw on: " << error;
        keepLoadedLibrariesForLeakCheck();
        renderer = std::make_unique<render::FrameRenderer>(log);
        ASSERT_TRUE(renderer->init());
    }
    void TearDown() override {
        renderer.reset();
        game.reset();
        UIManager::resetRunStatics();
    }
    void runFor(double seconds) {
        for (long i = render::framesForSeconds(seconds); i > 0; --i)
            game->step(render::kFixedFrameSeconds);
    }

    // The frame now, its bull and rider as drawn, keyed, or left out; no UI over it.
    enum class Body { Drawn, Keyed, Left };
    Image shot(Body body) {
        Engine& engine = game->engine();
        render::FrameExtras fx = game->feel().extras(engine);
        std::vector<MeshDraw> scene =
            fx.scene.replay ? *fx.scene.replay : render::collectMeshes(engine, fx.scene.poses);
        render::BullOutline parts;
        parts.find(engine);
        for (std::vector<MeshDraw>* list : {&scene, &fx.scene.extra}) {
            if (body == Body::Left)
                std::erase_if(*list, [&](const MeshDraw& d) { return parts.outlines(d); });
            if (body == Body::Keyed)
                for (MeshDraw& d : *list)
                    if (parts.outlines(d))
                        d.colour = {0.0f, 1.0f, 1.0f, 1.0f};
        }
        fx.scene.replay = &scene;
        fx.ui = {};
        fx.ui.layout = std::vector<render::UiNode>{};
        std::string why;
        std::optional<Image> img =
            renderer->capture(engine, game->display().width(), game->display().height(), why, fx);
        EXPECT_TRUE(img.has_value()) << why;
        return img ? *img : Image();
    }

    CapturedLog log;
    std::string error;
    std::unique_ptr<DesktopGame> game;
    std::unique_ptr<render::FrameRenderer> renderer;
};

TEST_F(BullContrastWindowTest, TheBullStandsOutFromEveryArena) {
    for (const int level : {1, 4, 7}) {
        ASSERT_TRUE(game->startScene(level));
        double at = 0.0;
        for (const double moment : {1.0, 2.8, 3.85}) {
            runFor(moment - at);
            at = moment;
            const Image drawn = shot(Body::Drawn);
            const Image keyed = shot(Body::Keyed);
            const Image behind = shot(Body::Left);
            ASSERT_FALSE(drawn.empty());
            const int line =
                static_cast<int>(std::ceil(render::BullOutline::outerPixels(drawn.height)));
            const EdgeContrast e = edgeContrast(drawn, keyed, behind, line);
            ASSERT_GT(e.points, 200) << "level " << level << " at " << moment << " s";
            EXPECT_GE(e.share(), 0.9)
                << "level " << level << " at " << moment << " s: " << e.standingOut << " of "
                << e.points << " edge points stand out by 3:1";
        }
    }
}

} // namespace
} // namespace bullride::testing
