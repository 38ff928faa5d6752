#include "support/EngineFixture.h"

#include "desktop/DesktopDisplay.h"
#include "desktop/PngWriter.h"
#include "menus/takeScreenShot.h"
#include "state/SavedKeys.h"

#include "desktop/Window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace bullride::testing {
namespace {

using namespace bullride::render;

using desktop::DesktopDisplay;
using render::Image;

TEST(CaptureFolder, FollowsThePicturesFolderOrHome) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string expected;
    };
    // An empty or relative first value counts as missing, so Pictures under the home folder is
    // used; with neither value the folder falls under the current directory.
    const Case cases[] = {
        {"/data/pics", "/home/ann", "/data/pics/bullride"},
        {nullptr, "/home/ann", "/home/ann/Pictures/bullride"},
        {"", "/home/ann", "/home/ann/Pictures/bullride"},
        {"relative/pics", "/home/ann", "/home/ann/Pictures/bullride"}, // not absolute: ignored
        {nullptr, nullptr, "./bullride"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(desktop::captureFolderFrom(c.xdg, c.home), c.expected);
}

TEST(CaptureFolder, OnlyPlainPngNamesAreWritten) {
    struct Case {
        const char* name;
        bool ok;
    };
    // A name is joined to the capture folder, so separators and a leading dot are refused, along
    // with spaces and other extensions.
    const Case cases[] = {{"ScreenShot-640X1136-0.png", true},
                          {"a.png", true},
                          {"../escape.png", false},
                          {"/etc/passwd.png", false},
                          {"sub/dir.png", false},
                          {".hidden.png", false},
                          {"picture.jpg", false},
                          {"space name.png", false},
                          {".png", false},
                          {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(desktop::isPlainCaptureName(c.name), c.ok) << c.name;
}

// The display with a stand-in for the window: captures are flat pictures of the asked size.
class DesktopDisplayTest : public EngineFixture {
protected:
    // The process id and test name keep runs side by side out of each other's folder. The folder
    // member is declared before the display, so it is already built when the display's constructor
    // receives it.
    DesktopDisplayTest()
        : folder((std::filesystem::temp_directory_path() /
                  ("bullride-captures-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                     .string()),
          display(log, folder) {}
    ~DesktopDisplayTest() override { std::filesystem::remove_all(folder); }

    void afterFrame() {
        display.afterFrame(
            [this](int w, int h, bool full) {
                resizes.push_back({w, h, full});
                // Without this the display would keep reporting 540 by 960, and the check for a
                // width of 640 after the resize would fail.
                display.setSize(w, h); // the window takes the new size
            },
            [this](int w, int h, std::string& error) -> std::optional<Image> {
                if (failDraw) {
                    error = "no buffer";
                    return std::nullopt;
                }
                Image img(w, h);
                img.set(0, 0, {1, 2, 3, 255});
                return img;
            });
    }
    std::string folder;
    DesktopDisplay display;
    std::vector<RecordingDisplay::ResolutionRequest> resizes;
    bool failDraw = false;
};

TEST_F(DesktopDisplayTest, CapturesAreWrittenAfterTheFrameAtTheirSuperSize) {
    display.setSize(540, 960);
    // Queued at 540 by 960 with super size 2, so the resize asked for in the same frame must not
    // change the picture: 540 * 2 = 1080 and 960 * 2 = 1920.
    display.captureScreen("ScreenShot-540X960-0.png", 2);
    display.requestResolution(640, 1136, false);
    EXPECT_TRUE(resizes.empty()); // nothing happens during the frame
    EXPECT_FALSE(std::filesystem::exists(folder));
    afterFrame();
    const std::string path = folder + "/ScreenShot-540X960-0.png";
    ASSERT_EQ(display.written(), std::vector<std::string>{path});
    std::string error;
    const auto img = desktop::readPng(path, error);
    ASSERT_TRUE(img.has_value()) << error;
    EXPECT_EQ(img->width, 1080); // the capture shows the frame it was asked in, doubled
    EXPECT_EQ(img->height, 1920);
    using R = RecordingDisplay::ResolutionRequest;
    EXPECT_EQ(resizes, (std::vector<R>{{640, 1136, false}}));
    EXPECT_EQ(display.width(), 640);
    afterFrame(); // requests are done once
    EXPECT_EQ(resizes.size(), 1u);
    EXPECT_EQ(display.written().size(), 1u);
}

TEST_F(DesktopDisplayTest, BadNamesAndFailedDrawsAreLoggedAndSkipped) {
    display.captureScreen("../outside.png", 2);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "capture name refused"));
    display.captureScreen("ok.png", 99); // super size kept sane
    // The draw callback now returns no picture and an error text, which must come back inside the
    // warning.
    failDraw = true;
    afterFrame();
    EXPECT_TRUE(display.written().empty());
    EXPECT_TRUE(log.contains(LogLevel::Warning, "not written: no buffer"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/../outside.png"));
    // A negative width is dropped before it reaches the resize callback, so nothing is recorded.
    display.requestResolution(-5, 100, false);
    afterFrame();
    EXPECT_TRUE(resizes.empty());
}

// The capture key end to end, without a window: two presses on a fresh store.
TEST_F(DesktopDisplayTest, TwoGPressesWriteCapturesZeroAndOne) {
    rebuildEngine(nullptr, &display);
    engine->registerScene(0, [](Engine& e) { e.create("Shooter").add<takeScreenShot>(); });
    engine->loadSceneImmediately(0);
    display.setSize(540, 960);
    // The first press captures at 540 by 960; by the second the display has become 640 by 1136,
    // which shows in that file's name and in its doubled size of 1280 by 2272.
    for (int press = 0; press < 2; ++press) {
        engine->input().pressKey(Key::G);
        frames(1);
        afterFrame();
        frames(3);
        afterFrame();
    }
    EXPECT_EQ(display.written(), (std::vector<std::string>{folder + "/ScreenShot-540X960-0.png",
                                                           folder + "/ScreenShot-640X1136-1.png"}));
    // The store holds the next number to use: after captures 0 and 1 it is 2.
    EXPECT_EQ(store.getInt(keys::number, -1), 2);
    std::string error;
    const auto second = desktop::readPng(folder + "/ScreenShot-640X1136-1.png", error);
    ASSERT_TRUE(second.has_value()) << error;
    EXPECT_EQ(second->width, 1280);
    EXPECT_EQ(second->height, 2272);
}

// A window size the game asks for fits the desktop whole, keeping its shape.
TEST(WindowFit, TheAskedSizeShrinksToTheDesktopKeepingItsShape) {
    struct Case {
        glm::ivec2 wanted, room, given;
    };
    // The smaller ratio scales both sides and fractions are cut off: 1024 / 1136 gives a width of
    // 576.9, so 576, and 500 / 640 gives a height of 887.5, so 887. A size that fits is not
    // enlarged, and zero becomes 1 by 1.
    const Case cases[] = {{{640, 1136}, {1280, 1024}, {576, 1024}},
                          {{640, 1136}, {1920, 1200}, {640, 1136}},
                          {{640, 1136}, {500, 2000}, {500, 887}},
                          {{540, 960}, {540, 960}, {540, 960}},
                          {{0, 0}, {800, 600}, {1, 1}}};
    for (const Case& c : cases)
        EXPECT_EQ(desktop::fitWithin(c.wanted, c.room), c.given)
            << c.wanted.x << "x" << c.wanted.y << " in " << c.room.x << "x" << c.room.y;
}

// A window the game resizes stays whole on the desktop: moved in where it would run off.
TEST(WindowFit, AResizedWindowIsPlacedInsideTheUsableArea) {
    struct Case {
        glm::ivec2 position, size, placed;
    };
    // A 1280 x 1024 desktop with a 30-pixel panel on top; title bars of 24, borders of 2.
    const desktop::WindowBorders borders{24, 2, 2, 2};
    const Case cases[] = {
        {{100, 100}, {545, 968}, {100, 54}},  // grown downwards past the bottom: moved up
        {{100, 200}, {540, 700}, {100, 200}}, // fits where it is: not moved
        {{900, 100}, {540, 700}, {738, 100}}, // past the right edge: moved left
        {{-50, 10}, {540, 700}, {2, 54}},     // above and left of the area: moved in
        {{10, 10}, {1400, 1200}, {2, 54}},    // larger than the area: its top-left corner shows
    };
    for (const Case& c : cases)
        EXPECT_EQ(desktop::placeWithin(c.position, c.size, {0, 30}, {1280, 994}, borders), c.placed)
            << c.position.x << "," << c.position.y << " " << c.size.x << "x" << c.size.y;
}

} // namespace
} // namespace bullride::testing
