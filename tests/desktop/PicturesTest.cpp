/*
 * Checks the still pictures the game makes and stores: PNG files written and read back, padlocks
 * and icons drawn by picture name, and text set as an image. The tests share no state, and each
 * builds its own images and looks at single pixels or counts inked ones. Only the PNG tests use
 * the disk, and the text test depends on a font being installed.
 */
#include "base/Log.h"
#include "desktop/PngWriter.h"
#include "render/PictureArt.h"
#include "render/TextRaster.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace bullride::desktop {
namespace {

using namespace bullride::render;

// The process id in the name keeps test processes running at the same time from writing over each
// other's files.
std::string tempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            ("bullride-" + std::to_string(getpid()) + "-" + name))
        .string();
}

TEST(PngWriter, WritesAndReadsBackEveryPixel) {
    // Width and height differ, so swapped axes or a wrong row length would show up in the
    // comparison.
    Image img(7, 3);
    // Each pixel gets its own colour, and alpha varies too: the last one, at (6, 2), is 180, 160,
    // 7, 249. A lost alpha channel or a shifted row cannot pass unnoticed.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x)
            img.set(x, y,
                    {static_cast<std::uint8_t>(x * 30), static_cast<std::uint8_t>(y * 80), 7,
                     static_cast<std::uint8_t>(255 - x)});
    const std::string path = tempPath("roundtrip.png");
    std::string error;
    ASSERT_TRUE(writePng(path, img, error)) << error;
    const auto back = readPng(path, error);
    ASSERT_TRUE(back.has_value()) << error;
    EXPECT_EQ(back->width, 7);
    EXPECT_EQ(back->height, 3);
    EXPECT_EQ(back->pixels, img.pixels);
    std::filesystem::remove(path);
}

TEST(PngWriter, FailuresAreReportedNotThrown) {
    std::string error;
    EXPECT_FALSE(writePng("/nonexistent-folder/x/a.png", Image(2, 2), error));
    EXPECT_FALSE(error.empty());
    // Cleared before each call, so a message left by the previous failure cannot pass for this
    // one's.
    error.clear();
    EXPECT_FALSE(writePng(tempPath("empty.png"), Image(), error));
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_FALSE(readPng("/nonexistent-folder/a.png", error).has_value());
    EXPECT_FALSE(error.empty());
}

TEST(PictureArt, LockPicturesArePadlocksByName) {
    struct Case {
        const char* name;
        Art art;
    };
    // The two open names also contain "locked" in some mix of capitals, so a plain search for that
    // word would wrongly give them the closed padlock.
    const Case cases[] = {{"levelsLocked", Art::Padlock},
                          {"environmentLocked", Art::Padlock},
                          {"lock", Art::Padlock},
                          {"level2UnLocked", Art::OpenPadlock},
                          {"unlockedBull", Art::OpenPadlock},
                          {"bull1", Art::None},
                          {"", Art::None}};
    for (const Case& c : cases)
        EXPECT_EQ(artFor(c.name), c.art) << c.name;
}

TEST(PictureArt, APadlockHasABodyAShackleAndClearCorners) {
    // The sample points below are tied to this size of 64 and count y downwards: the body is
    // sampled at row 48, the shackle above it at row 20.
    const Image closed = drawArt(Art::Padlock, 64);
    ASSERT_EQ(closed.width, 64);
    EXPECT_EQ(closed.at(0, 0).a, 0);     // clear corner
    EXPECT_EQ(closed.at(20, 48).a, 255); // the body
    EXPECT_GT(closed.at(20, 48).r, 200); // brass
    EXPECT_LT(closed.at(32, 40).r, 100); // the key hole
    EXPECT_EQ(closed.at(44, 20).a, 255); // the shackle's right post, in the body
    const Image open = drawArt(Art::OpenPadlock, 64);
    EXPECT_EQ(open.at(44, 20).a, 0); // lifted out
    EXPECT_NE(open.pixels, closed.pixels);
    EXPECT_EQ(drawArt(Art::None, 16).at(8, 8).a, 0);
}

// Every button and HUD icon by its picture name: drawn in white on a clear ground (the coin in
// its own gold), with ink in its middle and clear corners.
TEST(PictureArt, IconsAreDrawnByName) {
    struct Case {
        const char* name;
        Art art;
    };
    const Case cases[] = {
        {"IconGrip", Art::Grip},     {"IconBolt", Art::Bolt},   {"IconPause", Art::Pause},
        {"IconPlay", Art::Play},     {"IconRetry", Art::Retry}, {"IconHome", Art::Home},
        {"IconCross", Art::Cross},   {"IconCoin", Art::Coin},   {"IconFlag", Art::Flag},
        {"IconBull", Art::BullHead}, {"IconStar", Art::Star},   {"IconNothing", Art::None}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(artFor(c.name), c.art);
        // A picture with no art has no ink, so it would fail the lower bound below.
        if (c.art == Art::None)
            continue;
        const Image img = drawArt(c.art, 64);
        EXPECT_EQ(img.at(0, 0).a, 0);
        EXPECT_EQ(img.at(63, 63).a, 0);
        // Counts nearly opaque pixels only, leaving out faint edges. Of 4096 pixels, 342 to 3071
        // must be inked.
        int inked = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                inked += img.at(x, y).a > 200;
        EXPECT_GT(inked, 64 * 64 / 12) << "a shape, not a sliver";
        EXPECT_LT(inked, 64 * 64 * 3 / 4);
    }
}

TEST(TextRaster, SetsTextsInWhiteAtTheAskedSize) {
    CapturedLog log;
    TextRaster raster(log);
    // The font belongs to the machine, not the code, so its absence skips the test.
    if (!raster.ready())
        GTEST_SKIP() << "no DejaVu font installed";
    const Image small = raster.render("HOLD", 20, TextAlign::Centre);
    const Image big = raster.render("HOLD", 40, TextAlign::Centre);
    ASSERT_FALSE(small.empty());
    // Twice the size should give about twice the height; asking for only half as much again leaves
    // room for rounding to whole pixels.
    EXPECT_GT(big.height, small.height * 3 / 2);
    EXPECT_GT(big.width, small.width * 3 / 2);
    int inked = 0;
    for (int y = 0; y < big.height; ++y)
        for (int x = 0; x < big.width; ++x)
            if (big.at(x, y).a > 128) {
                ++inked;
                EXPECT_EQ(big.at(x, y).r, 255);
            }
    // Without this, a picture with no ink would pass, as the colour check in the loop would never
    // run.
    EXPECT_GT(inked, 100);
    const Image two = raster.render("Press and HOLD\nto hang on", 20, TextAlign::Centre);
    EXPECT_GT(two.height, small.height * 3 / 2); // the line break is kept
    EXPECT_TRUE(raster.render("", 20, TextAlign::Left).empty());
}

} // namespace
} // namespace bullride::desktop
