/*
 * Follows the player's way through the menu and between levels: which pages are open, which choice
 * is stored, which scene loads and when, and what it costs. Tests set up the store, load a scene,
 * call one UIManager method and then run frames, because most loads finish only after some frames.
 * The stored keys, the shown screens and the build counter per scene are the evidence. Values for
 * the store are set before the load when the scene must start with them, and after it when only
 * the call should see them.
 */
#include "support/UiFixture.h"

#include "services/KeyValueStore.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bullride {
namespace {

using testing::UiFixture;

class UIManagerSelectionTest : public UiFixture {
protected:
    // Gives build indexes 11 to 18 empty scenes, so that loads beyond the game's own scenes
    // succeed here. UIManagerContinueTest goes without them and sees such loads refused.
    UIManagerSelectionTest() {
        for (int b = 11; b <= 18; ++b)
            registerEmpty(b);
    }
    // Steps frames until nothing is waiting to load; returns the scene now active.
    int settle(int frameCount = 3) {
        // The three frames are enough for a background load to finish. Callers that have already
        // run one pass 2, and loads that happen at the end of the current frame need only 1.
        frames(frameCount);
        return engine->activeSceneIndex();
    }
};

TEST_F(UIManagerSelectionTest, LockDisplayFollowsLevelNo) {
    struct Case {
        int levelNo;
        bool env1Open;
        bool env2Open;
        int openLevels;
    };
    // LevelNo n opens the first n + 1 levels, at most nine: 2 opens three levels, 40 all nine. The
    // second environment opens from 3 and the third from 6, while the first is open even at -1.
    const Case cases[] = {
        {-1, false, false, 0}, {0, false, false, 1}, {2, false, false, 3}, {3, true, false, 4},
        {5, true, false, 6},   {6, true, true, 7},   {40, true, true, 9},
    };
    for (const auto& c : cases) {
        store.setInt(keys::LevelNo, c.levelNo);
        load(0);
        EXPECT_EQ(environmentPages[0]->picture, envOpen[0]) << c.levelNo;
        EXPECT_EQ(environmentPages[1]->picture, c.env1Open ? envOpen[1] : envLocked) << c.levelNo;
        EXPECT_EQ(environmentPages[2]->picture, c.env2Open ? envOpen[2] : envLocked) << c.levelNo;
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(levelPages[static_cast<std::size_t>(i)]->picture,
                      i < c.openLevels ? levelOpen : levelLocked)
                << "LevelNo " << c.levelNo << " level " << i;
    }
}

TEST_F(UIManagerSelectionTest, LockDisplaySkipsMissingPicturesAndPages) {
    load(0);
    ui->environmentUnLocked.resize(1);
    ui->levelsUnLocked.clear();
    ui->levels.push_back(nullptr);
    // With 9 stored everything would open, so what remains locked does so only for want of an open
    // picture. The null page at the end of levels must be passed over.
    store.setInt(keys::LevelNo, 9);
    environmentPages[1]->picture = envLocked;
    ui->Update_Lock_Scenes();
    EXPECT_EQ(environmentPages[1]->picture, envLocked) << "no open picture to show";
    EXPECT_EQ(levelPages[2]->picture, levelLocked);
}

TEST_F(UIManagerSelectionTest, CompletionPointsTheSelectionAtTheNextLevel) {
    struct Case {
        int scene;
        std::optional<int> bull1, bull2, bull3, env;
    };
    // Finishing scene n selects level n + 1, stored as an environment and a page counted from 0
    // within it. Scene 5 leads to level 6, the third page of the second environment: bull2 is 2
    // and env is 1. Scene 9 has no successor and keeps its own page; scenes 0 and 10 store
    // nothing.
    const Case cases[] = {
        {1, 1, {}, {}, 0}, {2, 2, {}, {}, 0},    {3, {}, 0, {}, 1},   {4, {}, 1, {}, 1},
        {5, {}, 2, {}, 1}, {6, {}, {}, 0, 2},    {7, {}, {}, 1, 2},   {8, {}, {}, 2, 2},
        {9, {}, {}, 2, 2}, {10, {}, {}, {}, {}}, {0, {}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        // Empties the store so that a key written for an earlier scene cannot pass for one written
        // by this case.
        freshInstall();
        load(c.scene);
        ui->Update_SelectedLevel();
        EXPECT_EQ(stored(keys::bull1Env), c.bull1) << c.scene;
        EXPECT_EQ(stored(keys::bull2Env), c.bull2) << c.scene;
        EXPECT_EQ(stored(keys::bull3Env), c.bull3) << c.scene;
        EXPECT_EQ(stored(keys::envSel), c.env) << c.scene;
    }
}

// The menu's road: each step shows its screen alone and records the page in view where the
// next visit should open.
TEST_F(UIManagerSelectionTest, MenuStepsShowTheirScreenAndRecordThePageInView) {
    struct Case {
        std::function<void(UIManager&)> step;
        int page;
        const char* screen; // null: the screens stay as they were
        std::optional<std::string_view> key;
    };
    const Case cases[] = {
        {[](UIManager& u) { u.Show_PlayerSelection(); }, 1, "CharacterSelectionMenu", {}},
        {[](UIManager& u) { u.Show_Bull_Selection(); }, 1, "BullSelectionMenu", {}},
        {[](UIManager& u) { u.Show_Env1_BullSelection(); }, 0, "Env1BullSelectionMenu",
         keys::envSel},
        {[](UIManager& u) { u.Show_Env2_BullSelection(); }, 1, "Env2BullSelectionMenu",
         keys::envSel},
        // The third environment is remembered too.
        {[](UIManager& u) { u.Show_Env3_BullSelection(); }, 2, "Env3BullSelectionMenu",
         keys::envSel},
        {[](UIManager& u) { u.Select_Bull1_Next(); }, 2, nullptr, keys::bull1Env},
        {[](UIManager& u) { u.Select_Bull2_Next(); }, 1, nullptr, keys::bull2Env},
        {[](UIManager& u) { u.Select_Bull3_Next(); }, 0, nullptr, keys::bull3Env},
    };
    for (const auto& c : cases) {
        freshInstall();
        load(0);
        // The page in view is the value that gets stored, so each case uses a page that can be
        // told apart from a missing key.
        ui->pagNo = c.page;
        c.step(*ui);
        EXPECT_EQ(shownScreens(), std::vector<std::string>{c.screen ? c.screen : "MenuScreen"})
            << (c.screen ? c.screen : "");
        // All five keys are checked in each case, so a step that writes a second key fails, and so
        // do the first two steps if they write one.
        for (std::string_view key : {keys::envSel, keys::bull1Env, keys::bull2Env, keys::bull3Env,
                                     std::string_view(keys::playerSel)})
            EXPECT_EQ(stored(key), c.key == key ? std::optional<int>(c.page) : std::nullopt) << key;
    }
}

TEST_F(UIManagerSelectionTest, LeavingTheRiderChoiceRecordsOnlyAnOpenRider) {
    struct Case {
        bool updatePlayer;
        int page; // -1: no page in view
        bool locked;
        std::optional<int> playerSel;
    };
    // A rider is stored only if the caller asks for it, a page is in view and that page does not
    // show the lock. Page 0 is a valid choice and must be stored, not taken for "none".
    const Case cases[] = {
        {true, 1, false, 1},   {true, 0, false, 0},   {true, 1, true, {}},
        {false, 1, false, {}}, {true, -1, false, {}},
    };
    for (const auto& c : cases) {
        freshInstall();
        store.setInt(keys::LevelNo, 3);
        load(0);
        environmentPages[1]->picture = envLocked; // stale until the lock display runs
        if (c.page >= 0) {
            UIImage* page = riderPages[static_cast<std::size_t>(c.page)];
            // The picture alone is changed here, not the bought flag, so the lock is recognised by
            // what the page shows.
            page->picture = c.locked ? envLocked : envOpen[0];
            ui->activePage = &page->object();
        }
        ui->pagNo = c.page;
        ui->Show_EnviromentSel(c.updatePlayer);
        EXPECT_EQ(stored(keys::playerSel), c.playerSel) << c.page << c.locked;
        EXPECT_EQ(shownScreens(), std::vector<std::string>{"EnvSelection"});
        EXPECT_EQ(environmentPages[1]->picture, envOpen[1]) << "the lock display is refreshed";
    }
}

TEST_F(UIManagerSelectionTest, LoadingScreenStartsTheChosenLevelAfterThreeSecondsOfGameTime) {
    load(0);
    ui->Show_Loading_Screen(5);
    EXPECT_EQ(shownScreens(), std::vector<std::string>{"LoadingScreen"});
    frames(100, 0.02); // 2 s
    engine->setTimeScale(0.0f);
    frames(100, 0.02);
    EXPECT_EQ(stored(keys::bull2Env), std::nullopt) << "the wait counts game time";
    engine->setTimeScale(1.0f);
    // The 2 s from before the pause and these 49 frames make 2.98 s, one frame short. The stopped
    // frames would have added another 2 s had they counted.
    frames(49, 0.02);
    EXPECT_EQ(stored(keys::bull2Env), std::nullopt);
    frames(1, 0.02);
    // Level 5 is the second of the second environment, so the page is 1. The key is written as
    // soon as the wait ends, while the scene itself still needs two more frames.
    EXPECT_EQ(stored(keys::bull2Env), 1) << "PlayGame(5) after 3 s";
    EXPECT_EQ(engine->activeSceneIndex(), 0);
    EXPECT_EQ(settle(2), 5);
}

TEST_F(UIManagerSelectionTest, LoadingScreenIsCancelledByAnEarlierSceneChange) {
    load(0);
    ui->Show_Loading_Screen(4);
    // This loads the menu again, as the second build of scene 0 confirms. The wait started by the
    // old scene must end with it: 200 frames are 4 s, longer than the 3 s it would have needed.
    ui->Home_Btn();
    frames(1);
    ASSERT_EQ(builds[0], 2);
    frames(200, 0.02);
    EXPECT_EQ(engine->activeSceneIndex(), 0);
    EXPECT_EQ(stored(keys::bull2Env), std::nullopt);
}

TEST_F(UIManagerSelectionTest, SelectPlayerShowsTheStoredModelAmongItsSiblings) {
    struct Case {
        bool showPlayer;
        int selectedCar;
        const char* shown; // the children left shown, in order
    };
    // The stored index picks a name and not a position: 0 shows both children called Car. Index 3
    // shows everything although a fourth child exists, as does -1, because no name belongs to
    // them.
    const Case cases[] = {
        {true, 0, "Car,Car"},
        {true, 1, "Truck"},
        {true, 2, "Plane"},
        {true, 3, "Car,Truck,Plane,Car"},
        {true, -1, "Car,Truck,Plane,Car"},
        {false, 1, "Car,Truck,Plane,Car"},
    };
    for (const auto& c : cases) {
        freshInstall();
        store.setInt(keys::SelectedCar, c.selectedCar);
        load(0);
        GameObject& all = engine->create("AllModels");
        for (const char* name : {"Car", "Truck", "Plane", "Car"})
            engine->create(name, "", &all);
        // Set after the load, since every load brings a new controller without these values.
        ui->allPlayers = &all;
        ui->showPlayer = c.showPlayer;
        ui->Select_Player();
        std::string shownNames;
        for (GameObject* child : all.children())
            if (child->activeSelf())
                shownNames += (shownNames.empty() ? "" : ",") + child->name();
        EXPECT_EQ(shownNames, c.shown) << c.selectedCar << c.showPlayer;
    }
}

TEST_F(UIManagerSelectionTest, SelectedPlayerIsTheLastActiveChildOfAllPlayers) {
    load(3);
    GameObject* before = ui->player;
    ui->Selected_Player();
    EXPECT_EQ(ui->player, before) << "no object tagged AllPlayers";

    GameObject& all = engine->create("Riders", "AllPlayers");
    GameObject& a = engine->create("A", "", &all);
    GameObject& b = engine->create("B", "", &all);
    engine->create("C", "", &all).setActive(false);
    ui->Selected_Player();
    // C comes later but is inactive, so the search ends with B.
    EXPECT_EQ(ui->player, &b);
    b.setActive(false);
    ui->Selected_Player();
    EXPECT_EQ(ui->player, &a);
    a.setActive(false);
    ui->Selected_Player();
    EXPECT_EQ(ui->player, &a) << "with none active the rider stays";
    // B would be chosen again in a ride, so keeping A shows that a menu scene leaves the rider
    // alone.
    b.setActive(true);
    ui->isUIScene = true;
    ui->Selected_Player();
    EXPECT_EQ(ui->player, &a);
}

TEST_F(UIManagerSelectionTest, StartGameRaisesTheRideFlag) {
    load(3);
    // The flag is static and outlives scenes and tests, so it is lowered first to make the change
    // visible.
    GameManager::gameStart = false;
    ui->Start_Game();
    EXPECT_TRUE(GameManager::gameStart);
    EXPECT_EQ(shownScreens(), std::vector<std::string>{"GameOnScreen"});
}

// The rides that cost an energy bar: the menu's level choice, next and retry. Each takes a bar
// and starts loading in the background, so the scene it was started from still has its next
// frame.
TEST_F(UIManagerSelectionTest, ChargedActionsTakeABarAndLoadTheirSceneInTheBackground) {
    struct Case {
        int scene;
        std::function<void(UIManager&)> action;
        int expected;
    };
    // Next adds one to the active scene, retry repeats it, and PlayGame takes the level it is
    // given, even from inside another ride.
    const Case cases[] = {
        {3, [](UIManager& u) { u.Next_Btn(); }, 4},
        {8, [](UIManager& u) { u.Next_Btn(); }, 9},
        {5, [](UIManager& u) { u.Retry_Btn_Clicked(); }, 5},
        {0, [](UIManager& u) { u.PlayGame(7); }, 7},
        {8, [](UIManager& u) { u.PlayGame(2); }, 2},
    };
    for (const auto& c : cases) {
        freshInstall();
        load(c.scene);
        ASSERT_EQ(store.getInt(keys::EnergyBars), 9);
        // Counted after the load, because retry builds the scene that is already active: only the
        // difference shows that it was loaded again.
        const int buildsBefore = builds[c.expected];
        c.action(*ui);
        EXPECT_EQ(store.getInt(keys::EnergyBars), 8) << "from " << c.scene;
        frames(1);
        // One frame later the old scene is still active although the bar has already been taken.
        EXPECT_EQ(engine->activeSceneIndex(), c.scene) << "from " << c.scene;
        EXPECT_EQ(settle(2), c.expected) << "from " << c.scene;
        EXPECT_EQ(builds[c.expected], buildsBefore + 1);
        EXPECT_EQ(store.getInt(keys::EnergyBars), 8) << "paid once, before the scene exists";
    }
}

TEST_F(UIManagerSelectionTest, ChargedActionsWithNoBarLeftShowTheNoticeAndStay) {
    struct Case {
        int scene;
        std::function<void(UIManager&)> action;
        std::vector<std::string> screensAfter;
    };
    const Case cases[] = {
        {0, [](UIManager& u) { u.PlayGame(4); }, {"WatchVideoToGetFreeEnergy"}},
        {3, [](UIManager& u) { u.Next_Btn(); }, {"LevelCompleted"}},
        {6, [](UIManager& u) { u.Retry_Btn_Clicked(); }, {"GameOverMenu"}},
    };
    for (const auto& c : cases) {
        freshInstall();
        load(c.scene);
        // Written after the load, because a scene on a fresh store starts with nine bars.
        store.setInt(keys::EnergyBars, 0);
        // The menu case starts on the environment screen and must switch to the video offer. The
        // two rides start on the screen they should keep, with only the notice added.
        ui->Show_Only_Menu(c.scene == 0 ? "EnvSelection" : c.screensAfter.front());
        const auto buildsBefore = builds;
        c.action(*ui);
        EXPECT_TRUE(energyNotice->activeSelf()) << c.scene;
        EXPECT_EQ(shownScreens(), c.screensAfter) << c.scene;
        EXPECT_EQ(settle(), c.scene);
        EXPECT_EQ(builds, buildsBefore) << "nothing loads";
        EXPECT_EQ(store.getInt(keys::EnergyBars), 0);
    }
}

TEST_F(UIManagerSelectionTest, NextAfterTheLastLevelChargesNothing) {
    for (int scene : {9, 10}) {
        load(scene);
        const auto buildsBefore = builds;
        // The fallback of -1 keeps a missing key apart from zero bars, so a key newly written by
        // the call would be noticed as well.
        const int bars = store.getInt(keys::EnergyBars, -1);
        ui->Next_Btn();
        EXPECT_TRUE(log.contains(LogLevel::Warning, "Next_Btn: scene " + std::to_string(scene) +
                                                        " has no next level; nothing charged"));
        EXPECT_EQ(settle(), scene);
        EXPECT_EQ(builds, buildsBefore);
        EXPECT_EQ(store.getInt(keys::EnergyBars, -1), bars);
    }
}

TEST_F(UIManagerSelectionTest, SceneWithoutEnergyBarsStartsNoChargedRide) {
    load(10); // the tutorial
    // Both ways into a charged ride are tried: neither builds the tutorial a second time nor scene
    // 2 a first time.
    ui->Retry_Btn_Clicked();
    ui->PlayGame(2);
    EXPECT_TRUE(log.contains(LogLevel::Error,
                             "No energy bars in scene 10; the ride in scene 2 does not start"));
    EXPECT_EQ(settle(), 10);
    EXPECT_EQ(builds[10], 1);
    EXPECT_EQ(builds[2], 0);
}

TEST_F(UIManagerSelectionTest, LevelChoiceStoresTheBullPageOfItsEnvironment) {
    struct Case {
        int level;
        std::string_view key;
        int page;
    };
    // The page is the level minus the first level of its environment, which are 1, 4 and 7. Level
    // 5 gives 5 - 4 = 1; level 12 counts from 7 and gives 5; level 0 counts from 1 and gives -1.
    const Case cases[] = {
        {1, keys::bull1Env, 0},
        {3, keys::bull1Env, 2},
        {4, keys::bull2Env, 0},
        {5, keys::bull2Env, 1},
        {6, keys::bull2Env, 2},
        {7, keys::bull3Env, 0},
        {9, keys::bull3Env, 2},
        // Past either end the nearest environment takes the level: these pages do not exist.
        {0, keys::bull1Env, -1},
        {12, keys::bull3Env, 5},
    };
    for (const auto& c : cases) {
        freshInstall();
        load(0);
        ui->PlayGame(c.level);
        EXPECT_EQ(stored(c.key), c.page) << c.level;
        // The other two environments must keep their keys absent, so a choice in one does not move
        // the page remembered for another.
        for (std::string_view other : {keys::bull1Env, keys::bull2Env, keys::bull3Env}) {
            if (other != c.key) {
                EXPECT_EQ(stored(other), std::nullopt) << c.level << " " << other;
            }
        }
        EXPECT_EQ(stored(keys::envSel), std::nullopt) << "the level choice leaves the environment";
        EXPECT_EQ(settle(), c.level);
    }
}

TEST_F(UIManagerSelectionTest, NextLevelLoadsTheStoredLevelOrTheRandomOneBeyondTheLast) {
    struct Case {
        std::optional<int> completedLevels, loadedLevel;
        int maxLevels;
        int expected;
    };
    // Up to maxLevels the completed level itself is loaded, so 4 of 4 still loads 4. Beyond it
    // LoadedLevel decides: 5 of 4 loads the stored 2, or 1 if none is stored. With a maximum of 6,
    // level 5 is in range and the stored 8 is ignored.
    const Case cases[] = {
        {{}, {}, 4, 1}, {3, 7, 4, 3}, {4, 7, 4, 4}, {5, 2, 4, 2}, {5, {}, 4, 1}, {5, 8, 6, 5},
    };
    for (const auto& c : cases) {
        freshInstall();
        if (c.completedLevels)
            store.setInt(keys::Completed_Levels, *c.completedLevels);
        if (c.loadedLevel)
            store.setInt(keys::LoadedLevel, *c.loadedLevel);
        load(0);
        ui->maxLevels = c.maxLevels;
        ui->Next_Level();
        EXPECT_EQ(settle(1), c.expected);
    }
}

TEST_F(UIManagerSelectionTest, PlayWaitsLongerInTheMenu) {
    store.setInt(keys::Completed_Levels, 2);
    load(0);
    ui->Play();
    // In the menu the wait is a full second: 19 frames make 0.95 s and the twentieth completes it.
    // From scene 2 the same call takes two frames, 0.1 s.
    frames(19, 0.05);
    EXPECT_EQ(engine->activeSceneIndex(), 0);
    frames(1, 0.05);
    EXPECT_EQ(engine->activeSceneIndex(), 2);

    store.setInt(keys::Completed_Levels, 4);
    ui->Play();
    frames(1, 0.05);
    EXPECT_EQ(engine->activeSceneIndex(), 2);
    frames(1, 0.05);
    EXPECT_EQ(engine->activeSceneIndex(), 4);
}

TEST_F(UIManagerSelectionTest, PlayIsCancelledByAnEarlierSceneChange) {
    load(0);
    ui->Play();
    ui->Next_Level(); // loads build index 1 at the end of this frame
    frames(1, 0.05);
    ASSERT_EQ(engine->activeSceneIndex(), 1);
    // A different level is stored now, so if the cancelled wait still fired, scene 3 would load
    // and give it away. The 30 frames make 1.5 s, more than the menu's wait of one second.
    store.setInt(keys::Completed_Levels, 3);
    frames(30, 0.05);
    EXPECT_EQ(engine->activeSceneIndex(), 1);
}

TEST_F(UIManagerSelectionTest, ContinueLoadsTheStoredLevelOrARandomOneFromNineToSeventeen) {
    struct Case {
        std::optional<int> stored;
        int expected; // -1: anything from 9 to 17
    };
    // Without a stored level, 1 is loaded. Values from 0 to 18 are used as they are, negative ones
    // become 0, and from 19 on the scene is drawn at random.
    const Case cases[] = {{{}, 1}, {1, 1}, {7, 7}, {18, 18}, {0, 0}, {-3, 0}, {19, -1}, {25, -1}};
    for (const auto& c : cases) {
        freshInstall();
        if (c.stored)
            store.setInt(keys::Completed_Level, *c.stored);
        load(0);
        ui->ContinueBtn();
        const int now = settle(1);
        if (c.expected >= 0) {
            EXPECT_EQ(now, c.expected) << (c.stored ? *c.stored : -99);
        } else {
            // Only the bounds can be checked for a single draw; the next test looks at the whole
            // set.
            EXPECT_GE(now, 9);
            EXPECT_LE(now, 17);
        }
    }
}

TEST_F(UIManagerSelectionTest, ContinueBeyondTheLastLevelReachesEveryScene) {
    store.setInt(keys::Completed_Level, 30);
    // Twenty slots cover the indexes 0 to 19, one more than the highest scene registered, so a
    // draw outside 9 to 17 is recorded too.
    std::vector<bool> seen(20, false);
    // If the nine scenes are equally likely, 150 draws miss a given one with a chance of about
    // (8/9)^150, or 2 in 100 million, so a failure here points to the range and not to bad luck.
    for (int i = 0; i < 150; ++i) {
        load(0);
        ui->ContinueBtn();
        seen[static_cast<std::size_t>(settle(1))] = true;
    }
    for (int b = 0; b < 20; ++b)
        EXPECT_EQ(seen[static_cast<std::size_t>(b)], b >= 9 && b <= 17) << b;
}

TEST_F(UIManagerSelectionTest, RetryReloadsTheSceneAtOnceAndLoadLevelInTheBackground) {
    load(3);
    // A mark on the current controller, which is lost only if the scene is really built again.
    ui->levelCash = 40;
    // The argument does not choose the scene: 1 is passed, yet the active scene 3 is the one
    // reloaded.
    ui->Retry_Btn(1);
    EXPECT_EQ(settle(1), 3);
    EXPECT_EQ(builds[3], 2);
    EXPECT_EQ(ui->levelCash, 0) << "a new scene, a new controller";

    ui->LoadLevel(6);
    frames(1);
    EXPECT_EQ(engine->activeSceneIndex(), 3) << "a background load takes a little longer";
    EXPECT_EQ(settle(2), 6);
}

// Continue may ask for build indexes 11 to 18; the game has no scenes there.
using UIManagerContinueTest = UiFixture;

TEST_F(UIManagerContinueTest, StoredBuildIndexWithoutASceneIsRefused) {
    // These values lie within the range that Continue uses unchanged, so the request reaches the
    // engine and is refused there. The current scene stays, with no build and no bar taken.
    for (int v : {11, 14, 18}) {
        store.setInt(keys::Completed_Level, v);
        load(3);
        const auto buildsBefore = builds;
        ui->ContinueBtn();
        frames(3);
        EXPECT_EQ(engine->activeSceneIndex(), 3) << v;
        EXPECT_EQ(builds, buildsBefore) << v;
        EXPECT_TRUE(log.contains(LogLevel::Error, "Cannot load scene " + std::to_string(v) +
                                                      ": no scene has that build index"));
        EXPECT_EQ(store.getInt(keys::EnergyBars), 9) << "a free action charges nothing";
    }
}

TEST_F(UIManagerSelectionTest, LoadOfAMissingSceneIsTheEnginesErrorAndStays) {
    load(3);
    // The index is passed on as it is, without being brought into range, so the engine's message
    // names 42.
    ui->LoadLevel(42);
    EXPECT_EQ(settle(), 3);
    EXPECT_TRUE(
        log.contains(LogLevel::Error, "Cannot load scene 42: no scene has that build index"));
}

} // namespace
} // namespace bullride
