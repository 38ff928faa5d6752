/*
 * Runs the two ride buttons and the grip bar they move, in a ride level and in the tutorial scene.
 * Holding the holder drains the bar at 1.5 times the rider's speed; with nothing held, a bar above
 * empty recovers at a quarter of that speed; a stamina press adds a fixed step. Presses go through
 * the button widgets, or straight to the handlers where a case has to get past a disabled button
 * or needs no widget. The tutorial fixture builds on the ride fixture and follows the three hint
 * overlays as well.
 */
#include "support/UiFixture.h"

#include "services/KeyValueStore.h"

#include <cmath>
#include <functional>
#include <string>

namespace bullride {
namespace {

using testing::UiFixture;

constexpr int kGirl = static_cast<int>(PLAYR_GENDER::girl);
constexpr int kBoy = static_cast<int>(PLAYR_GENDER::boy);
constexpr double kDt = 1.0 / 60.0;

class UIManagerGripTest : public UiFixture {
protected:
    // The scene is built for riderType, so that is set first; the fill goes onto the bar of the
    // new scene and so comes last.
    void loadLevelWith(int type, float fill = 1.0f) {
        riderType = type;
        load(3);
        ui->setGrip(fill);
    }
    // Rounds to the nearest frame; a plain cast could turn 119.999 into 119.
    int framesFor(double s) const { return static_cast<int>(std::lround(s / kDt)); }
};

TEST_F(UIManagerGripTest, GrippingFromFullEmptiesTheBarAtTheRidersRate) {
    struct Case {
        int type;
        float speed;
        double emptyAfter; // 1 / (1.5 * speed)
    };
    // Boy: 1.5 * 0.15 is 0.225 per second, full to empty in 4.444 s. Girl: 1.5 * 0.13 is 0.195 per
    // second, 5.128 s.
    for (const Case c : {Case{kBoy, 0.15f, 4.444}, Case{kGirl, 0.13f, 5.128}}) {
        loadLevelWith(c.type);
        holder->press();
        // Stops just short of empty: for the boy 4.404 s rounds to 264 frames, with about 0.01
        // left. The 3 frames that follow reach 4.45 s, past the 4.444 s needed.
        frames(framesFor(c.emptyAfter - 0.04));
        EXPECT_EQ(ui->decreaseSpeed, c.speed);
        EXPECT_GT(bar->fillAmount(), 0.0f) << c.type;
        // The tolerance covers the rounding to whole frames: the girl's 5.088 s is 305.28 frames,
        // of which 305 run.
        EXPECT_NEAR(bar->fillAmount(), 1.0 - 1.5 * c.speed * (c.emptyAfter - 0.04), 2e-3);
        frames(framesFor(0.05));
        EXPECT_EQ(bar->fillAmount(), 0.0f) << c.type;
    }
}

TEST_F(UIManagerGripTest, IdleBarRecoversOnlyWhenAboveEmpty) {
    struct Case {
        int type;
        float from;
        float after2s;
    };
    // Recovery is a quarter of the rider's speed. Over 2 s the boy gains 0.075, so 0.99 would
    // reach 1.065 and is held at 1.
    const Case cases[] = {
        {kBoy, 0.5f, 0.575f},  // +0.0375 per second
        {kGirl, 0.5f, 0.565f}, // +0.0325 per second
        {kBoy, 0.0f, 0.0f},    // only a stamina press brings an empty bar back
        {kGirl, 0.0f, 0.0f},   {kBoy, 0.99f, 1.0f},
    };
    for (const auto& c : cases) {
        loadLevelWith(c.type, c.from);
        frames(framesFor(2.0));
        EXPECT_NEAR(bar->fillAmount(), c.after2s, 1e-4) << c.type << " from " << c.from;
    }
}

TEST_F(UIManagerGripTest, ThrownRiderDrainsOnTopOfEverythingElse) {
    loadLevelWith(kBoy);
    // bulked adds a drain of 1.5 * 0.15 = 0.225 per second whether or not the grip is held. The
    // idle recovery of 0.0375 works against it, which takes the bar from 1 to 0.625 in 2 s.
    ui->bulked = true;
    frames(framesFor(2.0));
    EXPECT_NEAR(bar->fillAmount(), 1.0 - 2.0 * (0.225 - 0.0375), 1e-4) << "idle: drain - recovery";
    // Gripping replaces the recovery with a second 0.225, so one second costs 0.45 and leaves
    // 0.175.
    ui->Decrease_Bar(true);
    frames(framesFor(1.0));
    EXPECT_NEAR(bar->fillAmount(), 0.625 - 0.45, 1e-4) << "gripping: double drain";
}

TEST_F(UIManagerGripTest, StaminaPressAddsTheRidersStepClampedToFull) {
    struct Case {
        int type;
        float from;
        float expected;
    };
    // The boy's step is 0.05 and the girl's 0.08; 0.97 + 0.05 would be 1.02 and stops at 1.
    const Case cases[] = {
        {kBoy, 0.97f, 1.0f},  {kBoy, 0.5f, 0.55f}, {kGirl, 0.5f, 0.58f},
        {kGirl, 0.0f, 0.08f}, {2, 0.5f, 0.5f}, // a rider of no known type adds nothing
    };
    for (const auto& c : cases) {
        loadLevelWith(c.type, c.from);
        ASSERT_TRUE(stamina->press());
        EXPECT_FLOAT_EQ(bar->fillAmount(), c.expected) << c.type << " from " << c.from;
    }
}

TEST_F(UIManagerGripTest, TheTwoButtonsExcludeEachOther) {
    loadLevelWith(kBoy, 0.5f);
    // In a ride, pressing one button makes the other not interactable until the release, so a grip
    // and a refill cannot overlap.
    ASSERT_TRUE(holder->press());
    EXPECT_TRUE(ui->holerBtnDown);
    EXPECT_TRUE(ui->decreaseHealth);
    EXPECT_FALSE(stamina->interactable);
    EXPECT_FALSE(stamina->press());
    ui->Increase_Bar(); // even a direct call: the disabled button starts nothing
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.5f);
    EXPECT_TRUE(holder->interactable);

    ASSERT_TRUE(holder->release());
    EXPECT_FALSE(ui->holerBtnDown);
    EXPECT_FALSE(ui->decreaseHealth);
    EXPECT_TRUE(stamina->interactable);

    ASSERT_TRUE(stamina->press());
    EXPECT_FALSE(holder->interactable);
    EXPECT_FALSE(holder->press());
    // Called directly, this handler obeys its disabled button too.
    ui->Holder_Btn_Down();
    EXPECT_FALSE(ui->holerBtnDown);
    ASSERT_TRUE(stamina->release());
    EXPECT_TRUE(holder->interactable);
    EXPECT_TRUE(holder->press());
    EXPECT_TRUE(ui->holerBtnDown);
}

TEST_F(UIManagerGripTest, AfterTheRideHandlersKeepStateButHolderStillSwitchesClips) {
    loadLevelWith(kBoy, 0.6f);
    // Ends the ride. With gameStart false the handlers change neither the grip flags, the bar nor
    // the other button.
    ui->Level_Completed(false, 0);
    ASSERT_FALSE(GameManager::gameStart);

    ASSERT_TRUE(holder->press());
    EXPECT_EQ(riderAnimation->playing(), "hold");
    EXPECT_FALSE(ui->holerBtnDown);
    EXPECT_FALSE(ui->decreaseHealth);
    EXPECT_TRUE(stamina->interactable);
    ASSERT_TRUE(holder->release());
    EXPECT_EQ(riderAnimation->playing(), "Idleman");

    // Stamina does less than the holder here: once the ride is over even its clip stays off.
    ASSERT_TRUE(stamina->press());
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.6f);
    EXPECT_TRUE(holder->interactable);
    EXPECT_EQ(riderAnimation->playing(), "Idleman");
    ASSERT_TRUE(stamina->release());
    EXPECT_TRUE(holder->interactable);
}

TEST_F(UIManagerGripTest, GripHeldThroughTheCompletionKeepsDraining) {
    loadLevelWith(kGirl);
    // No release follows, and the completion does not clear the grip, so 1 s at the girl's rate
    // still costs 0.195.
    holder->press();
    ui->Level_Completed(false, 0);
    frames(framesFor(1.0));
    EXPECT_NEAR(bar->fillAmount(), 1.0 - 0.195, 1e-4);
}

TEST_F(UIManagerGripTest, HandlersPlayTheRidersClips) {
    struct Case {
        int type;
        // The handlers belong to the base UIManagerGrip, so &UIManager::Holder_Btn_Down has this
        // pointer type although it is named through the derived class.
        void (UIManagerGrip::*handler)();
        std::string clip;
    };
    const Case cases[] = {
        {kGirl, &UIManager::Holder_Btn_Down, "holdgirl"},
        {kGirl, &UIManager::Holder_Btn_Up, "Idlegirl"},
        {kGirl, &UIManager::Increase_Bar, "StirUpgirl"},
        {kGirl, &UIManager::StaminaBtn_Up, "Idlegirl"},
        {kBoy, &UIManager::Holder_Btn_Down, "hold"},
        {kBoy, &UIManager::Holder_Btn_Up, "Idleman"},
        {kBoy, &UIManager::Increase_Bar, "StirUp"},
        {kBoy, &UIManager::StaminaBtn_Up, "Idleman"},
        {2, &UIManager::Holder_Btn_Down, ""},
        {2, &UIManager::Increase_Bar, ""},
    };
    for (const auto& c : cases) {
        // A fresh load for each case keeps a clip from the case before from being taken for the
        // result, above all where no clip is expected.
        loadLevelWith(c.type);
        std::invoke(c.handler, ui);
        EXPECT_EQ(riderAnimation->playing(), c.clip) << c.type << " " << c.clip;
    }
}

TEST_F(UIManagerGripTest, StaminaClipIsNotRestartedWhenItIsTheRidersDefault) {
    riderDefaultClip = "StirUp";
    loadLevelWith(kBoy);
    // Lets the clip move off zero; otherwise a restart would look the same as no restart.
    frames(10);
    ASSERT_EQ(riderAnimation->playing(), "StirUp");
    const float time = riderAnimation->clipTime();
    ASSERT_GT(time, 0.0f);
    ASSERT_TRUE(stamina->press());
    EXPECT_EQ(riderAnimation->clipTime(), time);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);

    // Any other default: the clip starts over.
    riderDefaultClip = "Idleman";
    // The default clip takes effect with a new scene, hence the second load.
    loadLevelWith(kBoy);
    frames(10);
    ASSERT_TRUE(stamina->press());
    EXPECT_EQ(riderAnimation->playing(), "StirUp");
    EXPECT_EQ(riderAnimation->clipTime(), 0.0f);
}

TEST_F(UIManagerGripTest, MenuSceneHasNoBarStep) {
    load(0);
    UIImage* menuBar = engine->create("Bar").add<UIImage>();
    menuBar->setFillAmount(0.5f);
    ui->healthBar = menuBar;
    // Scene 0 takes no bar step even with a bar attached and the grip flag on; decreaseSpeed also
    // keeps 0.25 in place of a rider's rate.
    ui->decreaseHealth = true;
    frames(60);
    EXPECT_EQ(menuBar->fillAmount(), 0.5f);
    EXPECT_EQ(ui->decreaseSpeed, 0.25f);
}

// Starts each test in scene 10 with the boy, whose full bar runs empty in 4.444 s; the waits of
// 4.5 s below rely on that. A failed assertion in SetUp keeps the test body from running.
class UIManagerTutorialTest : public UIManagerGripTest {
protected:
    void SetUp() override {
        riderType = kBoy;
        load(10);
        ASSERT_TRUE(GameManager::Instance() && GameManager::Instance()->isTotorial);
    }
    // One digit per hint, in order, so 010 means that the second alone is up.
    std::string overlays() const {
        std::string s;
        for (GameObject* t : tutorials)
            s += t->activeSelf() ? '1' : '0';
        return s;
    }
};

TEST_F(UIManagerTutorialTest, ButtonsWalkThroughTheThreeHints) {
    EXPECT_FALSE(GameManager::gameStart);
    tutorials[0]->setActive(true);

    // 1. Gripping hides the hints and drains.
    ASSERT_TRUE(holder->press());
    EXPECT_EQ(overlays(), "000");
    EXPECT_TRUE(ui->holerBtnDown);
    EXPECT_FALSE(stamina->interactable);

    // 3. The bar runs empty: the second hint and the stamina button, the holder still down.
    frames(framesFor(4.5));
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    EXPECT_EQ(overlays(), "010");
    // once marks the hint as spent for this scene.
    EXPECT_TRUE(ui->once);
    EXPECT_TRUE(stamina->interactable);

    // 4. A stamina press hides the hints and refills once.
    ASSERT_TRUE(stamina->press());
    EXPECT_EQ(overlays(), "000");
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.05f);
    EXPECT_FALSE(holder->interactable);

    // 5. The release refills again and shows the third hint.
    ASSERT_TRUE(stamina->release());
    // No frame runs between press and release, so the two steps of 0.05 add up without any drain.
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.10f);
    EXPECT_EQ(overlays(), "001");
    EXPECT_TRUE(holder->interactable);
    EXPECT_EQ(riderAnimation->playing(), "Idleman");
}

TEST_F(UIManagerTutorialTest, LettingGoOfTheHolderAfterAStaminaPressEndsTheGrip) {
    ASSERT_TRUE(holder->press());
    frames(framesFor(4.5)); // empty: the stamina button comes on under the held grip
    ASSERT_TRUE(stamina->press());
    ASSERT_FALSE(holder->interactable);
    // The release has to work on a holder that is no longer interactable; otherwise the grip would
    // go on draining after the player let go.
    EXPECT_TRUE(holder->release());
    EXPECT_FALSE(ui->holerBtnDown);
    EXPECT_FALSE(ui->decreaseHealth);
    ASSERT_TRUE(stamina->release());
    EXPECT_EQ(overlays(), "001");
    const float refilled = bar->fillAmount();
    // Half a second of recovery at 0.0375 adds about 0.019.
    frames(30);
    EXPECT_GT(bar->fillAmount(), refilled) << "nothing held: the bar recovers";
}

TEST_F(UIManagerTutorialTest, ReleasingTheHolderShowsTheFirstHintUnlessTheSecondIsUp) {
    ASSERT_TRUE(holder->press());
    ASSERT_TRUE(holder->release());
    EXPECT_EQ(overlays(), "100");
    EXPECT_FALSE(ui->decreaseHealth);

    ui->Show_Tutorial2();
    // The press hides the hint, so it has to be shown a second time to be up at the release.
    ASSERT_TRUE(holder->press());
    ui->Show_Tutorial2(); // up again while the holder is down
    ASSERT_TRUE(holder->release());
    EXPECT_EQ(overlays(), "010");
}

TEST_F(UIManagerTutorialTest, EmptyBarHintComesOncePerScene) {
    // Starts the grip without the button, so the drain goes on until something clears it.
    ui->Decrease_Bar(true);
    frames(framesFor(4.5));
    ASSERT_EQ(overlays(), "010");
    ui->Hide_Tutorial();
    // The step lifts the bar to 0.05, which lasts about 0.22 s at 0.225 per second. It runs empty
    // a second time within the wait, when a repeated hint would show.
    ui->Increase_Bar();
    frames(framesFor(1.0));
    ASSERT_EQ(bar->fillAmount(), 0.0f);
    EXPECT_EQ(overlays(), "000");

    // A new scene starts over.
    load(10);
    ui->Decrease_Bar(true);
    frames(framesFor(4.5));
    EXPECT_EQ(overlays(), "010");
}

TEST_F(UIManagerTutorialTest, EmptyBarHintWaitsWhileTheFirstOrThirdHintIsUp) {
    for (int shown : {0, 2}) {
        load(10);
        tutorials[static_cast<std::size_t>(shown)]->setActive(true);
        ui->Decrease_Bar(true);
        frames(framesFor(4.5));
        // A hint that was held back is not counted as shown.
        EXPECT_FALSE(ui->once) << shown;
        EXPECT_FALSE(tutorials[1]->activeSelf()) << shown;
    }
}

TEST_F(UIManagerTutorialTest, TutorialPathIgnoresTheRideFlag) {
    // The press runs with the flag on and the release with it off, and the hints react in both
    // states.
    GameManager::gameStart = true;
    tutorials[0]->setActive(true);
    ASSERT_TRUE(holder->press());
    EXPECT_EQ(overlays(), "000");
    GameManager::gameStart = false;
    ASSERT_TRUE(holder->release());
    EXPECT_EQ(overlays(), "100");
}

TEST_F(UIManagerTutorialTest, OverlayOperationsFollowTheirTable) {
    struct Case {
        void (UIManagerGrip::*op)();
        std::string from;
        std::string to;
    };
    // Show_Tutorial1 and Show_Tutorial2 replace each other but leave the third hint alone,
    // Show_Tutorial3 clears both others, and Hide_Tutorial clears the first two while the third
    // stays up.
    const Case cases[] = {
        {&UIManager::Show_Tutorial1, "011", "101"}, {&UIManager::Show_Tutorial1, "000", "100"},
        {&UIManager::Show_Tutorial2, "101", "011"}, {&UIManager::Show_Tutorial2, "000", "010"},
        {&UIManager::Show_Tutorial3, "110", "001"}, {&UIManager::Hide_Tutorial, "111", "001"},
        {&UIManager::Hide_Tutorial, "110", "000"},
    };
    for (const auto& c : cases) {
        for (std::size_t i = 0; i < 3; ++i)
            tutorials[i]->setActive(c.from[i] == '1');
        std::invoke(c.op, ui);
        EXPECT_EQ(overlays(), c.to) << c.from;
    }
}

TEST_F(UIManagerTutorialTest, HelpOverlayPagesAndItsSavedFlag) {
    GameObject& page1 = engine->create("Help1");
    GameObject& page2 = engine->create("Help2");
    page1.setActive(false);
    page2.setActive(false);
    ui->totorial1 = &page1;
    ui->totorial2 = &page2;

    ui->show_Totorial1_Screen();
    EXPECT_TRUE(page1.activeSelf());
    ui->show_Totorial2_Screen();
    EXPECT_FALSE(page1.activeSelf());
    EXPECT_TRUE(page2.activeSelf());
    // Paging forward saves nothing; the flag is written when the overlay is closed.
    EXPECT_EQ(store.getInt(keys::TotorialShown, 0), 0);
    ui->Hide_Totorial1_2_Screen();
    EXPECT_FALSE(page2.activeSelf());
    EXPECT_EQ(store.getInt(keys::TotorialShown, 0), 1);
    EXPECT_EQ(store.getInt(keys::TutorialShown, 0), 1) << "a different key";
}

} // namespace
} // namespace bullride
