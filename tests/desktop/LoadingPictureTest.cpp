/*
 * Opens the desktop game with a hidden window, stops at the loading picture and checks its size
 * and colour.
 */
#include "LeakCheckSupport.h"
#include "desktop/DesktopGame.h"

#include <gtest/gtest.h>

namespace bullride::testing {
namespace {

using namespace bullride::render;

using namespace desktop;

// The window shows something at once, before the save, the shaders or a scene are there.
TEST(LoadingPictureTest, TheWindowShowsTheSkyBeforeAnythingElseIsReady) {
    CapturedLog log;
    DesktopOptions o;
    o.window.hidden = true;
    o.audio = false;
    o.log = &log;
    o.loadingPictureOnly = true;
    std::string error;
    std::unique_ptr<DesktopGame> game = DesktopGame::open(o, error);
    if (!game)
        GTEST_SKIP() << "no display to draw on: " << error;
    // Comes after opening, since it keeps only libraries that are already loaded.
    keepLoadedLibrariesForLeakCheck();
    ASSERT_TRUE(game->loadingPicture().has_value());
    const Image& picture = *game->loadingPicture();
    EXPECT_EQ(picture.width, 540);
    EXPECT_EQ(picture.height, 960);
    // Corners, edge middles and centre; 959 and 539 are the last row and column.
    for (int y : {0, 480, 959})
        for (int x : {0, 270, 539})
            EXPECT_EQ(picture.at(x, y), (Rgba{250, 148, 92, 255})) << x << "," << y;
}

} // namespace
} // namespace bullride::testing
