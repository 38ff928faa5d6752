/*
 * Presses G in a small scene and checks the capture's file name, the requested resolution and the
 * stored counter. A recording display keeps the requests, and a new size counts only after the
 * test applies it, so the order of press, frame and apply decides which size a name carries. A
 * variant runs without a display.
 */
#include "support/EngineFixture.h"

#include "engine/Display.h"
#include "engine/GameObject.h"
#include "menus/takeScreenShot.h"
#include "state/SavedKeys.h"

#include <gtest/gtest.h>

#include <climits>

namespace bullride::testing {
namespace {

class TakeScreenShotTest : public EngineFixture {
protected:
    void SetUp() override {
        // The engine is replaced before the scene is registered, because the registration belongs
        // to the engine it is made on.
        rebuildEngine(nullptr, withDisplay ? &display : nullptr);
        engine->registerScene(
            0, [this](Engine& e) { shooter = e.create("ScreenShooter").add<takeScreenShot>(); });
        engine->loadSceneImmediately(0);
    }

    // One frame with G pressed down in it, then the platform applies the window request.
    void pressG() {
        engine->input().pressKey(Key::G);
        frames(1);
        display.applyPendingRequest();
    }

    bool withDisplay = true;
    RecordingDisplay display{540, 960};
    takeScreenShot* shooter = nullptr;
};

TEST_F(TakeScreenShotTest, TwoPressesOnAFreshStoreNumberTheCapturesZeroAndOne) {
    pressG();
    frames(5); // no key: nothing more
    pressG();

    using C = RecordingDisplay::Capture;
    // The first capture is named after the size before the request took effect.
    EXPECT_EQ(display.captures(),
              (std::vector<C>{{"ScreenShot-540X960-0.png", 2}, {"ScreenShot-640X1136-1.png", 2}}));
    using R = RecordingDisplay::ResolutionRequest;
    EXPECT_EQ(display.requests(), (std::vector<R>{{640, 1136, false}, {640, 1136, false}}));
    // The store holds the number for the next capture: files 0 and 1 are taken, so 2 is left.
    EXPECT_EQ(store.getInt(keys::number, -1), 2);
    EXPECT_EQ(shooter->resolution, "640X1136");
    EXPECT_EQ(log.count("takeScreenShot: G pressed, capturing the screen"), 2);
}

TEST_F(TakeScreenShotTest, WithoutGNothingIsCapturedOrCounted) {
    engine->input().pressKey(Key::Space);
    frames(30);
    EXPECT_TRUE(display.captures().empty());
    EXPECT_TRUE(display.requests().empty());
    EXPECT_EQ(store.getInt(keys::number, -1), -1);
    EXPECT_EQ(shooter->resolution, "");
}

TEST_F(TakeScreenShotTest, NumbersFollowTheStoredCounter) {
    struct Case {
        int stored;
        std::string file;
        int after;
    };
    // The name uses the stored number and then the counter rises by one. A negative number brings
    // its own minus sign after the dash, hence "--3". At INT_MAX the counter stays, since one more
    // would overflow.
    const Case cases[] = {
        {7, "ScreenShot-540X960-7.png", 8},
        {-3, "ScreenShot-540X960--3.png", -2},
        {INT_MAX, "ScreenShot-540X960-2147483647.png", INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        store.setInt(keys::number, c.stored);
        log.clear();
        const std::size_t before = display.captures().size();
        engine->input().pressKey(Key::G);
        // The window request is not applied in this loop, so all three names keep the size
        // 540X960.
        frames(1);
        ASSERT_EQ(display.captures().size(), before + 1);
        EXPECT_EQ(display.captures().back().fileName, c.file);
        EXPECT_EQ(store.getInt(keys::number, -1), c.after);
    }
}

class TakeScreenShotWithoutDisplayTest : public TakeScreenShotTest {
protected:
    // SetUp runs after the constructors, so clearing the flag here is early enough for the engine
    // to be built with no display.
    TakeScreenShotWithoutDisplayTest() { withDisplay = false; }
};

TEST_F(TakeScreenShotWithoutDisplayTest, TheCounterStillRisesAndTheEngineSizeNamesIt) {
    engine->screen() = {720, 1280};
    engine->input().pressKey(Key::G);
    frames(1);
    EXPECT_EQ(store.getInt(keys::number, -1), 1);
    EXPECT_EQ(shooter->resolution, "720X1280");
    // With nothing to capture to, the file name that would have been used appears in a warning. It
    // carries number 0, the value before the counter rose to 1.
    EXPECT_TRUE(log.contains(LogLevel::Warning, "ScreenShot-720X1280-0.png"));
}

} // namespace
} // namespace bullride::testing
