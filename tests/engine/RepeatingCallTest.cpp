/*
 * Checks that RepeatingCall counts scaled time only while its object is shown, and carries the
 * unfinished part of an interval over pauses, hiding and long frames.
 */
#include "support/EngineFixture.h"

#include "engine/GameObject.h"
#include "engine/RepeatingCall.h"

#include <gtest/gtest.h>

namespace bullride {
namespace {

class RepeatingCallTest : public testing::EngineFixture {
protected:
    void load() {
        engine->registerScene(0, [this](Engine& e) {
            repeat = e.create("Blinker").add<RepeatingCall>();
            repeat->interval = 0.5f;
            repeat->action = [this] { ++calls; };
        });
        ASSERT_TRUE(engine->loadSceneImmediately(0));
    }
    RepeatingCall* repeat = nullptr;
    int calls = 0;
};

TEST_F(RepeatingCallTest, CallsOncePerIntervalOfScaledTimeWhileShown) {
    load();
    seconds(1.2);
    EXPECT_EQ(calls, 2);
    engine->setTimeScale(0.0f);
    seconds(3.0);
    EXPECT_EQ(calls, 2) << "a paused game holds it";
    engine->setTimeScale(1.0f);
    repeat->object().setActive(false);
    seconds(3.0);
    EXPECT_EQ(calls, 2) << "hidden, it stands still";
    repeat->object().setActive(true);
    // 0.2 s were left over from the first 1.2 s. With 0.4 s more the third call comes at 0.5 s,
    // and 0.1 s remains.
    seconds(0.4);
    EXPECT_EQ(calls, 3) << "it goes on from where it stood";
    // One long frame makes up every call it covered.
    frames(1, 2.0);
    // 0.1 + 2.0 = 2.1 s hold four intervals, and 3 + 4 = 7.
    EXPECT_EQ(calls, 7);
}

} // namespace
} // namespace bullride
