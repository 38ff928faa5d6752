#include "support/EngineFixture.h"

#include "DesktopTestScene.h"
#include "render/UiLayout.h"

#include <gtest/gtest.h>

namespace bullride::testing {
namespace {

using namespace bullride::render;

using render::ViewMapping;
using render::Viewport;

TEST(Letterbox, KeepsThePortraitShapeCentredInAnyDrawable) {
    struct Case {
        int w, h;
        Viewport expected;
    };
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},      // the reference size
        {1080, 1920, {0, 0, 1080, 1920}},  // twice as big
        {1000, 960, {230, 0, 540, 960}},   // too wide: bars left and right
        {540, 1200, {0, 120, 540, 960}},   // too tall: bars above and below
        {1920, 1080, {656, 0, 608, 1080}}, // landscape monitor
        {1, 1, {0, 0, 1, 1}},              // never empty while there are pixels
        {0, 960, {0, 0, 0, 0}},            // a minimised window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(render::letterbox(c.w, c.h), c.expected);
    }
}

TEST(ViewMapping, WindowPointsMapToTheReferenceLayoutThroughTheBars) {
    // A 1000 x 960 window: the picture sits between x = 230 and 770, y up in the layout.
    const ViewMapping m = ViewMapping::make(1000, 960, 1000, 960);
    EXPECT_FLOAT_EQ(m.scale(), 1.0f);
    const glm::vec2 topLeft = m.windowToReference({230.0f, 0.0f});
    EXPECT_NEAR(topLeft.x, 0.0f, 1e-4);
    EXPECT_NEAR(topLeft.y, 960.0f, 1e-4);
    const glm::vec2 centre = m.windowToReference({500.0f, 480.0f});
    EXPECT_NEAR(centre.x, 270.0f, 1e-4);
    EXPECT_NEAR(centre.y, 480.0f, 1e-4);
    // In the bar: outside the layout, so no button can match.
    EXPECT_LT(m.windowToReference({100.0f, 480.0f}).x, 0.0f);
    // Touches come as fractions of the window.
    const glm::vec2 t = m.normalizedToReference({0.5f, 1.0f});
    EXPECT_NEAR(t.x, 270.0f, 1e-4);
    EXPECT_NEAR(t.y, 0.0f, 1e-4);
}

TEST(ViewMapping, HighDensityScreensCountPointsAndPixelsApart) {
    // 540 x 960 points drawn with 1080 x 1920 pixels.
    const ViewMapping m = ViewMapping::make(540, 960, 1080, 1920);
    EXPECT_FLOAT_EQ(m.scale(), 2.0f);
    const glm::vec2 p = m.windowToReference({135.0f, 240.0f});
    EXPECT_NEAR(p.x, 135.0f, 1e-4);
    EXPECT_NEAR(p.y, 720.0f, 1e-4);
    // And back out to pixels for drawing, y up.
    const glm::vec2 d = m.referenceToDrawable(p);
    EXPECT_NEAR(d.x, 270.0f, 1e-3);
    EXPECT_NEAR(d.y, 1440.0f, 1e-3);
}

TEST(ViewMapping, RoundTripsAcrossOddWindowSizes) {
    for (auto [w, h] : {std::pair{777, 555}, std::pair{333, 1200}, std::pair{1281, 721}}) {
        const ViewMapping m = ViewMapping::make(w, h, w, h);
        for (glm::vec2 ref : {glm::vec2(0, 0), glm::vec2(540, 960), glm::vec2(123.5f, 800.25f)}) {
            const glm::vec2 d = m.referenceToDrawable(ref);
            const glm::vec2 back = m.windowToReference({d.x, static_cast<float>(h) - d.y});
            EXPECT_NEAR(back.x, ref.x, 1e-2) << w << "x" << h;
            EXPECT_NEAR(back.y, ref.y, 1e-2) << w << "x" << h;
        }
    }
}

class UiSceneTest : public EngineFixture {
protected:
    void SetUp() override {
        engine->registerScene(1, [this](Engine& e) { scene.build(e); });
        engine->loadSceneImmediately(1);
    }
    TestScene scene;
};

TEST_F(UiSceneTest, LaysRectanglesOutInsideTheirNearestRectAncestor) {
    // A plain object between the holder's label and a rect of its own does not count.
    GameObject& plain = engine->create("Plain", {}, scene.holder);
    GameObject& dot = engine->create("Dot", {}, &plain);
    TestScene::rect(dot, {1.0f, 1.0f}, {-10, -10}, {20, 20});
    const auto nodes = render::layoutUi(*engine);
    const render::UiNode* bar = render::findNode(nodes, "HealthBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->area.x, 85.0f);
    EXPECT_FLOAT_EQ(bar->area.y, 877.0f);
    const render::UiNode* d = render::findNode(nodes, "Dot");
    ASSERT_NE(d, nullptr);
    // The holder spans 325..525 x 40..240: its top-right corner, 10 in, centred there.
    EXPECT_FLOAT_EQ(d->area.x, 505.0f);
    EXPECT_FLOAT_EQ(d->area.y, 220.0f);
    // Hidden objects are not laid out at all.
    EXPECT_EQ(render::findNode(nodes, "ResumeButton"), nullptr);
}

TEST_F(UiSceneTest, AScaledElementGrowsAboutItsPivotWithWhatIsInIt) {
    GameObject& dot = engine->create("Dot", {}, scene.holder);
    TestScene::rect(dot, {0.5f, 0.5f}, {0, 0}, {20, 20});
    GameObject& inner = engine->create("Inner", {}, &dot);
    TestScene::rect(inner, {1.0f, 1.0f}, {0, 0}, {4, 4});
    dot.transform().localScale = {1.5f, 0.5f, 0.0f};
    const auto nodes = render::layoutUi(*engine);
    const render::UiNode* d = render::findNode(nodes, "Dot");
    ASSERT_NE(d, nullptr);
    // The holder's centre is (425, 140); the dot keeps it and becomes 30 x 10.
    EXPECT_FLOAT_EQ(d->area.x, 410.0f);
    EXPECT_FLOAT_EQ(d->area.y, 135.0f);
    EXPECT_FLOAT_EQ(d->area.width, 30.0f);
    EXPECT_FLOAT_EQ(d->area.height, 10.0f);
    const render::UiNode* i = render::findNode(nodes, "Inner");
    ASSERT_NE(i, nullptr);
    EXPECT_FLOAT_EQ(i->area.x, 438.0f) << "at the scaled dot's corner";
    EXPECT_FLOAT_EQ(i->area.y, 143.0f);
}

TEST_F(UiSceneTest, DrawsParentsBeforeChildrenEvenWhenReparentedUnderALaterObject) {
    GameObject& late = engine->create("Late", {}, scene.canvas);
    TestScene::rect(late, {0.5f, 0.5f}, {0, 0}, {10, 10});
    // The bar was made before "Late"; moved under it, it must now come after it.
    scene.bar->setParent(&late, false);
    const auto order = render::drawOrder(*engine);
    auto pos = [&](const GameObject* o) {
        return std::find(order.begin(), order.end(), o) - order.begin();
    };
    EXPECT_LT(pos(&late), pos(scene.bar));
    EXPECT_LT(pos(scene.canvas), pos(&late));
    EXPECT_EQ(order.size(), engine->objects().size());
}

TEST_F(UiSceneTest, HitTestingFindsTheTopmostButtonUnderThePoint) {
    auto hit = [&](glm::vec2 p) { return render::hitTest(render::layoutUi(*engine), p); };
    UIButton* holder = scene.holder->get<UIButton>();
    EXPECT_EQ(hit({425, 140}), holder);  // the middle
    EXPECT_EQ(hit({325, 40}), holder);   // the corner itself
    EXPECT_EQ(hit({324, 140}), nullptr); // just outside
    EXPECT_EQ(hit({270, 890}), nullptr); // an image of no button
    EXPECT_EQ(hit({492, 912}), scene.pause->get<UIButton>());

    // The label on the holder lets the pointer through to its button.
    ASSERT_NE(scene.holder->findChild("HolderLabel"), nullptr);
    EXPECT_EQ(hit({425, 140}), holder);

    // A shown pause screen's shade stops pointers from reaching the ride buttons below it.
    scene.shade->setActive(true);
    EXPECT_EQ(hit({425, 140}), nullptr);
    EXPECT_EQ(hit({270, 370}), scene.resume->get<UIButton>());
    // ... unless the shade's image is switched off.
    scene.shade->get<UIImage>()->setEnabled(false);
    EXPECT_EQ(hit({425, 140}), holder);
}

TEST_F(UiSceneTest, AMaskClipsItsDescendantsDrawingAndPointer) {
    // A 200 x 200 window at the bottom-left, a page half out of it and a button on that page.
    GameObject& window = engine->create("Window", {}, scene.canvas);
    TestScene::rect(window, {0.0f, 0.0f}, {100, 100}, {200, 200});
    window.get<UIRect>()->clipsChildren = true;
    GameObject& page = engine->create("Page", {}, &window);
    TestScene::rect(page, {1.0f, 0.5f}, {0, 0}, {200, 200});
    page.add<UIButton>();
    GameObject& inner = engine->create("Inner", {}, &page);
    TestScene::rect(inner, {0.5f, 0.5f}, {0, 0}, {40, 40});
    const auto nodes = render::layoutUi(*engine);
    const ScreenRect screen = render::referenceScreen();
    const render::UiNode* w = render::findNode(nodes, "Window");
    ASSERT_NE(w, nullptr);
    EXPECT_FLOAT_EQ(w->clip.width, screen.width) << "a mask clips what is inside, not itself";
    for (const char* name : {"Page", "Inner"}) {
        const render::UiNode* n = render::findNode(nodes, name);
        ASSERT_NE(n, nullptr);
        EXPECT_FLOAT_EQ(n->clip.x, 0.0f) << name;
        EXPECT_FLOAT_EQ(n->clip.y, 0.0f) << name;
        EXPECT_FLOAT_EQ(n->clip.width, 200.0f) << name;
        EXPECT_FLOAT_EQ(n->clip.height, 200.0f) << name;
    }
    // The page spans 100..300 across; only its part inside the window takes the pointer.
    EXPECT_EQ(render::hitTest(nodes, {150, 100}), page.get<UIButton>());
    EXPECT_EQ(render::hitTest(nodes, {250, 100}), nullptr);
}

} // namespace
} // namespace bullride::testing
