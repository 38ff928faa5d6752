/*
 * Loads the menu scene with chosen save values and checks its screens, displays, page locks and
 * the way its buttons lead from screen to screen. A test first writes the store, then calls
 * loadMenu, which builds the scene and points ui at its UIManager; the screen, scroller and tap
 * helpers all work through that pointer. Screens are opened either by direct calls on the
 * UIManager or by tap, which acts only on a visible button and then runs a frame. What shows
 * afterwards is read back from allScreens and from the components on the pages.
 */
#include "support/SceneContents.h"

#include "energy/TimeSpanEnergyBars.h"
#include "engine/Camera.h"
#include "engine/MeshShape.h"
#include "engine/ModelView.h"
#include "menus/BackGroundFitToScreen.h"
#include "menus/LoadingImage.h"
#include "menus/PageInformations.h"
#include "menus/UI_SlideIn.h"
#include "menus/takeScreenShot.h"
#include "scenes/LevelTable.h"
#include "scenes/ShippedResources.h"
#include "shops/PageScroller.h"
#include "shops/PrefabManager.h"
#include "state/SavedKeys.h"
#include "state/SceneLayout.h"
#include "widgets/SpriteRenderer.h"
#include "widgets/UIButton.h"
#include "widgets/UIImage.h"
#include "widgets/UIText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

// The menu scene as registerGameScenes builds it: every screen, control, scroller and display
// the game's code and a player reach, wired the way they expect.
namespace bullride {
namespace {

using testing::SceneContents;

// The helpers below rely on ui, so loadMenu has to run before any of them, and again after each
// change of the save that the menu should be built from.
class MenuSceneContentsTest : public SceneContents {
protected:
    void SetUp() override {
        // The base SetUp runs first, so that the value stored here goes into a fixture that is
        // already prepared.
        SceneContents::SetUp();
        store.setInt(keys::TutorialShown, 1);
    }
    // Fetches ui anew on every load, because the UIManager belongs to the scene just built.
    // Pointers kept from an earlier load must not be used afterwards.
    void loadMenu() {
        load(kMenuScene);
        ui = UIManager::Instance();
        ASSERT_NE(ui, nullptr);
    }
    // Lists names in allScreens order and looks at each screen's own switch. An overlay leaves the
    // screen beneath it in the list, so the cash offer over the menu gives two names.
    std::vector<std::string> shownScreens() const {
        std::vector<std::string> out;
        for (GameObject* s : ui->allScreens)
            if (s && s->activeSelf())
                out.push_back(s->name());
        return out;
    }
    // Finds hidden screens as well, and gives null for an unknown name, which the helpers below
    // accept.
    GameObject* screen(const std::string& name) const {
        for (GameObject* s : ui->allScreens)
            if (s && s->name() == name)
                return s;
        return nullptr;
    }
    // Searches depth first, starting with the root itself and including hidden objects; the first
    // match wins. A null root gives null, so the result of screen can be passed in unchecked.
    static GameObject* within(GameObject* root, const std::string& name) {
        if (!root)
            return nullptr;
        if (root->name() == name)
            return root;
        for (GameObject* child : root->children())
            if (GameObject* found = within(child, name))
                return found;
        return nullptr;
    }
    // Null when either the screen or its scroller is missing, so callers assert on the result
    // before using it.
    PageScroller* scrollerOn(const std::string& screenName) const {
        GameObject* s = screen(screenName);
        return s ? s->getInChildren<PageScroller>() : nullptr;
    }
    // A player's tap on the button of that name on the screen that shows.
    bool tap(const std::string& screenName, const std::string& button) {
        GameObject* o = within(screen(screenName), button);
        UIButton* b = o ? o->get<UIButton>() : nullptr;
        // A button that is missing, hidden, or under a hidden screen cannot be tapped. This makes
        // the tap itself a check that its screen is open.
        if (!b || !o->activeInHierarchy())
            return false;
        // The steps run in a player's order and stop at the first one refused. The frame after
        // them runs either way, so the button's effects are in place when the test looks.
        const bool done = b->press() && b->release() && b->click();
        frames(1);
        return done;
    }

    // Set by loadMenu and owned by the scene, not by the fixture.
    UIManager* ui = nullptr;
};

// The position in this list matters as much as the name: counted from zero, WatchVideoOffer is at
// 4 and GetCashOffer at 7, as in the level scenes.
TEST_F(MenuSceneContentsTest, ListsItsScreensWithTheCashOffersAtFourAndSeven) {
    loadMenu();
    const std::vector<std::string> expected{"MenuScreen",
                                            "ShopMenu",
                                            "CharacterSelectionMenu",
                                            "EnvSelection",
                                            "WatchVideoOffer",
                                            "BullSelectionMenu",
                                            "Env1BullSelectionMenu",
                                            "GetCashOffer",
                                            "Env2BullSelectionMenu",
                                            "Env3BullSelectionMenu",
                                            "LoadingScreen",
                                            "WatchVideoToGetFreeEnergy",
                                            "ExitConfirmationMenu"};
    std::vector<std::string> listed;
    for (GameObject* s : ui->allScreens) {
        ASSERT_NE(s, nullptr) << "a hole in allScreens";
        listed.push_back(s->name());
    }
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(shownScreens(), std::vector<std::string>{"MenuScreen"});
    EXPECT_EQ(ui->menuScreen, screen("MenuScreen"));
    EXPECT_EQ(ui->exitScreen, screen("ExitConfirmationMenu"));
}

TEST_F(MenuSceneContentsTest, HoldsTheMenusComponentsAndShowsTheirValues) {
    // The resources and the cash have to be in place before the load, since the catalogue's items
    // and the cash text are expected to be there after a single frame.
    shipGameResources(services.resources());
    store.setInt(keys::Cash, 320);
    loadMenu();
    frames(1);
    EXPECT_EQ(all<UIManager>().size(), 1u);
    ASSERT_EQ(all<TimeSpanEnergyBars>().size(), 1u);
    const TimeSpanEnergyBars* energy = TimeSpanEnergyBars::instance;
    ASSERT_NE(energy, nullptr);
    EXPECT_TRUE(energy->isMenuScreen);
    EXPECT_EQ(energy->maxEnergies, 9);
    ASSERT_EQ(energy->energiesTxt.size(), 1u);
    // The menu shows the bars against their maximum, unlike the levels, which spell out how many
    // are left.
    EXPECT_EQ(energy->energiesTxt[0]->text, "9/9");
    const std::set<GameObject*> marks(energy->EnergyGOs.begin(), energy->EnergyGOs.end());
    EXPECT_EQ(marks.count(nullptr), 0u);
    EXPECT_EQ(marks.size(), 3u);
    EXPECT_NE(energy->EnergyGOs[2]->get<UIText>(), nullptr) << "the countdown carries its text";
    EXPECT_TRUE(energy->EnergyBars.front()->activeInHierarchy()) << "shown on the main menu";
    EXPECT_EQ(onlyNamed<UIText>("MenuCashText")->text, "320");

    ASSERT_EQ(all<PrefabManager>().size(), 1u);
    EXPECT_EQ(onlyNamed<UIText>("CatalogueCount")->text, "10");
    EXPECT_NE(all<PrefabManager>()[0]->cars.front(), nullptr) << "the shipped items load";
    EXPECT_EQ(all<takeScreenShot>().size(), 1u);

    // The backdrop covers the view of the orthographic camera.
    auto* fit = onlyNamed<BackGroundFitToScreen>("MenuBackdrop");
    ASSERT_NE(fit, nullptr);
    EXPECT_NE(fit->object().get<SpriteRenderer>(), nullptr);
    const Camera* camera = mainCamera(*engine);
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->orthographic);
    // It covers the camera's whole view, touching two of its edges.
    const glm::vec2 covered = fit->object().get<SpriteRenderer>()->worldSize();
    // orthographicSize is half the height of the view, and the width follows from the screen's
    // shape. A size of 5 on a 1920 by 1080 screen gives a view 10 high and about 17.8 wide.
    const float viewHeight = 2.0f * camera->orthographicSize;
    const float viewWidth = viewHeight * static_cast<float>(engine->screen().width) /
                            static_cast<float>(engine->screen().height);
    EXPECT_GE(covered.x, viewWidth - 1e-3f);
    EXPECT_GE(covered.y, viewHeight - 1e-3f);
    // Covering alone would also let a far too large picture pass, so one side must match the view.
    // Which side depends on the shapes: in a view 17.8 by 10 a square picture matches in width and
    // overhangs in height.
    EXPECT_TRUE(std::abs(covered.x - viewWidth) < 1e-3f ||
                std::abs(covered.y - viewHeight) < 1e-3f);

    UIImage* bar = onlyNamed<UIImage>("LoadingBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(bar->object().get<LoadingImage>(), nullptr);
    EXPECT_TRUE(bar->filled);
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    EXPECT_GE(all<UI_SlideIn>().size(), 8u) << "the screens' panels slide in";
    ASSERT_NE(ui->soundButton, nullptr);
    // Both switches start on, so each button must wear its on picture before anything is tapped.
    EXPECT_EQ(ui->soundButton->picture, ui->sound_OnState);
    ASSERT_NE(ui->vibButton, nullptr);
    EXPECT_EQ(ui->vibButton->picture, ui->vib_OnState);
}

// Which control leads where: the road to a ride and every way back.
TEST_F(MenuSceneContentsTest, ControlsLeadWhereAPlayerExpects) {
    struct Case {
        const char* from;
        const char* button;
        const char* to;
    };
    const Case cases[] = {
        {"MenuScreen", "PlayButton", "CharacterSelectionMenu"},
        {"MenuScreen", "ShopButton", "ShopMenu"},
        {"MenuScreen", "ExitButton", "ExitConfirmationMenu"},
        {"ExitConfirmationMenu", "ExitNoButton", "MenuScreen"},
        {"ShopMenu", "BackButton", "MenuScreen"},
        {"CharacterSelectionMenu", "BackButton", "MenuScreen"},
        {"CharacterSelectionMenu", "RiderPage0Select", "EnvSelection"},
        {"EnvSelection", "BackButton", "CharacterSelectionMenu"},
        {"EnvSelection", "AllBullsButton", "BullSelectionMenu"},
        {"EnvSelection", "ArenaPage0Select", "Env1BullSelectionMenu"},
        {"BullSelectionMenu", "BackButton", "EnvSelection"},
        {"BullSelectionMenu", "MapLevel2", "Env1BullSelectionMenu"},
        {"BullSelectionMenu", "MapLevel4", "BullSelectionMenu"}, // locked: not offered
        {"Env1BullSelectionMenu", "BackButton", "EnvSelection"},
        {"Env1BullSelectionMenu", "Bull1Page0Select", "LoadingScreen"},
        {"Env2BullSelectionMenu", "BackButton", "EnvSelection"},
        {"Env3BullSelectionMenu", "BackButton", "EnvSelection"},
        {"WatchVideoToGetFreeEnergy", "FreeEnergyNoButton", "EnvSelection"},
    };
    // LevelNo 1 opens the first two bulls. That is why MapLevel2 leads on to its arena's page,
    // while a tap on MapLevel4 is accepted but leaves the map showing.
    store.setInt(keys::LevelNo, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.button);
        // Each case on the first bull page (the map records the page it opens).
        store.setInt(std::string(keys::bull1Env), 0);
        // Each case loads the menu again and opens its starting screen directly, so no row depends
        // on where the one before it ended. This also reaches the later arenas' pages, which the
        // save keeps locked.
        loadMenu();
        ui->Show_Only_Menu(c.from);
        frames(2);
        EXPECT_TRUE(tap(c.from, c.button));
        // Exactly one screen may show, so a screen left open behind the new one fails too.
        EXPECT_EQ(shownScreens(), std::vector<std::string>{c.to});
    }
}

TEST_F(MenuSceneContentsTest, MainMenuRatesTogglesAndQuits) {
    loadMenu();
    // More cash: the get-cash offer over the menu.
    frames(1);
    // Found by name in the whole scene and clicked directly, because the button sits on the top
    // bar and tap searches only below a screen.
    UIButton* more = onlyNamed<UIButton>("MoreCashButton");
    ASSERT_NE(more, nullptr);
    EXPECT_TRUE(more->object().activeInHierarchy()) << "on the top bar over the main menu";
    EXPECT_TRUE(more->click());
    EXPECT_EQ(shownScreens(), (std::vector<std::string>{"MenuScreen", "GetCashOffer"}));
    ui->Show_Menu();
    EXPECT_TRUE(tap("MenuScreen", "RateButton"));
    // The whole list is compared, so a single tap must open the store page once and nothing else.
    EXPECT_EQ(app.openedUrls(), std::vector<std::string>{ui->storePageAddress});
    EXPECT_TRUE(tap("MenuScreen", "SoundButton"));
    EXPECT_FALSE(UIManager::soundOn);
    EXPECT_EQ(ui->soundButton->picture, ui->sound_OffState);
    EXPECT_TRUE(tap("MenuScreen", "VibrationButton"));
    EXPECT_FALSE(UIManager::vibraion_On);
    EXPECT_EQ(ui->vibButton->picture, ui->vib_OffState);
    EXPECT_TRUE(tap("MenuScreen", "ExitButton"));
    EXPECT_TRUE(tap("ExitConfirmationMenu", "ExitYesButton"));
    EXPECT_TRUE(app.quitRequested());
    // The sound and vibration switches are statics that outlive the scene, and this test has
    // turned both off. The reset keeps that from reaching the tests that run after it.
    UIManager::resetRunStatics();
}

// Each page shows what it offers, and its lock: the arenas and bulls by "LevelNo", the second
// rider until bought.
TEST_F(MenuSceneContentsTest, PagesShowTheirLocksFromTheSave) {
    // LevelNo counts from zero: the value 3 opens four bulls, and with the fourth bull the second
    // arena. The riders follow char2Unlocked alone, so the last case has every bull open and the
    // second rider still locked.
    struct Case {
        int levelNo;
        int char2Unlocked;
        std::vector<bool> arenasOpen, bullsOpen, ridersOpen;
    };
    const Case cases[] = {
        {0,
         0,
         {true, false, false},
         {true, false, false, false, false, false, false, false, false},
         {true, false}},
        {3,
         1,
         {true, true, false},
         {true, true, true, true, false, false, false, false, false},
         {true, true}},
        {8,
         0,
         {true, true, true},
         {true, true, true, true, true, true, true, true, true},
         {true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("LevelNo " + std::to_string(c.levelNo));
        store.setInt(keys::LevelNo, c.levelNo);
        store.setInt(keys::char2Unlocked, c.char2Unlocked);
        loadMenu();
        // A page counts as locked when its picture is the lock picture itself; an open page may
        // wear any other. The sizes are asserted first because open is indexed by page.
        auto expectPages = [&](const std::vector<GameObject*>& pages, const std::vector<bool>& open,
                               const PictureRef& lock) {
            ASSERT_EQ(pages.size(), open.size());
            for (std::size_t i = 0; i < pages.size(); ++i) {
                const UIImage* image = pages[i]->get<UIImage>();
                ASSERT_NE(image, nullptr);
                EXPECT_EQ(image->picture == lock, !open[i]) << pages[i]->name();
                EXPECT_NE(pages[i]->get<PageInformations>(), nullptr) << pages[i]->name();
            }
        };
        expectPages(ui->environments, c.arenasOpen, ui->environmentLocked);
        expectPages(ui->levels, c.bullsOpen, ui->levelsLocked);
        // The rider pages use the same lock picture as the arenas.
        expectPages(ui->charactersPages, c.ridersOpen, ui->environmentLocked);
        // The lock labels of the bull pages go once their page is open.
        for (const char* screenName :
             {"Env1BullSelectionMenu", "Env2BullSelectionMenu", "Env3BullSelectionMenu"}) {
            // The labels are read only after each bull screen has been shown for two frames, so
            // that every page has had the chance to update its own.
            ui->Show_Only_Menu(screenName);
            frames(2);
        }
        // Starts at the second page, since the first bull is open in every case and has no lock to
        // tell about.
        for (std::size_t i = 1; i < ui->levels.size(); ++i) {
            const GameObject* label = ui->levels[i]->get<PageInformations>()->text;
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->activeSelf(), !c.bullsOpen[i]) << ui->levels[i]->name();
        }
    }
}

TEST_F(MenuSceneContentsTest, PagesOpenWhereTheyWereLeftAndRevealTheirModels) {
    // The highest LevelNo of the lock cases, so that neither the stored arena nor the stored bull
    // page is locked.
    store.setInt(keys::LevelNo, 8);
    store.setInt(std::string(keys::envSel), 2);
    store.setInt(std::string(keys::bull3Env), 1);
    loadMenu();
    ui->Show_EnviromentSel(false);
    frames(2);
    PageScroller* arenas = scrollerOn("EnvSelection");
    ASSERT_NE(arenas, nullptr);
    EXPECT_EQ(arenas->currentPage(), 2);
    // Both scrollers report to the same pagNo: it holds 2 while the arenas show and 1 once the
    // third arena's bulls do. Each value has to be read while its own screen is open.
    EXPECT_EQ(ui->pagNo, 2);
    EXPECT_TRUE(arenas->bulls[2]->activeSelf()) << "the arena in view shows its look";
    EXPECT_TRUE(tap("EnvSelection", "ArenaPage2Select"));
    EXPECT_EQ(shownScreens(), std::vector<std::string>{"Env3BullSelectionMenu"});
    frames(1);
    PageScroller* bulls = scrollerOn("Env3BullSelectionMenu");
    ASSERT_NE(bulls, nullptr);
    EXPECT_EQ(bulls->currentPage(), 1);
    EXPECT_EQ(ui->pagNo, 1);
    EXPECT_TRUE(bulls->bulls[1]->activeSelf());
    EXPECT_NE(bulls->bulls[1]->getInChildren<MeshShape>(), nullptr) << "a model to show";
    // The model hangs below the page's entry, while the ModelView that presents it sits on the
    // entry's parent.
    EXPECT_NE(bulls->bulls[1]->parent()->get<ModelView>(), nullptr) << "on the page's stage";
    // The information under the pages is the bull's, from the level table.
    const LevelRow& row = *levelRow(levelIndex(2, 1));
    ASSERT_EQ(bulls->texts.size(), 2u);
    EXPECT_NE(bulls->texts[0]->text.find("Reward " + std::to_string(row.reward)), std::string::npos)
        << bulls->texts[0]->text;
    // The text shows whole seconds, so the stamina is cut to an integer before the search: 12.0
    // would be looked for as 12 s. Searching for a part leaves the wording around it free.
    EXPECT_NE(bulls->texts[1]->text.find(std::to_string(static_cast<int>(row.stamina)) + " s"),
              std::string::npos)
        << bulls->texts[1]->text;
}

} // namespace
} // namespace bullride
