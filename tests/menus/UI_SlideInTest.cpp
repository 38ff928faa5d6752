/*
 * Checks where a sliding panel stands when it is shown and after each following frame, for the
 * four edges and a range of smoothing values. The load helper builds a one-panel scene, and the
 * component places the panel beyond its edge before any frame has run. Each frame then moves it
 * part of the way to its target, which is the laid-out position until closing a vertical panel
 * raises it. The window tests use a smoothing of 1, so a move finishes in one frame and the target
 * itself can be read.
 */
#include "support/EngineFixture.h"

#include "engine/GameObject.h"
#include "menus/UI_SlideIn.h"
#include "widgets/UIRect.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace bullride::testing {
namespace {

// A panel on a 640 x 1136 screen, shown with the scene.
class UI_SlideInTest : public EngineFixture {
protected:
    void load(SlideType type, glm::vec2 laidOut, float smooth) {
        engine->screen() = {640, 1136};
        // The arguments are captured by value because the engine keeps the builder after this call
        // returns. The slide settings are assigned after the component is added, so it must not
        // read them before the builder is done.
        engine->registerScene(0, [=, this](Engine& e) {
            panel = &e.create("Panel");
            rect = panel->add<UIRect>();
            rect->anchoredPosition = laidOut;
            slide = panel->add<UI_SlideIn>();
            slide->slideType = type;
            slide->smooth = smooth;
        });
        ASSERT_TRUE(engine->loadSceneImmediately(0));
    }
    glm::vec2 at() const { return rect->anchoredPosition; }

    // Null until load has run the builder, which fills in all three.
    GameObject* panel = nullptr;
    UIRect* rect = nullptr;
    UI_SlideIn* slide = nullptr;
};

struct SlideCase {
    const char* name;
    SlideType type;
    glm::vec2 laidOut;
    float smooth;
    std::vector<glm::vec2> frames; // where the panel is when shown, then after each frame
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SlideCase; without it a failing case would be printed as raw bytes.
void PrintTo(const SlideCase& c, std::ostream* os) {
    *os << c.name;
}

class UI_SlideInPathTest : public UI_SlideInTest,
                           public ::testing::WithParamInterface<SlideCase> {};

TEST_P(UI_SlideInPathTest, EntersFromItsEdgeByTheSmoothStepOfEachFrame) {
    const SlideCase& c = GetParam();
    load(c.type, c.laidOut, c.smooth);
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
        // Entry 0 is compared before any frame runs, as it is the position taken on being shown.
        if (i > 0)
            frames(1);
        EXPECT_NEAR(at().x, c.frames[i].x, 1e-3) << "frame " << i;
        EXPECT_NEAR(at().y, c.frames[i].y, 1e-3) << "frame " << i;
    }
}

// The start lies one screen size plus the panel's own offset beyond the edge: from the left at x
// 20 that is -640 - 20 = -660. The share covered per frame is 3s² - 2s³ with s held to at most 1,
// so 0.5 gives 0.5, 0.2 gives 0.12 - 0.016 = 0.104, and 3 acts like 1. From -660 to 20 half the
// way is 340, which lands on -320.
INSTANTIATE_TEST_SUITE_P(
    Slides, UI_SlideInPathTest,
    ::testing::Values(
        SlideCase{"FromBottomHalfway",
                  SlideType::FromBottom,
                  {0, 0},
                  0.5f,
                  {{0, -1136}, {0, -568}, {0, -284}}},
        // Below the edge by its own height above the middle, not above it.
        SlideCase{"FromBottomLaidOutHigher",
                  SlideType::FromBottom,
                  {0, 100},
                  0.5f,
                  {{0, -1236}, {0, -568}}},
        SlideCase{"FromTop", SlideType::FromTop, {0, 0}, 0.5f, {{0, 1136}, {0, 568}}},
        SlideCase{
            "FromLeftLeavesYAlone", SlideType::FromLeft, {20, 30}, 0.5f, {{-660, 30}, {-320, 30}}},
        SlideCase{"FromRight", SlideType::FromRight, {50, 0}, 0.5f, {{690, 0}, {370, 0}}},
        SlideCase{"GentleSmooth",
                  SlideType::FromBottom,
                  {0, 0},
                  0.2f,
                  {{0, -1136}, {0, -1136 + 1136 * 0.104f}}},
        SlideCase{"SmoothZeroNeverMoves",
                  SlideType::FromBottom,
                  {0, 0},
                  0.0f,
                  {{0, -1136}, {0, -1136}, {0, -1136}}},
        SlideCase{"SmoothOneJumps", SlideType::FromLeft, {0, 0}, 1.0f, {{-640, 0}, {0, 0}}},
        SlideCase{"SmoothAboveOneJumps", SlideType::FromTop, {0, 0}, 3.0f, {{0, 1136}, {0, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UI_SlideInTest, CloseWindowGlidesAVerticalPanelUpAndKeepsThatTarget) {
    load(SlideType::FromBottom, {0, 0}, 1.0f);
    frames(1);
    slide->CloseWindow();
    EXPECT_FLOAT_EQ(at().y, 0.0f) << "from the next frame on";
    frames(1);
    EXPECT_FLOAT_EQ(at().y, 1420.0f); // 1.25 x 1136
    // Shown again, it starts below by the screen and its raised target, and heads there again.
    panel->setActive(false);
    panel->setActive(true);
    EXPECT_FLOAT_EQ(at().y, -1136.0f - 1420.0f);
    frames(1);
    EXPECT_FLOAT_EQ(at().y, 1420.0f);
}

TEST_F(UI_SlideInTest, CloseWindowLeavesAHorizontalPanelWhereItIs) {
    load(SlideType::FromLeft, {0, 40}, 1.0f);
    frames(1);
    // Called by name here, and the call must report success. With a smoothing of 1 a changed
    // target would show after a single frame, so three frames are ample.
    ASSERT_TRUE(slide->callOperation("CloseWindow", {}));
    frames(3);
    EXPECT_EQ(at(), (glm::vec2{0, 40}));
}

TEST_F(UI_SlideInTest, OpenWindowSlidesInAgainFromTheEdge) {
    load(SlideType::FromRight, {0, 0}, 1.0f);
    frames(1);
    ASSERT_TRUE(slide->callOperation("OpenWindow", {}));
    // Reopening puts the panel back at the edge at once, before a frame has passed; the next frame
    // brings it in.
    EXPECT_FLOAT_EQ(at().x, 640.0f);
    frames(1);
    EXPECT_FLOAT_EQ(at().x, 0.0f);
}

} // namespace
} // namespace bullride::testing
