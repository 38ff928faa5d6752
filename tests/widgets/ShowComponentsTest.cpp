/*
 * Builds a scene holding one scaled model with a turning and a growing component, loads it before
 * each test, then steps frames and reads the transform back. Two tests set the time scale to zero
 * first, so movement seen there can only come from unscaled time. The last test adds its own
 * objects to the loaded scene and checks a picture copied between them.
 */
#include "support/EngineFixture.h"

#include "engine/GameObject.h"
#include "widgets/PictureFollower.h"
#include "widgets/PopIn.h"
#include "widgets/Turntable.h"
#include "widgets/UIImage.h"

#include <gtest/gtest.h>

namespace bullride {
namespace {

using testing::EngineFixture;

// The small components that show a model on a page: they move in unscaled time, so a paused
// game's menus still turn and grow.
class ShowComponentsTest : public EngineFixture {
protected:
    GameObject* model = nullptr;
    void SetUp() override {
        engine->registerScene(0, [this](Engine& e) {
            model = &e.create("Model");
            // A scale other than 1 tells growing to the model's own size apart from growing to 1.
            model->transform().localScale = glm::vec3(2.0f);
            model->add<Turntable>()->degreesPerSecond = 90.0f;
            model->add<PopIn>();
        });
        ASSERT_TRUE(engine->loadSceneImmediately(0));
    }
};

TEST_F(ShowComponentsTest, ATurntableTurnsInUnscaledTimeAndWraps) {
    engine->setTimeScale(0.0f);
    frames(60);
    EXPECT_NEAR(model->transform().localEuler.y, 90.0f, 0.01f);
    // 300 frames in all make 5 seconds, so 450 degrees, which must read as 90 after wrapping.
    frames(240);
    EXPECT_NEAR(model->transform().localEuler.y, 90.0f, 0.01f) << "a whole turn later";
}

TEST_F(ShowComponentsTest, APopInGrowsToTheModelsOwnSizeEachTimeItIsShown) {
    const PopIn& pop = *model->get<PopIn>();
    // No frame has run yet, so the small starting size must already be set by the load.
    EXPECT_FLOAT_EQ(model->transform().localScale.x, 2.0f * pop.from) << "shown at once";
    engine->setTimeScale(0.0f);
    frames(6);
    const float growing = model->transform().localScale.x;
    EXPECT_GT(growing, 2.0f * pop.from);
    frames(30);
    EXPECT_FLOAT_EQ(model->transform().localScale.x, 2.0f) << "settled at its own size";
    model->setActive(false);
    model->setActive(true);
    EXPECT_FLOAT_EQ(model->transform().localScale.x, 2.0f * pop.from) << "shown again";
    frames(30);
    EXPECT_FLOAT_EQ(model->transform().localScale.x, 2.0f);
}

TEST_F(ShowComponentsTest, APictureFollowerShowsItsSourcesPicture) {
    UIImage* source = engine->create("Source").add<UIImage>();
    GameObject& tile = engine->create("Tile");
    UIImage* own = tile.add<UIImage>();
    tile.add<PictureFollower>()->source = source;
    const PictureRef lock = makePicture("LevelLocked"), open = makePicture("LevelOpen");
    source->picture = lock;
    frames(1);
    EXPECT_EQ(own->picture, lock);
    source->picture = open;
    frames(1);
    EXPECT_EQ(own->picture, open);
    tile.get<PictureFollower>()->source = nullptr;
    // The source changes after the link is cut, so a follower still copying would show lock here.
    source->picture = lock;
    frames(1);
    EXPECT_EQ(own->picture, open) << "without a source it keeps its own";
}

} // namespace
} // namespace bullride
