#include "support/EngineFixture.h"

#include "DesktopTestScene.h"
#include "desktop/InputMapper.h"
#include "menus/UIManager.h"
#include "platform/Component.h"
#include "ride/GameManager.h"
#include "scenes/GameScenes.h"

#include <gtest/gtest.h>

namespace bullride::testing {
namespace {

using desktop::DesktopKey;
using desktop::InputMapper;

TEST(KeyBindings, EachKeyReachesItsButtonInTheRightWay) {
    struct Case {
        DesktopKey key;
        std::vector<std::string> buttons;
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
        const desktop::KeyBinding b = desktop::bindingFor(c.key);
        EXPECT_EQ(b.buttons, c.buttons);
        EXPECT_EQ(b.holds, c.holds);
        EXPECT_EQ(b.engineKey, c.engineKey);
    }
}

// Sees, during the frame, whether a key is down in it.
class KeyWatcher : public Component {
    BULLRIDE_COMPONENT(KeyWatcher)
public:
    void update(float) override { sawG = sawG || engine().input().keyPressedThisFrame(Key::G); }
    bool sawG = false;
};

class InputMapperTest : public EngineFixture {
protected:
    void SetUp() override {
        engine->registerScene(1, [this](Engine& e) {
            scene = TestScene();
            scene.build(e);
            watcher = e.create("Watcher").add<KeyWatcher>();
        });
        engine->loadSceneImmediately(1);
    }
    TestScene scene;
    KeyWatcher* watcher = nullptr;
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
    input.keyUp(DesktopKey::Space);
    EXPECT_EQ(scene.holderReleases, 1);
}

TEST_F(InputMapperTest, EscapePausesThenResumes) {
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
    input.pointerDown(8, {492, 912});
    EXPECT_EQ(scene.holderPresses, 1);
    input.pointerUp(8, {492, 912});
    EXPECT_EQ(scene.pauseClicks, 1);
    // The pause screen's shade now covers the holder; the first finger still lets go of it.
    input.pointerUp(7, {425, 140});
    EXPECT_EQ(scene.holderReleases, 1);
    EXPECT_EQ(scene.holderClicks, 0);
}

TEST_F(InputMapperTest, ANonInteractableButtonIgnoresThePointer) {
    scene.holder->get<UIButton>()->interactable = false;
    input.pointerDown(1, {425, 140});
    input.pointerUp(1, {425, 140});
    EXPECT_EQ(scene.holderPresses + scene.holderReleases + scene.holderClicks, 0);
}

TEST_F(InputMapperTest, AButtonGoneWithItsSceneIsNeverTouchedAgain) {
    input.keyDown(DesktopKey::Space);
    input.pointerDown(1, {425, 140});
    engine->loadSceneImmediately(1); // a reload: new objects, maybe at the same addresses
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
    EXPECT_EQ(scene.holderReleases, 2);
    EXPECT_FALSE(scene.holder->get<UIButton>()->pressed());
    input.keyUp(DesktopKey::Space);
    input.pointerUp(3, {425, 140});
    EXPECT_EQ(scene.holderReleases, 2);
    EXPECT_EQ(scene.holderClicks, 0);
}

// The real level: the grip reaches the game before the frame that drains the bar.
class LevelInputTest : public EngineFixture {
protected:
    void SetUp() override {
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
    EXPECT_FLOAT_EQ(engine->timeScale(), 0.0f);
    input.keyUp(DesktopKey::Escape);
    input.keyDown(DesktopKey::Escape);
    frames(1);
    EXPECT_EQ(engine->findByName("PausedScreen"), nullptr);
    EXPECT_FLOAT_EQ(engine->timeScale(), 1.0f);
}

} // namespace
} // namespace bullride::testing
