/*
 * Sends key and pointer events to InputMapper and checks what reaches the buttons, the engine's
 * key input and the page scroller. One fixture uses the small TestScene, where counters show each
 * press, release and click; two others load the game's own level and menu. Button events act at
 * once, inside the call, while engine keys, sliding pages and draining bars need frames() to run.
 * Events for one key or pointer id belong together, from its down to its up.
 */
#include "support/EngineFixture.h"

#include "DesktopTestScene.h"
#include "engine/Component.h"
#include "render/InputMapper.h"
#include "render/UiLayout.h"
#include "ride/GameManager.h"
#include "scenes/GameScenes.h"
#include "shops/PageScroller.h"
#include "state/SavedKeys.h"
#include "uimanager/UIManager.h"

#include <gtest/gtest.h>

namespace bullride::testing {
namespace {

using namespace bullride::render;

using render::DesktopKey;
using render::InputMapper;

TEST(KeyBindings, EachKeyReachesItsButtonInTheRightWay) {
    struct Case {
        DesktopKey key;
        // Order matters: Escape reaches the pause button first and falls to the next name when
        // that one cannot take it.
        std::vector<std::string> buttons;
        // True means the button is pressed on key down and released on key up without a click;
        // false means key down clicks it.
        bool holds;
        std::optional<Key> engineKey;
    };
    const Case cases[] = {
        {DesktopKey::Space, {"HolderButton"}, true, std::nullopt},
        {DesktopKey::S, {"StaminaButton"}, true, std::nullopt},
        {DesktopKey::Escape, {"PauseButton", "ResumeButton", "ExitNoButton"}, false, std::nullopt},
        {DesktopKey::G, {}, false, Key::G},
        {DesktopKey::Enter, {}, false, Key::Enter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        const render::KeyBinding b = render::bindingFor(c.key);
        EXPECT_EQ(b.buttons, c.buttons);
        EXPECT_EQ(b.holds, c.holds);
        EXPECT_EQ(b.engineKey, c.engineKey);
    }
}

// Sees, during the frame, whether a key is down in it.
class KeyWatcher : public Component {
    BULLRIDE_COMPONENT(KeyWatcher)
public:
    // Keeps an earlier sighting, so a test must clear sawG itself before it looks at another
    // frame.
    void update(float) override { sawG = sawG || engine().input().keyPressedThisFrame(Key::G); }
    bool sawG = false;
};

class InputMapperTest : public EngineFixture {
protected:
    void SetUp() override {
        // Runs again on each load of scene 1, so a reload brings new objects and a new watcher.
        engine->registerScene(1, [this](Engine& e) {
            // Resets the counters and pointers in place. The button callbacks hold the address of
            // scene, so it must stay the same member and not be replaced by another object.
            scene = TestScene();
            scene.build(e);
            watcher = e.create("Watcher").add<KeyWatcher>();
        });
        engine->loadSceneImmediately(1);
    }
    TestScene scene;
    KeyWatcher* watcher = nullptr;
    // Built before SetUp loads a scene, so the mapper has to look for buttons when an event
    // arrives. It also needs the base fixture to have made the engine in its constructor.
    InputMapper input{*engine};
};

TEST_F(InputMapperTest, SpaceHoldsTheHolderButtonWhileTheKeyIsDown) {
    input.keyDown(DesktopKey::Space);
    EXPECT_EQ(scene.holderPresses, 1); // at once, before the frame
    EXPECT_TRUE(scene.holder->get<UIButton>()->pressed());
    input.keyDown(DesktopKey::Space, true); // the system's repeat
    input.keyDown(DesktopKey::Space);       // a second down without an up
    frames(10);
    EXPECT_EQ(scene.holderPresses, 1);
    input.keyUp(DesktopKey::Space);
    EXPECT_EQ(scene.holderReleases, 1);
    EXPECT_EQ(scene.holderClicks, 0); // a held key never clicks
    EXPECT_FALSE(scene.holder->get<UIButton>()->pressed());
    // An up with nothing held is ignored, so the count stays at 1.
    input.keyUp(DesktopKey::Space);
    EXPECT_EQ(scene.holderReleases, 1);
}

TEST_F(InputMapperTest, EscapePausesThenResumes) {
    // The click hides the pause button and shows the shade, so the next press of the same key
    // finds the resume button instead.
    input.keyDown(DesktopKey::Escape);
    EXPECT_EQ(scene.pauseClicks, 1);
    EXPECT_TRUE(scene.shade->activeInHierarchy());
    input.keyUp(DesktopKey::Escape);
    input.keyDown(DesktopKey::Escape);
    EXPECT_EQ(scene.resumeClicks, 1);
    EXPECT_EQ(scene.pauseClicks, 1);
    EXPECT_FALSE(scene.shade->activeInHierarchy());
    // A pause button that takes no clicks passes Escape on; with neither, nothing happens.
    scene.pause->get<UIButton>()->interactable = false;
    input.keyDown(DesktopKey::Escape);
    EXPECT_EQ(scene.pauseClicks, 1);
    EXPECT_EQ(scene.resumeClicks, 1);
}

TEST_F(InputMapperTest, GReachesTheEngineInTheNextFrameOnly) {
    input.keyDown(DesktopKey::G);
    frames(1);
    EXPECT_TRUE(watcher->sawG);
    watcher->sawG = false;
    frames(1); // held, not pressed again
    EXPECT_FALSE(watcher->sawG);
}

TEST_F(InputMapperTest, APointerPressesOnDownAndClicksOnUpOverTheSameButton) {
    // The middle of the holder, which spans 325 to 525 across and 40 to 240 up. The lift at (430,
    // 150) is still on it, while (100, 500) below is on no button.
    input.pointerDown(1, {425, 140});
    EXPECT_EQ(scene.holderPresses, 1);
    EXPECT_EQ(input.heldByPointer(1), scene.holder->get<UIButton>());
    input.pointerUp(1, {430, 150});
    EXPECT_EQ(scene.holderReleases, 1);
    EXPECT_EQ(scene.holderClicks, 1);

    // Up elsewhere: released, not clicked.
    input.pointerDown(1, {425, 140});
    input.pointerUp(1, {100, 500});
    EXPECT_EQ(scene.holderReleases, 2);
    EXPECT_EQ(scene.holderClicks, 1);

    // Down on nothing, up on the button: nothing at all.
    input.pointerDown(1, {100, 500});
    input.pointerUp(1, {425, 140});
    EXPECT_EQ(scene.holderPresses, 2);
    EXPECT_EQ(scene.holderClicks, 1);
}

TEST_F(InputMapperTest, TwoFingersHoldTwoButtonsApart) {
    input.pointerDown(7, {425, 140});
    // The middle of the pause button: 540 - 48 = 492 and 960 - 48 = 912.
    input.pointerDown(8, {492, 912});
    EXPECT_EQ(scene.holderPresses, 1);
    input.pointerUp(8, {492, 912});
    EXPECT_EQ(scene.pauseClicks, 1);
    // The pause screen's shade now covers the holder; the first finger still lets go of it.
    input.pointerUp(7, {425, 140});
    EXPECT_EQ(scene.holderReleases, 1);
    // The release goes to the button the finger holds, but a click also needs that button to be
    // the one under the finger on lifting.
    EXPECT_EQ(scene.holderClicks, 0);
}

TEST_F(InputMapperTest, ANonInteractableButtonIgnoresThePointer) {
    scene.holder->get<UIButton>()->interactable = false;
    input.pointerDown(1, {425, 140});
    input.pointerUp(1, {425, 140});
    // The counters only go up, so a sum of 0 means that none of them moved.
    EXPECT_EQ(scene.holderPresses + scene.holderReleases + scene.holderClicks, 0);
}

TEST_F(InputMapperTest, AButtonGoneWithItsSceneIsNeverTouchedAgain) {
    input.keyDown(DesktopKey::Space);
    input.pointerDown(1, {425, 140});
    engine->loadSceneImmediately(1); // a reload: new objects, maybe at the same addresses
    // An address alone cannot tell the old button from a new one in its place, so the mapper must
    // notice that the held button is gone.
    EXPECT_EQ(input.heldByKey(DesktopKey::Space), nullptr);
    input.keyUp(DesktopKey::Space);
    input.pointerUp(1, {425, 140});
    EXPECT_EQ(scene.holderReleases, 0); // the new scene's counters
    EXPECT_EQ(scene.holderClicks, 0);
}

TEST_F(InputMapperTest, LosingFocusLetsGoOfEverything) {
    input.keyDown(DesktopKey::Space);
    input.pointerDown(3, {425, 140});
    input.releaseAll();
    // The key and the finger each hold the button on their own, so letting go gives two releases.
    EXPECT_EQ(scene.holderReleases, 2);
    EXPECT_FALSE(scene.holder->get<UIButton>()->pressed());
    // These late ups find nothing held and must not release a second time.
    input.keyUp(DesktopKey::Space);
    input.pointerUp(3, {425, 140});
    EXPECT_EQ(scene.holderReleases, 2);
    EXPECT_EQ(scene.holderClicks, 0);
}

// The real level: the grip reaches the game before the frame that drains the bar.
class LevelInputTest : public EngineFixture {
protected:
    void SetUp() override {
        // Static values outlast a single test, so they are set before the level is built.
        GameManager::gameStart = true;
        UIManager::resetRunStatics();
        registerGameScenes(*engine);
        ASSERT_TRUE(engine->loadSceneImmediately(1));
    }
    InputMapper input{*engine};
};

TEST_F(LevelInputTest, SpaceGripsAtOnceAndSDrivesTheStaminaButton) {
    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(ui->healthBar, nullptr);
    frames(30);
    input.keyDown(DesktopKey::Space);
    EXPECT_TRUE(ui->holerBtnDown); // handled before any frame ran
    // Read after the key went down and before the next frame, so the drop below comes from that
    // single frame.
    const float before = ui->healthBar->fillAmount();
    frames(1);
    EXPECT_LT(ui->healthBar->fillAmount(), before); // the very next frame drains the grip
    input.keyUp(DesktopKey::Space);
    EXPECT_FALSE(ui->holerBtnDown);

    GameObject* stamina = engine->findByName("StaminaButton");
    ASSERT_NE(stamina, nullptr);
    input.keyDown(DesktopKey::S);
    EXPECT_TRUE(stamina->get<UIButton>()->pressed());
    input.keyUp(DesktopKey::S);
    EXPECT_FALSE(stamina->get<UIButton>()->pressed());
}

TEST_F(LevelInputTest, EscapeShowsThePauseScreenAndEscapeAgainResumes) {
    frames(10);
    input.keyDown(DesktopKey::Escape);
    frames(1);
    GameObject* paused = engine->findByName("PausedScreen");
    ASSERT_NE(paused, nullptr);
    // Game time stands still here, yet the second Escape works because the mapper acts on the
    // event itself.
    EXPECT_FLOAT_EQ(engine->timeScale(), 0.0f);
    input.keyUp(DesktopKey::Escape);
    input.keyDown(DesktopKey::Escape);
    frames(1);
    EXPECT_EQ(engine->findByName("PausedScreen"), nullptr);
    EXPECT_FLOAT_EQ(engine->timeScale(), 1.0f);
}

// The real menu: pages follow a finger, a button under a drag lets go without a click, a dot
// takes its page.
class MenuInputTest : public EngineFixture {
protected:
    void SetUp() override {
        UIManager::resetRunStatics();
        registerGameScenes(*engine);
        // Stored before the menu loads, so the value is there from the scene's first frame.
        store.setInt(keys::TutorialShown, 1);
        ASSERT_TRUE(engine->loadSceneImmediately(0));
        frames(60); // the menu's buttons slide in
        tapOn("PlayButton");
        frames(60);
        // A failure here ends SetUp and GoogleTest skips the test body, so nothing goes through a
        // null pager.
        ASSERT_NE(engine->findByName("RiderPager"), nullptr);
        scroller = engine->findByName("RiderPager")->get<PageScroller>();
    }
    glm::vec2 centreOf(const char* name) {
        // Laid out anew on each call, so the answer follows buttons that have moved since. The
        // node found points into this vector, which must outlive its use.
        const std::vector<render::UiNode> nodes = render::layoutUi(*engine);
        const render::UiNode* n = render::findNode(nodes, name);
        EXPECT_NE(n, nullptr) << name;
        return n ? glm::vec2{n->area.x + n->area.width / 2, n->area.y + n->area.height / 2}
                 : glm::vec2{-1, -1};
    }
    // Down, move and up with no frame between them. The jitter shifts the finger by a small amount
    // to try the slop.
    void tapOn(const char* name, glm::vec2 jitter = {0, 0}) {
        const glm::vec2 at = centreOf(name);
        input.pointerDown(1, at);
        input.pointerMoved(1, at + jitter);
        input.pointerUp(1, at + jitter);
    }
    // A finger from `at` moved by dx in six frames, then lifted.
    void swipe(glm::vec2 at, float dx) {
        input.pointerDown(1, at);
        for (int i = 1; i <= 6; ++i) {
            // With dx = -160 the steps are about -26.7, -53.3 and so on to -160. The frame after
            // each lets the scroller see a movement over time.
            input.pointerMoved(1, at + glm::vec2{dx * static_cast<float>(i) / 6.0f, 0});
            frames(1);
        }
        input.pointerUp(1, at + glm::vec2{dx, 0});
        frames(60);
    }
    InputMapper input{*engine};
    PageScroller* scroller = nullptr;
};

TEST_F(MenuInputTest, AFingerPagesTheRidersAndTheyLandOnAWholePage) {
    ASSERT_NE(scroller, nullptr);
    const glm::vec2 page = centreOf("RiderPager");
    // Moving the finger left brings the next page in, and the content then rests at minus that
    // page's position.
    swipe(page, -160);
    EXPECT_EQ(scroller->currentPage(), 1);
    EXPECT_EQ(UIManager::Instance()->pagNo, 1);
    EXPECT_FLOAT_EQ(scroller->contentPosition(), -scroller->pagePosition(1));
    EXPECT_EQ(input.draggedBy(1), nullptr) << "lifted";
    swipe(page, 160);
    EXPECT_EQ(scroller->currentPage(), 0);
    // Past the last page the pages pull back.
    swipe(page, 160);
    EXPECT_EQ(scroller->currentPage(), 0);
    EXPECT_FLOAT_EQ(scroller->contentPosition(), 0.0f);
}

TEST_F(MenuInputTest, AButtonUnderADragLetsGoWithoutAClick) {
    scroller->nextPage();
    frames(60);
    // The notice is still hidden, and passing false lets the search find it all the same.
    GameObject* notice = engine->findByName("NotEnoughCashNotice", false);
    ASSERT_NE(notice, nullptr);
    const glm::vec2 unlock = centreOf("UnlockButton");
    input.pointerDown(1, unlock);
    EXPECT_NE(input.heldByPointer(1), nullptr);
    // 40 units is beyond the slop, so the finger passes from the button to the pages. The tap
    // further down moves only 5 (4 across, 3 down) and stays a tap.
    input.pointerMoved(1, unlock + glm::vec2{40, 0});
    EXPECT_EQ(input.heldByPointer(1), nullptr) << "the drag took the finger";
    EXPECT_NE(input.draggedBy(1), nullptr);
    frames(12); // held still: no flick
    input.pointerUp(1, unlock + glm::vec2{40, 0});
    frames(60);
    // A click on this button shows the notice, so a hidden notice proves there was none.
    EXPECT_FALSE(notice->activeSelf()) << "no click";
    EXPECT_EQ(scroller->currentPage(), 1) << "too short a drag to page";

    // A finger that stays within the slop taps.
    tapOn("UnlockButton", {4, -3});
    EXPECT_TRUE(notice->activeSelf());
}

TEST_F(MenuInputTest, ATapOnADotTakesItsPage) {
    tapOn("RiderPage1Dot");
    frames(60);
    EXPECT_EQ(scroller->currentPage(), 1);
    tapOn("RiderPage1Dot");
    EXPECT_EQ(scroller->currentPage(), 1) << "the lit dot stays lit";
}

} // namespace
} // namespace bullride::testing
