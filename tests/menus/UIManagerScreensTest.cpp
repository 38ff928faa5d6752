/*
 * Checks the UIManager's scene start, its switching of named screens, pausing, pop-ups and calls
 * by operation name. The tests put values in the store or in static flags, load a scene through
 * the fixture, call the controller and compare the shown screens, time scale, log and recorded
 * sounds. Scene loads asked for by the controller are carried out at the end of the frame, so a
 * test steps frames before it looks at the active scene. Static members such as gotEnergyOnce and
 * GameManager::gameStart outlive a scene and are set explicitly where a test depends on them.
 */
#include "support/UiFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace bullride {
namespace {

using testing::UiFixture;

class UIManagerScreensTest : public UiFixture {};

using Names = std::vector<std::string>;

// The flag, the cash and the time scale are set before the load, because the start itself has to
// read or repair them.
TEST_F(UIManagerScreensTest, LevelStartAppliesEveryStep) {
    store.setInt(keys::Cash, 75);
    UIManager::gotEnergyOnce = true;
    engine->setTimeScale(0.0f); // a pause left over from the scene before
    load(3);

    EXPECT_EQ(UIManager::Instance(), ui);
    EXPECT_TRUE(log.contains("Called true"));
    EXPECT_TRUE(sink.saw("play Music theme"));
    EXPECT_TRUE(UIManager::gotEnergyOnce) << "only the menu clears the flag";
    EXPECT_FALSE(videoEnergy->interactable);
    EXPECT_EQ(engine->timeScale(), 1.0f);
    // A level shows the bare number, while the menu ends up with the word before it.
    EXPECT_EQ(textOf(ui->cashtext), "75");
    EXPECT_EQ(ui->player, riderObject);
    EXPECT_EQ(store.getInt(keys::TutorialShown, 0), 1);
}

TEST_F(UIManagerScreensTest, LevelWithoutActiveRiderStillFinishesItsStart) {
    // Only a UIManager, an inactive rider and one cash text. The search for the player finds
    // nothing, and the cash text must still be filled in after that.
    engine->registerScene(5, [this](Engine& e) {
        UIManager* u = e.create("UI").add<UIManager>();
        GameObject& hidden = e.create("Rider", "Player");
        hidden.setActive(false);
        u->cashtext.push_back(e.create("Cash").add<UIText>());
        ui = u;
    });
    store.setInt(keys::Cash, 9);
    load(5);
    EXPECT_EQ(ui->player, nullptr);
    EXPECT_EQ(ui->cashtext[0]->text, "9");
}

TEST_F(UIManagerScreensTest, MenuStartClearsTheRetryFlagAndShowsLocks) {
    UIManager::gotEnergyOnce = true;
    // Level number 3 opens the second environment but not the third, which needs 6. This gives one
    // page of each kind to check.
    store.setInt(keys::LevelNo, 3);
    store.setInt(keys::Cash, 75);
    load(0);
    EXPECT_FALSE(UIManager::gotEnergyOnce);
    // The plain cash comes first; the open rider pages then refresh it with its word.
    EXPECT_EQ(textOf(ui->cashtext), "cash 75");
    EXPECT_EQ(environmentPages[1]->picture, envOpen[1]);
    EXPECT_EQ(environmentPages[2]->picture, envLocked);
    EXPECT_EQ(ui->soundButton->picture, soundOnPic);
    EXPECT_EQ(engine->activeSceneIndex(), 0);
    // A load requested by the start would have happened by now, so the unchanged scene shows that
    // none was requested.
    frames(2);
    EXPECT_EQ(engine->activeSceneIndex(), 0) << "tutorial already shown";
}

// The flag is stored before the tutorial's scene is loaded, so the next visit to the menu finds it
// set and stays. The build count of 1 confirms that the tutorial was not entered again.
TEST_F(UIManagerScreensTest, FirstMenuStartEntersTheTutorialOnce) {
    store.setInt(keys::TutorialShown, 0);
    load(0);
    EXPECT_EQ(store.getInt(keys::TutorialShown, 0), 1) << "stored before the load";
    frames(1);
    EXPECT_EQ(engine->activeSceneIndex(), 10);

    load(0);
    frames(3);
    EXPECT_EQ(engine->activeSceneIndex(), 0);
    EXPECT_EQ(builds[10], 1);
}

// Loading an empty scene destroys the controller without putting another in its place. The static
// pointer must then be null, or later callers would use a dead object.
TEST_F(UIManagerScreensTest, InstanceIsClearedWhenItsSceneEnds) {
    load(3);
    ASSERT_NE(UIManager::Instance(), nullptr);
    registerEmpty(20);
    load(20);
    EXPECT_EQ(UIManager::Instance(), nullptr);
}

TEST_F(UIManagerScreensTest, ShowOnlyMenuShowsEveryScreenOfThatNameAndNothingElse) {
    load(3);
    // Two screens may share a name, and both have to follow it.
    GameObject& twin = engine->create("LevelCompleted");
    ui->allScreens.push_back(&twin);
    ui->allScreens.push_back(nullptr); // a hole in the scene's list is skipped

    struct Case {
        std::string name;
        Names expected;
    };
    // Matching is exact and respects case. A name that matches nothing, the empty one included,
    // hides all the screens and does not keep the previous one.
    const Case cases[] = {
        {"PausedScreen", {"PausedScreen"}},
        {"LevelCompleted", {"LevelCompleted", "LevelCompleted"}},
        {"levelcompleted", {}},
        {"NoSuchScreen", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        ui->Show_Only_Menu(c.name);
        EXPECT_EQ(shownScreens(), c.expected) << c.name;
    }
}

TEST_F(UIManagerScreensTest, ShowAndHideScreenTouchOnlyTheNamedScreens) {
    load(3);
    ui->Show_Only_Menu("GameOnScreen");
    ui->Show_Screen("Paused");
    EXPECT_EQ(shownScreens(), (Names{"GameOnScreen", "Paused"}));
    // Unlike Show_Only_Menu, these two leave the other screens as they are when the name is
    // unknown.
    ui->Show_Screen("Nothing");
    ui->Hide_Screen("Nothing");
    EXPECT_EQ(shownScreens(), (Names{"GameOnScreen", "Paused"}));
    ui->Hide_Screen("GameOnScreen");
    EXPECT_EQ(shownScreens(), (Names{"Paused"}));
}

TEST_F(UIManagerScreensTest, ShortcutsSwitchToTheirScreens) {
    load(0);
    // The table's type names UIManagerScreens because a member pointer has the type of the class
    // that declares the member. The exit screen comes last on purpose: the check after the loop
    // starts from that screen being up.
    const std::pair<void (UIManagerScreens::*)(), std::string> cases[] = {
        {&UIManager::Show_Menu, "MenuScreen"},
        {&UIManager::Show_Menu_Only, "MenuScreen"},
        {&UIManager::Show_ShopMenu, "ShopMenu"},
        {&UIManager::show_ExitScreen, "ExitConfirmationMenu"},
    };
    for (const auto& [op, name] : cases) {
        std::invoke(op, ui);
        EXPECT_EQ(shownScreens(), Names{name});
    }
    // No to the exit question: the two panels directly.
    ui->show_MenuScreen();
    EXPECT_TRUE(shown("MenuScreen"));
    EXPECT_FALSE(shown("ExitConfirmationMenu"));
}

// With the ride flag down, the pause must change neither time nor screen. The log is cleared first
// so that only this call could have written the line looked for.
TEST_F(UIManagerScreensTest, PauseIsIgnoredWhenNoRideIsLive) {
    load(3);
    ui->Show_Only_Menu("LevelCompleted");
    GameManager::gameStart = false;
    log.clear();
    ui->Pause_Btn_Clicked();
    EXPECT_EQ(engine->timeScale(), 1.0f);
    EXPECT_EQ(shownScreens(), Names{"LevelCompleted"});
    EXPECT_FALSE(log.contains("Paused"));
}

TEST_F(UIManagerScreensTest, PauseFreezesTheRideAndResumeGoesOn) {
    // The play time is stored under a key for the scene's own index, here 3, and pausing puts it
    // into the text.
    store.setInt(keys::timePlayed(3), 12);
    load(3);
    ui->Show_Only_Menu("GameOnScreen");
    sink.events.clear();

    ui->Pause_Btn_Clicked();
    EXPECT_EQ(engine->timeScale(), 0.0f);
    EXPECT_EQ(shownScreens(), Names{"PausedScreen"});
    EXPECT_EQ(textOf(ui->timeSpendToCompleteTxt), "Time Spend 12");
    EXPECT_TRUE(log.contains("Paused"));
    EXPECT_FALSE(music->isPlaying());

    // A frozen game does not drain the bar.
    ui->Decrease_Bar(true);
    // Half a second of real frames at time scale 0 adds no game time, so the bar stays full.
    frames(30);
    EXPECT_EQ(bar->fillAmount(), 1.0f);

    ui->Resume_Btn();
    EXPECT_EQ(engine->timeScale(), 1.0f);
    EXPECT_EQ(shownScreens(), Names{"GameOnScreen"});
    EXPECT_TRUE(music->isPlaying());
}

// Resume brings back time and screen but must not override the sound setting: no sound event at
// all may be sent.
TEST_F(UIManagerScreensTest, ResumeWithSoundOffKeepsTheMusicPaused) {
    load(3);
    ui->SoundBtnClicked();
    ui->Pause_Btn_Clicked();
    sink.events.clear();
    ui->Resume_Btn();
    EXPECT_EQ(engine->timeScale(), 1.0f);
    EXPECT_EQ(shownScreens(), Names{"GameOnScreen"});
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(sink.events.empty());
}

// Differs from Pause_Btn_Clicked in two ways: it ignores the ride flag, and it shows Paused where
// the other shows PausedScreen.
TEST_F(UIManagerScreensTest, SecondPauseOperationPausesWithoutAskingAboutTheRide) {
    load(3);
    GameManager::gameStart = false;
    ui->Pause_Btn();
    EXPECT_EQ(engine->timeScale(), 0.0f);
    EXPECT_EQ(shownScreens(), Names{"Paused"});
    EXPECT_TRUE(log.contains("Paused"));
}

// Time is set running at the call itself, before the scene changes. Otherwise the menu would begin
// with the pause still in force.
TEST_F(UIManagerScreensTest, HomeUnfreezesBeforeTheMenuLoads) {
    load(3);
    ui->Pause_Btn_Clicked();
    ui->Home_Btn();
    EXPECT_EQ(engine->timeScale(), 1.0f);
    EXPECT_EQ(engine->activeSceneIndex(), 3) << "the load happens at the end of the frame";
    frames(1);
    EXPECT_EQ(engine->activeSceneIndex(), 0);
}

TEST_F(UIManagerScreensTest, HomeWithoutAMenuToGoToLeavesTheRidePaused) {
    // The rebuilt engine knows only the scene registered below, so index 0 does not exist and the
    // load is refused. Time must then stay at 0, because the player is still looking at a paused
    // ride.
    rebuildEngine(&sink);
    engine->registerScene(3, [this](Engine& e) { ui = e.create("UI").add<UIManager>(); });
    load(3);
    ui->Pause_Btn();
    ui->Home_Btn();
    frames(2);
    EXPECT_EQ(engine->timeScale(), 0.0f);
    EXPECT_EQ(engine->activeSceneIndex(), 3);
    EXPECT_TRUE(
        log.contains(LogLevel::Error, "Cannot load scene 0: no scene has that build index"));
}

// The address is an editable setting, so it is checked at each call. The file address adds nothing
// to the opened list, whose size stays at 1, and leaves a warning.
TEST_F(UIManagerScreensTest, RateUsOpensOnlyAWebAddress) {
    load(0);
    ui->Rate_Us();
    EXPECT_EQ(app.openedUrls(), std::vector<std::string>{ui->storePageAddress});

    ui->storePageAddress = "file:///etc/passwd";
    ui->Rate_Us();
    EXPECT_EQ(app.openedUrls().size(), 1u);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Rate_Us: the store page address was refused"));
}

TEST_F(UIManagerScreensTest, ExitGameQuitsTheApplication) {
    load(0);
    EXPECT_FALSE(app.quitRequested());
    ui->Exit_Game();
    EXPECT_TRUE(app.quitRequested());
}

// At 0.05 seconds a frame the wait lasts ten running frames: nine leave it at 0.45, the twenty
// frozen ones add nothing, and one more reaches 0.5.
TEST_F(UIManagerScreensTest, PopUpHidesAfterHalfASecondOfGameTime) {
    load(3);
    GameObject& popUp = engine->create("PopUp");
    popUp.setActive(false);
    ui->popUpMenu = &popUp;

    ui->Show_Pop_Up();
    EXPECT_TRUE(popUp.activeSelf());
    frames(9, 0.05);
    EXPECT_TRUE(popUp.activeSelf());
    engine->setTimeScale(0.0f);
    frames(20, 0.05);
    EXPECT_TRUE(popUp.activeSelf()) << "the wait counts game time";
    engine->setTimeScale(1.0f);
    frames(1, 0.05);
    EXPECT_FALSE(popUp.activeSelf());
}

// The question and the buttons are never up together: showing one hides the other, for every
// button in the list.
TEST_F(UIManagerScreensTest, VideoConfirmationSwapsWithTheGetCashButtons) {
    load(0);
    GameObject& confirm = engine->create("Confirm");
    GameObject& cash0 = engine->create("GetCash0");
    GameObject& cash1 = engine->create("GetCash1");
    confirm.setActive(false);
    ui->adConfirmationMenu = &confirm;
    ui->getCashbtn = {&cash0, &cash1};

    ui->Show_VideoConfirmationMenu();
    EXPECT_TRUE(confirm.activeSelf());
    EXPECT_FALSE(cash0.activeSelf());
    EXPECT_FALSE(cash1.activeSelf());
    ui->Hide_VideoConfirmationMenu();
    EXPECT_FALSE(confirm.activeSelf());
    EXPECT_TRUE(cash0.activeSelf());
    EXPECT_TRUE(cash1.activeSelf());
}

// The scene holds a bare UIManager with no panel, bar, text or button assigned, so each call has
// to get past null or empty settings.
TEST_F(UIManagerScreensTest, MissingPanelsAreSkipped) {
    engine->registerScene(6, [this](Engine& e) { ui = e.create("UI").add<UIManager>(); });
    load(6);
    ui->Show_Only_Menu("GameOnScreen");
    ui->show_MenuScreen();
    ui->Show_Pop_Up();
    ui->Show_VideoConfirmationMenu();
    ui->Holder_Btn_Down();
    ui->Increase_Bar();
    ui->StaminaBtn_Up();
    ui->Holder_Btn_Up();
    ui->Show_Tutorial3();
    ui->Level_Completed(false, 0);
    ui->Game_Over();
    ui->Update_Cash(10);
    ui->UnLocked_Player();
    ui->Play_Completed();
    // Five seconds let delayed steps started by these calls run out as well, since they meet the
    // same empty settings later.
    frames(300);
    // The cash is saved even though there is no text to show it in.
    EXPECT_EQ(store.getInt(keys::Cash, 0), 10);
    EXPECT_TRUE(log.contains("Over"));
}

// Buttons in a scene name their operation as text, so a renamed or unregistered one would fail
// only when pressed. The table pairs each name with arguments in text form that have to convert.
TEST_F(UIManagerScreensTest, EveryOperationIsCallableByName) {
    load(3);
    const std::vector<std::pair<std::string, std::vector<std::string>>> calls = {
        {"Show_Only_Menu", {"GameOnScreen"}},
        {"Show_Screen", {"Paused"}},
        {"Hide_Screen", {"Paused"}},
        {"Show_Menu", {}},
        {"Show_Menu_Only", {}},
        {"Show_ShopMenu", {}},
        {"show_ExitScreen", {}},
        {"show_MenuScreen", {}},
        {"Rate_Us", {}},
        {"Pause_Btn_Clicked", {}},
        {"Pause_Btn", {}},
        {"Resume_Btn", {}},
        {"Show_Pop_Up", {}},
        {"HidePopUop", {}},
        {"Show_VideoConfirmationMenu", {}},
        {"Hide_VideoConfirmationMenu", {}},
        {"Holder_Btn_Down", {}},
        {"Holder_Btn_Up", {}},
        {"Increase_Bar", {}},
        {"StaminaBtn_Up", {}},
        {"Decrease_Bar", {"false"}},
        {"Show_Tutorial1", {}},
        {"Show_Tutorial2", {}},
        {"Show_Tutorial3", {}},
        {"Hide_Tutorial", {}},
        {"show_Totorial1_Screen", {}},
        {"show_Totorial2_Screen", {}},
        {"Hide_Totorial1_2_Screen", {}},
        {"Level_Completed", {"false", "0"}},
        {"Level_Completed", {}},
        {"Game_Over", {}},
        {"After_Time", {}},
        {"Asign_Text", {}},
        {"Refresh_Statistics_Texts", {}},
        {"Play_Completed", {}},
        {"Play_ZombieKilled", {}},
        {"Play_Over", {}},
        {"Play_Over1", {}},
        {"Play_BackGround", {}},
        {"Pause_BackGround", {}},
        {"Update_Lock_Scenes", {}},
        {"Update_SelectedLevel", {}},
        {"Start_Game", {}},
        {"Sound_State", {}},
        {"SoundBtnClicked", {}},
        {"SoundBtn", {}},
        {"Vibraion_State", {}},
        {"Vib_Btn", {}},
        {"Update_Cash", {"0"}},
        {"Asign_Cash", {}},
        {"Update_Cars_Text", {"3"}},
        {"UnLocked_Player", {}},
        {"Unlock_Btn", {}},
        {"Show_Pop", {}},
        {"Hide_PopUp", {"0.5"}},
        {"Show_PlayerSelection", {}},
        {"Show_EnviromentSel", {"true"}},
        {"Show_Bull_Selection", {}},
        {"Show_Env1_BullSelection", {}},
        {"Show_Env2_BullSelection", {}},
        {"Show_Env3_BullSelection", {}},
        {"Select_Bull1_Next", {}},
        {"Select_Bull2_Next", {}},
        {"Select_Bull3_Next", {}},
        {"page_Changed", {"NextButton"}},
        {"Show_Loading_Screen", {"3"}},
        {"Select_Player", {}},
        {"Selected_Player", {}},
        {"Play", {}},
        {"LoadLevel", {"3"}},
        {"Next_Level", {}},
        {"ContinueBtn", {}},
        {"Retry_Btn", {"0"}},
        {"Home_Btn", {}},
        {"Exit_Game", {}},
    };
    // No frame is stepped in this loop. Several of the calls request a scene load, and the
    // controller would be destroyed if one were carried out between two calls.
    for (const auto& [name, args] : calls) {
        std::string error;
        EXPECT_TRUE(ui->callOperation(name, args, &error)) << name << ": " << error;
    }
    std::string error;
    // Level_Completed takes both arguments or none, so one alone is refused.
    EXPECT_FALSE(ui->callOperation("Level_Completed", {"false"}, &error));
    // The argument has to read as a number.
    EXPECT_FALSE(ui->callOperation("Retry_Btn", {"x"}, &error));
}

} // namespace
} // namespace bullride
