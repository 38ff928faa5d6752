/*
 * Drives a page scroller through its methods, buttons, dots and a simulated finger, and checks
 * where the content rests and what it told its listeners. A test calls build, which makes and
 * loads a scene and fills the handles, then moves the scroller and steps frames, usually through
 * settle, before looking at the result. The listeners append to heard, so comparing that list
 * checks the number and order of notifications as well as their kind. Parameterised suites cover
 * the page layout and the choice of page on release.
 */
#include "support/EngineFixture.h"
#include "support/PageDrag.h"

#include "engine/GameObject.h"
#include "widgets/DragArea.h"
#include "widgets/HorizontalPageScroller.h"
#include "widgets/UIButton.h"
#include "widgets/UIRect.h"
#include "widgets/UIToggle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace bullride {
namespace {

using testing::EngineFixture;
using testing::PageDrag;

constexpr float kWidth = 540.0f;

// A scroller 540 wide with its pages, arrows and dots, in a loaded scene; every notification
// is written down in order.
class HorizontalPageScrollerTest : public EngineFixture {
protected:
    // Registers the scene anew under index 1 and loads it, so a test may call this several times
    // with other settings. The settings go onto the component inside the builder and are in place
    // when the load finishes.
    void build(int pageCount, float pageStep = 1.0f, int startingPage = 0) {
        engine->registerScene(1, [=, this](Engine& e) {
            GameObject& window = e.create("Scroller");
            window.add<UIRect>()->size = {kWidth, 400.0f};
            GameObject& content = e.create("Content", "", &window);
            for (int i = 0; i < pageCount; ++i)
                e.create("Page" + std::to_string(i), "", &content);
            scroller = window.add<HorizontalPageScroller>();
            scroller->pageStep = pageStep;
            scroller->startingPage = startingPage;
            previous = e.create("Previous").add<UIButton>();
            next = e.create("Next").add<UIButton>();
            scroller->previousButton = previous;
            scroller->nextButton = next;
            for (int i = 0; i < pageCount; ++i)
                scroller->pagination.push_back(e.create("Dot" + std::to_string(i)).add<UIToggle>());
            // Listeners are attached while the scene is being built, so a notification sent during
            // start-up would be heard too.
            scroller->onChangeStart.push_back([this] { heard.push_back("start"); });
            scroller->onPageChanged.push_back(
                [this](int p) { heard.push_back("changed " + std::to_string(p)); });
            scroller->onChangeEnd.push_back(
                [this](int p) { heard.push_back("end " + std::to_string(p)); });
            pages = content.children();
        });
        ASSERT_TRUE(engine->loadSceneImmediately(1));
        // Made after the load because it needs the scroller's dragArea, and made again for every
        // build because the old one refers to the previous scene's.
        finger = std::make_unique<PageDrag>(PageDrag{*engine, *scroller->dragArea});
    }

    // Frames until the content rests (at most 5 s).
    void settle() {
        // The limit of 300 frames keeps a scroller that never comes to rest from hanging the test.
        for (int i = 0; i < 300 && scroller->moving(); ++i)
            frames(1);
        ASSERT_FALSE(scroller->moving());
    }
    float pageX(int i) const {
        return pages[static_cast<std::size_t>(i)]->get<UIRect>()->anchoredPosition.x;
    }
    int litDots() const {
        int lit = 0;
        for (const UIToggle* t : scroller->pagination)
            lit += t->isOn() ? 1 : 0;
        return lit;
    }
    // Checks page number, content position and dots together, as they could drift apart. Content
    // moves left to show later pages, hence the minus: page 2 at 1080 needs the content at -1080.
    void expectAtRestOn(int page) {
        EXPECT_EQ(scroller->currentPage(), page);
        EXPECT_FALSE(scroller->moving());
        EXPECT_FLOAT_EQ(scroller->contentPosition(), -scroller->pagePosition(page));
        EXPECT_TRUE(scroller->pagination[static_cast<std::size_t>(page)]->isOn());
        EXPECT_EQ(litDots(), 1);
    }
    using Heard = std::vector<std::string>;

    // These handles point into the scene built last; another build replaces them.
    HorizontalPageScroller* scroller = nullptr;
    UIButton* previous = nullptr;
    UIButton* next = nullptr;
    std::vector<GameObject*> pages;
    std::unique_ptr<PageDrag> finger;
    Heard heard;
};

// Expected x positions of three pages for one page step.
struct LayoutCase {
    const char* name;
    float step;
    std::vector<float> expectedX;
};
// Makes a failing case print its name instead of its raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class HorizontalPageScrollerLayoutTest : public HorizontalPageScrollerTest,
                                         public ::testing::WithParamInterface<LayoutCase> {};

// Page i sits at i times the step times the width, rounded down to a whole unit. The size stays
// the full window whatever the step, so pages overlap when it is below 1.
TEST_P(HorizontalPageScrollerLayoutTest, PagesSitSideBySideAtWholeUnitsOfTheStep) {
    build(3, GetParam().step);
    EXPECT_TRUE(scroller->object().get<UIRect>()->clipsChildren) << "pages masked by the window";
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(pageX(i), GetParam().expectedX[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(pages[static_cast<std::size_t>(i)]->get<UIRect>()->size,
                  (glm::vec2{kWidth, 400}));
    }
}

// Rounding comes after multiplying by the index: 0.333 x 540 is 179.82 and gives 179, while twice
// that is 359.64 and gives 359, not 358. A step of zero acts as 3, so the pages lie 1620 apart.
INSTANTIATE_TEST_SUITE_P(Steps, HorizontalPageScrollerLayoutTest,
                         ::testing::Values(LayoutCase{"One", 1.0f, {0, 540, 1080}},
                                           LayoutCase{"ZeroCountsAsThree", 0.0f, {0, 1620, 3240}},
                                           LayoutCase{"RoundedDown", 0.7f, {0, 378, 756}},
                                           LayoutCase{"Fraction", 0.333f, {0, 179, 359}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A starting page out of range goes to the nearest end: of four pages, -1 opens on 0 and 7 on 3.
TEST_F(HorizontalPageScrollerTest, StartsOnItsStartingPageSilently) {
    struct Case {
        int starting;
        int expected;
    };
    for (Case c : {Case{0, 0}, Case{2, 2}, Case{-1, 0}, Case{7, 3}}) {
        // Cleared before build rather than after it, so that anything told during the load would
        // fail the test.
        heard.clear();
        build(4, 1.0f, c.starting);
        expectAtRestOn(c.expected);
        EXPECT_TRUE(heard.empty()) << c.starting;
        EXPECT_EQ(previous->interactable, c.expected > 0) << c.starting;
        EXPECT_EQ(next->interactable, c.expected < 3) << c.starting;
    }
}

TEST_F(HorizontalPageScrollerTest, NextGlidesBySevenAndAHalfTimesTheFrameTimeAndLands) {
    build(3);
    scroller->nextPage();
    // The page counts as changed at once, before the content has moved; only the end waits for the
    // landing.
    EXPECT_EQ(heard, (Heard{"start", "changed 1"}));
    EXPECT_EQ(scroller->currentPage(), 1);
    frames(1);
    EXPECT_NEAR(scroller->contentPosition(), -540.0f * 0.125f, 1e-3);
    frames(1);
    EXPECT_NEAR(scroller->contentPosition(), -540.0f * (1.0f - 0.875f * 0.875f), 1e-3);
    // 540 x 0.875^64 is just over 0.1 from the page, 540 x 0.875^65 just under.
    frames(62);
    // 64 frames have passed by now, the last one in which the content is still on its way.
    EXPECT_TRUE(scroller->moving());
    EXPECT_GT(scroller->contentPosition(), -540.0f + 0.1f);
    frames(1);
    // Once within 0.1 the content is put exactly on the page, which the position check relies on.
    expectAtRestOn(1);
    EXPECT_EQ(heard, (Heard{"start", "changed 1", "end 1"}));
    frames(30);
    EXPECT_EQ(heard.size(), 3u) << "a settled scroller tells nothing more";
}

// With the time scale at zero, a glide in scaled time would never advance and settle would fail.
TEST_F(HorizontalPageScrollerTest, GlidesInUnscaledTime) {
    build(2);
    engine->setTimeScale(0.0f);
    scroller->nextPage();
    settle();
    expectAtRestOn(1);
}

// Calls during a glide redirect it: the target goes from 1 to 2 and back to 1, each change is
// told, but start and end frame the whole as one move.
TEST_F(HorizontalPageScrollerTest, ControlsDuringAMoveStartNoNewMoveAndEndOnce) {
    build(3);
    scroller->nextPage();
    frames(5);
    next->click();
    frames(5);
    previous->click();
    settle();
    expectAtRestOn(1);
    EXPECT_EQ(heard, (Heard{"start", "changed 1", "changed 2", "changed 1", "end 1"}));
}

TEST_F(HorizontalPageScrollerTest, PreviousAndNextOnlyWhereAPageLiesThatWay) {
    build(3);
    EXPECT_FALSE(previous->interactable);
    EXPECT_TRUE(next->interactable);
    // click reports whether the button took it, and one that is not interactable refuses.
    EXPECT_FALSE(previous->click());
    scroller->previousPage(); // called from elsewhere: still nowhere to go
    frames(5);
    EXPECT_TRUE(heard.empty());

    scroller->goToPage(2);
    settle();
    EXPECT_TRUE(previous->interactable);
    EXPECT_FALSE(next->interactable);
    heard.clear();
    // The method has to refuse by itself, since a direct call does not pass through the disabled
    // button.
    scroller->nextPage();
    frames(5);
    EXPECT_TRUE(heard.empty());
    expectAtRestOn(2);
}

// The lone page is first and last at once, so both limits apply.
TEST_F(HorizontalPageScrollerTest, ASinglePageHasNeitherControl) {
    build(1);
    EXPECT_FALSE(previous->interactable);
    EXPECT_FALSE(next->interactable);
}

// Asking for the page already shown is silently ignored, while one outside 0 to 3 is logged and
// leaves everything as it was.
TEST_F(HorizontalPageScrollerTest, GoToPageMovesThereAndRefusesPagesThatAreNot) {
    build(4);
    scroller->goToPage(0); // already resting there
    scroller->goToPage(4);
    scroller->goToPage(-1);
    frames(3);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(log.count("HorizontalPageScroller on Scroller: no page 4 of 4"), 1);
    EXPECT_EQ(log.count("HorizontalPageScroller on Scroller: no page -1 of 4"), 1);

    scroller->goToPage(3);
    settle();
    expectAtRestOn(3);
    EXPECT_EQ(heard, (Heard{"start", "changed 3", "end 3"}));
}

// Tapping the lit dot switches it off, which would leave no dot lit, so the scroller has to light
// it again without starting a move.
TEST_F(HorizontalPageScrollerTest, ATappedDotGoesToItsPageAndTheLitDotStaysLit) {
    build(3);
    scroller->pagination[2]->toggle();
    settle();
    expectAtRestOn(2);
    scroller->pagination[2]->toggle(); // the lit one
    frames(2);
    expectAtRestOn(2);
    EXPECT_EQ(heard, (Heard{"start", "changed 2", "end 2"}));
}

// One drag and the page it should settle on. A negative dx moves the finger left, towards later
// pages.
struct ReleaseCase {
    const char* name;
    bool fastSwipe;
    int fromPage;
    float dx;
    int frames;      // the drag's length
    int stillFrames; // held still before the release
    int expected;
};
void PrintTo(const ReleaseCase& c, std::ostream* os) {
    *os << c.name;
}

class HorizontalPageScrollerReleaseTest : public HorizontalPageScrollerTest,
                                          public ::testing::WithParamInterface<ReleaseCase> {};

// A slow drag settles on the nearest page: half of 540 is 270, so 260 stays and 280 goes on, and
// 850 is about 1.57 pages and lands on 2. A flick goes on to the next page in its direction, so
// 600 from page 0 ends on 2. With useFastSwipe, a drag from 100 up to but not including 540 moves
// one page even when slow; a longer one falls back to the nearest page. The ends hold in either
// case.
TEST_P(HorizontalPageScrollerReleaseTest, SettlesOnThePageTheReleaseChooses) {
    const ReleaseCase& c = GetParam();
    build(3, 1.0f, c.fromPage);
    // Set after build, since it matters only when the finger lets go.
    scroller->useFastSwipe = c.fastSwipe;
    finger->swipe(c.dx, c.frames, c.stillFrames);
    settle();
    expectAtRestOn(c.expected);
    // One move, told once each way; the page change only when there is one.
    Heard expected{"start"};
    // A drag that falls back still counts as a move, so staying on page 0 gives start and end 0
    // with no change between them.
    if (c.expected != c.fromPage)
        expected.push_back("changed " + std::to_string(c.expected));
    expected.push_back("end " + std::to_string(c.expected));
    EXPECT_EQ(heard, expected);
}

// Drags of 4 frames then 12 still frames carry no speed; 3-frame drags released at once are
// flicks (hundreds of units a second); 12 frames at 90 or 110 units a second sit either side of
// the swipe velocity threshold.
INSTANTIATE_TEST_SUITE_P(
    Releases, HorizontalPageScrollerReleaseTest,
    ::testing::Values(ReleaseCase{"SlowUnderHalfStays", false, 0, -260, 4, 12, 0},
                      ReleaseCase{"SlowOverHalfGoesOn", false, 0, -280, 4, 12, 1},
                      ReleaseCase{"SlowAcrossTwoPages", false, 0, -850, 4, 12, 2},
                      ReleaseCase{"SlowBackward", false, 2, 300, 4, 12, 1},
                      ReleaseCase{"FlickCarriesOn", false, 0, -60, 3, 0, 1},
                      ReleaseCase{"FlickBackward", false, 1, 60, 3, 0, 0},
                      ReleaseCase{"FlickPastAPageGoesToTheOneAfter", false, 0, -600, 3, 0, 2},
                      ReleaseCase{"FlickHeldStillIsNoFlick", false, 0, -60, 3, 12, 0},
                      ReleaseCase{"SpeedUnderThreshold", false, 0, -18, 12, 0, 0},
                      ReleaseCase{"SpeedOverThreshold", false, 0, -22, 12, 0, 1},
                      ReleaseCase{"FlickAtTheLastPageStays", false, 2, -60, 3, 0, 2},
                      ReleaseCase{"FastSwipeOffShortDragStays", false, 0, -200, 4, 12, 0},
                      ReleaseCase{"FastSwipeAtThreshold", true, 0, -100, 4, 12, 1},
                      ReleaseCase{"FastSwipeUnderThreshold", true, 0, -99, 4, 12, 0},
                      ReleaseCase{"FastSwipeBackward", true, 2, 150, 4, 12, 1},
                      ReleaseCase{"FastSwipeJustUnderTheWidth", true, 0, -539, 4, 12, 1},
                      ReleaseCase{"AWidthOrMoreIsNoFastSwipe", true, 0, -850, 4, 12, 2},
                      ReleaseCase{"FastSwipeAtTheLastPageSnapsBack", true, 2, -400, 4, 12, 2},
                      ReleaseCase{"PulledPastTheFirstPageSnapsBack", false, 0, 90, 4, 12, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Between the ends the content follows the finger one to one; past an end it follows at a third,
// so 30 units beyond page 0 show as 10.
TEST_F(HorizontalPageScrollerTest, AFingerHoldsTheContentWithARubberBandPastTheEnds) {
    build(2);
    finger->area.beginDrag({270, 200});
    finger->area.dragTo({230, 200});
    EXPECT_FLOAT_EQ(scroller->contentPosition(), -40.0f);
    finger->area.dragTo({300, 200}); // 40 back to page 0, then 30 past it at a third
    EXPECT_FLOAT_EQ(scroller->contentPosition(), 10.0f);
    // Ten frames would visibly pull the content back if the glide ran while the finger is down.
    frames(10);
    EXPECT_FLOAT_EQ(scroller->contentPosition(), 10.0f) << "held: no glide";
    EXPECT_EQ(heard, (Heard{"start"}));
    finger->area.endDrag({300, 200});
    settle();
    expectAtRestOn(0);
}

// Touching and letting go without movement must not even tell a start, unlike a drag that falls
// back to its page.
TEST_F(HorizontalPageScrollerTest, ATouchThatNeverMovesTellsNothing) {
    build(3);
    finger->swipe(0.0f, 5, 5);
    frames(10);
    EXPECT_TRUE(heard.empty());
    expectAtRestOn(0);
}

// Five frames take the content to about -263, and dragging 100 to the right leaves it near -163,
// closer to page 0 than to page 1.
TEST_F(HorizontalPageScrollerTest, CatchingAGlidingPageContinuesTheSameMove) {
    build(3);
    scroller->nextPage();
    frames(5);
    const float caught = scroller->contentPosition();
    finger->area.beginDrag({270, 200});
    frames(10);
    EXPECT_FLOAT_EQ(scroller->contentPosition(), caught) << "the finger stops the glide";
    finger->area.dragTo({370, 200}); // back towards page 0
    // Holding still lets the drag's speed die away, so the release is judged by position and not
    // as a flick.
    frames(12);
    finger->area.endDrag({370, 200});
    settle();
    expectAtRestOn(0);
    // There is no second start, because catching the page does not end the move that nextPage
    // began.
    EXPECT_EQ(heard, (Heard{"start", "changed 1", "changed 0", "end 0"}));
}

// The click takes over for the rest of this touch. Were the later drag still followed, it would
// pull the content back towards page 0 and could change the outcome.
TEST_F(HorizontalPageScrollerTest, AControlDuringADragTakesTheContentFromTheFinger) {
    build(3);
    finger->area.beginDrag({270, 200});
    finger->area.dragTo({250, 200});
    frames(2);
    next->click();
    finger->area.dragTo({400, 200}); // no longer followed
    finger->area.endDrag({400, 200});
    settle();
    expectAtRestOn(1);
    // The drag had already told the start, so the click adds just the page change.
    EXPECT_EQ(heard, (Heard{"start", "changed 1", "end 1"}));
}

// Arguments arrive as text. Previous_Page is called before the first glide has landed and counts
// from the page already chosen, 2, so the content comes to rest on 1.
TEST_F(HorizontalPageScrollerTest, OperationsByName) {
    build(3);
    ASSERT_TRUE(scroller->callOperation("Go_To_Page", {"2"}));
    ASSERT_TRUE(scroller->callOperation("Previous_Page", {}));
    settle();
    expectAtRestOn(1);
    ASSERT_TRUE(scroller->callOperation("Next_Page", {}));
    settle();
    expectAtRestOn(2);
}

} // namespace
} // namespace bullride
