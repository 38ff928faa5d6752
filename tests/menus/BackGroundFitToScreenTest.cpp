/*
 * Loads a one-sprite scene at a chosen screen size and checks the scale that BackGroundFitToScreen
 * leaves on the sprite's object. A shared fixture builds the scene from a small description, so
 * each test changes only the part it is about. The fit happens during the load, so most tests read
 * the scale straight after it without running a frame.
 */
#include "support/EngineFixture.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "menus/BackGroundFitToScreen.h"
#include "widgets/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace bullride::testing {
namespace {

// A background sprite under a parent, seen by an orthographic camera.
class BackGroundFitToScreenTest : public EngineFixture {
protected:
    struct Scene {
        glm::vec2 sprite{10, 5};
        bool renderer = true;
        const char* cameraTag = "MainCamera";
        float orthographicSize = 5.0f;
        float parentScale = 1.0f;
    };
    void load(const Scene& s, int screenWidth, int screenHeight) {
        // The screen must have its size before the scene loads, because the fit reads it then.
        engine->screen() = {screenWidth, screenHeight};
        // Capturing by value copies the whole description, so the registered scene does not depend
        // on the caller's object.
        engine->registerScene(0, [=, this](Engine& e) {
            GameObject& cam = e.create("Main Camera", s.cameraTag);
            Camera* c = cam.add<Camera>();
            c->orthographic = true;
            c->orthographicSize = s.orthographicSize;
            GameObject& parent = e.create("Backdrop");
            parent.transform().localScale = glm::vec3(s.parentScale);
            background = &e.create("Background", "", &parent);
            // No test expects 7 from a fit, so a 7 afterwards means the scale was never touched,
            // and a 1 means it was reset but not fitted.
            background->transform().localScale = glm::vec3(7.0f); // whatever it was made at
            if (s.renderer)
                background->add<SpriteRenderer>()->size = s.sprite;
            background->add<BackGroundFitToScreen>();
        });
        ASSERT_TRUE(engine->loadSceneImmediately(0));
    }
    float scale() const { return background->transform().localScale.x; }
    // Compared exactly: the three axes must hold the very same float, as scale() looks at x alone.
    bool uniform() const {
        const glm::vec3 s = background->transform().localScale;
        return s.x == s.y && s.y == s.z;
    }

    GameObject* background = nullptr;
};

// The expected scale is the larger of view width / sprite width and view height / sprite height,
// divided by the parent's scale. On 1080 x 1920 the view is 5.625 x 10: a 2 x 8 sprite gives
// 2.8125 against 1.25, so width decides; a 10 x 5 sprite gives 0.5625 against 2, so height does.
struct FitCase {
    const char* name;
    glm::vec2 sprite;
    int width, height;
    float parentScale;
    float expected;
};
// GoogleTest finds this by its name and argument type and shows the case name in failures instead
// of raw bytes.
void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

class BackGroundFitCaseTest : public BackGroundFitToScreenTest,
                              public ::testing::WithParamInterface<FitCase> {};

TEST_P(BackGroundFitCaseTest, CoversTheWholeViewKeepingItsProportions) {
    const FitCase& c = GetParam();
    Scene s;
    s.sprite = c.sprite;
    s.parentScale = c.parentScale;
    load(s, c.width, c.height);
    EXPECT_NEAR(scale(), c.expected, 1e-5);
    EXPECT_TRUE(uniform());
}

// The view is 10 high (orthographic size 5); its width follows the screen's shape.
INSTANTIATE_TEST_SUITE_P(
    Fits, BackGroundFitCaseTest,
    ::testing::Values(FitCase{"TallScreenHeightDecides", {10, 5}, 1080, 1920, 1.0f, 2.0f},
                      FitCase{"WideScreenHeightDecides", {10, 5}, 1920, 1080, 1.0f, 2.0f},
                      FitCase{"NarrowSpriteWidthDecides", {2, 8}, 1080, 1920, 1.0f, 2.8125f},
                      FitCase{"ParentScaleCounts", {10, 5}, 1080, 1920, 2.0f, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackGroundFitToScreenTest, WithoutASpriteRendererNothingChanges) {
    Scene s;
    s.renderer = false;
    load(s, 1080, 1920);
    EXPECT_FLOAT_EQ(scale(), 7.0f);
}

TEST_F(BackGroundFitToScreenTest, WithoutAMainCameraItKeepsItsOwnSize) {
    Scene s;
    // The object is still called "Main Camera", so this also shows that the tag counts and not the
    // name.
    s.cameraTag = ""; // a camera, but not the main one
    load(s, 1080, 1920);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    EXPECT_TRUE(log.contains(LogLevel::Warning,
                             "BackGroundFitToScreen on Background: no main camera to fit to"));
}

TEST_F(BackGroundFitToScreenTest, AnEmptySpriteIsNotFitted) {
    Scene s;
    // A width of 0 alone makes the sprite empty; dividing the view's width by it would give no
    // usable scale.
    s.sprite = {0, 5};
    load(s, 1080, 1920);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    EXPECT_EQ(log.count("BackGroundFitToScreen on Background: an empty sprite or screen, "
                        "nothing to fit"),
              1);
}

TEST_F(BackGroundFitToScreenTest, FitsOnceAndAgainOnlyWhenAsked) {
    load(Scene{}, 1080, 1920);
    engine->screen() = {2160, 540};
    frames(3);
    EXPECT_FLOAT_EQ(scale(), 2.0f) << "a later screen size is not followed";
    // The wider screen now makes width decide, 40 / 10 = 4 against 10 / 5 = 2.
    ASSERT_TRUE(background->get<BackGroundFitToScreen>()->callOperation("Resize", {}));
    EXPECT_FLOAT_EQ(scale(), 4.0f); // view 40 x 10 for a 10 x 5 sprite
}

} // namespace
} // namespace bullride::testing
