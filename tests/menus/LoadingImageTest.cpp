/*
 * Runs a LoadingImage on an empty filled picture and checks that the fill grows by 0.4 per second
 * of game time and stops at 1.
 */
#include "support/EngineFixture.h"

#include "engine/GameObject.h"
#include "menus/LoadingImage.h"
#include "widgets/UIImage.h"

#include <gtest/gtest.h>

namespace bullride::testing {
namespace {

class LoadingImageTest : public EngineFixture {
protected:
    void SetUp() override {
        engine->registerScene(0, [this](Engine& e) {
            bar = e.create("LoadingBar").add<UIImage>();
            bar->filled = true;
            bar->setFillAmount(0.0f);
            bar->object().add<LoadingImage>();
        });
        ASSERT_TRUE(engine->loadSceneImmediately(0));
    }
    UIImage* bar = nullptr;
};

TEST_F(LoadingImageTest, FillsFromEmptyToFullInTwoAndAHalfSeconds) {
    seconds(1.0);
    EXPECT_NEAR(bar->fillAmount(), 0.4f, 1e-4);
    seconds(1.0);
    EXPECT_NEAR(bar->fillAmount(), 0.8f, 1e-4);
    // From 0.8 the missing 0.2 takes half a second, which is 30 frames: after 29 the bar is still
    // short of full.
    frames(29);
    EXPECT_LT(bar->fillAmount(), 1.0f);
    frames(1);
    EXPECT_NEAR(bar->fillAmount(), 1.0f, 1e-4);
    seconds(2.0);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f) << "and stays full";
}

TEST_F(LoadingImageTest, FillsOnlyWhileShownAndInGameTime) {
    bar->object().setActive(false);
    seconds(1.0);
    // Time is stopped before the bar is shown again, so neither second may add to the fill.
    engine->setTimeScale(0.0f);
    bar->object().setActive(true);
    seconds(1.0);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.0f);
    engine->setTimeScale(1.0f);
    seconds(0.5);
    EXPECT_NEAR(bar->fillAmount(), 0.2f, 1e-4);
}

} // namespace
} // namespace bullride::testing
