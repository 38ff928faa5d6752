/*
 * Builds the nine level scenes and the tutorial scene and compares what stands in them with what
 * the game's code looks up: controllers, screens, sounds, controls, riders, bull values and energy
 * display. Each test writes the save values it depends on, loads the scene, then reads it through
 * the SceneContents lookups and the Instance pointers, which refer to the scene just loaded. Tests
 * that depend on updates run a few frames before they look. The level tests run once per build
 * index, while the tutorial has its own test on the same fixture.
 */
#include "support/SceneContents.h"

#include "energy/TimeSpanEnergyBars.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "ride/AudienceAnimations.h"
#include "ride/Bull.h"
#include "ride/GameManager.h"
#include "ride/Player.h"
#include "ride/Rotation.h"
#include "ride/SoundManager.h"
#include "ride/TimeController.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelTable.h"
#include "state/SavedKeys.h"
#include "state/SceneLayout.h"
#include "uimanager/UIManager.h"
#include "widgets/UIButton.h"
#include "widgets/UIImage.h"
#include "widgets/UIText.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

// The real scenes, as registerGameScenes builds them: each must still hold every controller,
// screen, control and sound the game's code looks up, wired the way the code expects. A screen
// or tag lost in a scene edit fails here rather than in a player's hands.
namespace bullride {
namespace {

using testing::SceneContents;

// SceneContents already brings the gtest fixture, so only the parameter interface is added.
// TestWithParam would bring a second testing::Test base and make the class ambiguous.
class LevelSceneContentsTest : public SceneContents, public ::testing::WithParamInterface<int> {
protected:
    int level() const { return GetParam(); }
};

// The build indexes of the nine levels; a level dropped from the table fails its row.
const int kLevelScenes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};

// The counts must be exactly one, not at least one: the other tests reach these controllers
// through a single Instance pointer, and a second copy would leave it unclear which of them they
// check.
TEST_P(LevelSceneContentsTest, HoldsOneOfEachControllerAndALivelyArena) {
    load(level());
    EXPECT_EQ(all<UIManager>().size(), 1u);
    EXPECT_EQ(all<GameManager>().size(), 1u);
    EXPECT_EQ(all<Bull>().size(), 1u);
    EXPECT_EQ(all<TimeController>().size(), 1u);
    EXPECT_EQ(all<SoundManager>().size(), 1u);

    int swaying = 0, bobbing = 0;
    // The conditional yields the counter itself, so the increment lands on swaying for a fan with
    // rotate set and on bobbing otherwise. Both must end above zero, so a crowd that moves in only
    // one way fails.
    for (AudienceAnimations* fan : all<AudienceAnimations>())
        ++(fan->rotate ? swaying : bobbing);
    EXPECT_GT(swaying, 0) << "no crowd member sways";
    EXPECT_GT(bobbing, 0) << "no crowd member bobs";
    EXPECT_FALSE(all<Rotation>().empty()) << "no spinner";
}

// Compares names in list order, so a screen that moved fails just as a lost one does. Counted from
// zero, WatchVideoOffer is at 4 and GetCashOffer at 7.
TEST_P(LevelSceneContentsTest, ListsItsScreensInOrderAndOpensOnTheRide) {
    load(level());
    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    // The two cash offers sit at positions 4 and 7, where every scene keeps them.
    const std::vector<std::string> expected{
        "GameOnScreen", "PausedScreen",         "Paused",       "LevelCompleted", "WatchVideoOffer",
        "GameOverMenu", "ExitConfirmationMenu", "GetCashOffer", "LoadingScreen"};
    std::vector<std::string> listed;
    std::vector<std::string> shown;
    for (GameObject* s : ui->allScreens) {
        ASSERT_NE(s, nullptr) << "a hole in allScreens";
        listed.push_back(s->name());
        // activeInHierarchy also takes the parents into account, so a screen that is switched on
        // under a hidden parent does not count as shown.
        if (s->activeInHierarchy())
            shown.push_back(s->name());
    }
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(shown, std::vector<std::string>{"GameOnScreen"});
}

TEST_P(LevelSceneContentsTest, CarriesTheTaggedSoundSourcesAndNamedClips) {
    load(level());
    for (const char* tag : {"BackGroundMusic", "Over"}) {
        // The game plays through the first shown object with the tag.
        GameObject* o = engine->findWithTag(tag);
        ASSERT_NE(o, nullptr) << "nothing shown is tagged " << tag;
        EXPECT_NE(o->get<AudioSource>(), nullptr) << tag;
    }

    // An ASSERT inside this lambda leaves only the lambda. A missing clip therefore ends the check
    // of its own list, and the lists after it are still checked.
    auto expectNamed = [](const std::vector<AudioClipRef>& clips, const char* list) {
        EXPECT_FALSE(clips.empty()) << list << " is empty";
        for (const AudioClipRef& c : clips) {
            ASSERT_NE(c, nullptr) << "a missing clip in " << list;
            EXPECT_FALSE(c->name.empty()) << "a clip without a name in " << list;
        }
    };
    SoundManager* sm = SoundManager::Instance();
    ASSERT_NE(sm, nullptr);
    EXPECT_NE(sm->audioSource, nullptr);
    expectNamed(sm->manFall, "SoundManager.manFall");
    expectNamed(sm->girlFall, "SoundManager.girlFall");
    expectNamed(sm->levelComplete, "SoundManager.levelComplete");
    expectNamed(sm->girlOh, "SoundManager.girlOh");
    expectNamed(sm->boyOh, "SoundManager.boyOh");
    expectNamed(sm->bullSound, "SoundManager.bullSound");
    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    expectNamed(ui->completed, "UIManager.completed");
    // over and over1 are single clips; the braces make a list of one so that the same check fits.
    // Here the null test does the work, since such a list cannot be empty.
    expectNamed({ui->over}, "UIManager.over");
    expectNamed({ui->over1}, "UIManager.over1");
    expectNamed(ui->zombiesKilled, "UIManager.zombiesKilled");
}

TEST_P(LevelSceneContentsTest, HasEveryNamedControlWiredToItsController) {
    load(level());
    // Buttons that sit on several screens (Home, Retry, Resume) must be buttons on each.
    for (const char* name : {"HolderButton", "StaminaButton", "PauseButton", "ResumeButton",
                             "HomeButton", "RetryButton"}) {
        const auto found = named(name);
        EXPECT_FALSE(found.empty()) << "no " << name;
        for (GameObject* o : found)
            EXPECT_NE(o->get<UIButton>(), nullptr) << name << " is not a button";
    }

    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    UIImage* health = onlyNamed<UIImage>("HealthBar");
    ASSERT_NE(health, nullptr);
    // Compares addresses: the controller must hold the very bar that stands in the scene, not just
    // some image.
    EXPECT_EQ(ui->healthBar, health);
    EXPECT_FLOAT_EQ(health->fillAmount(), 1.0f);
    EXPECT_EQ(ui->holderbtn, named("HolderButton").front());
    EXPECT_EQ(ui->staminaBtn, named("StaminaButton").front());

    auto* clock = engine->findComponent<TimeController>(true);
    ASSERT_NE(clock, nullptr);
    UIText* timer = onlyNamed<UIText>("TimerText");
    UIImage* rideLeft = onlyNamed<UIImage>("RideLeftBar");
    // The null test belongs to the comparison. Without it a missing timer text and an unset field
    // would both be null and pass as equal.
    EXPECT_TRUE(timer != nullptr && clock->timerTxtsec == timer);
    EXPECT_TRUE(rideLeft != nullptr && clock->bullStamina == rideLeft);

    Bull* bull = onlyNamed<Bull>("Bull");
    EXPECT_TRUE(bull != nullptr && Bull::Instance() == bull);
}

// Both riders stand in every level and one of them is hidden, so the tagged lookup has to find
// hidden objects too. With playerSel 1 the types are 0 and 1, and the shown list holds just 1.
TEST_P(LevelSceneContentsTest, ShowsExactlyTheStoredRider) {
    for (int selected : {0, 1}) {
        SCOPED_TRACE("playerSel " + std::to_string(selected));
        // Stored before the load, and the scene is loaded again for each rider, so each pass sees
        // a scene that was built with its own selection.
        store.setInt(keys::playerSel, selected);
        load(level());
        frames(1);
        const auto riders = tagged("Player");
        ASSERT_EQ(riders.size(), 2u);
        // Sorted, so the order in which the riders are found does not matter, and duplicates are
        // kept. shownTypes is a plain list, so no rider shown, or both, fails as well.
        std::multiset<int> types;
        std::vector<int> shownTypes;
        for (GameObject* r : riders) {
            const Player* p = r->get<Player>();
            ASSERT_NE(p, nullptr) << r->name() << " is tagged Player without a Player";
            types.insert(p->playerType);
            if (r->activeInHierarchy())
                shownTypes.push_back(p->playerType);
        }
        EXPECT_EQ(types, (std::multiset<int>{0, 1}));
        EXPECT_EQ(shownTypes, std::vector<int>{selected});
    }
}

// The row is found by build index and the bull must carry its values unchanged, hence the exact
// comparisons. Changing the table needs no change here.
TEST_P(LevelSceneContentsTest, TunesItsBullFromTheLevelTable) {
    const LevelRow* row = levelRow(level());
    ASSERT_NE(row, nullptr) << "no table row for scene " << level();
    load(level());
    Bull* bull = Bull::Instance();
    ASSERT_NE(bull, nullptr);
    EXPECT_EQ(bull->stamina, row->stamina);
    EXPECT_EQ(bull->reward, row->reward);
    EXPECT_EQ(bull->BuckDamage, row->buckDamage);
    EXPECT_EQ(bull->minTH, row->minTH);
    EXPECT_EQ(bull->maxTH, row->maxTH);
}

TEST_P(LevelSceneContentsTest, ShowsItsEnergyOnTheOutcomeScreensOnly) {
    load(level());
    ASSERT_EQ(all<TimeSpanEnergyBars>().size(), 1u);
    TimeSpanEnergyBars* energy = TimeSpanEnergyBars::instance;
    ASSERT_NE(energy, nullptr);
    EXPECT_FALSE(energy->isMenuScreen);
    EXPECT_EQ(energy->maxEnergies, 9);
    // A set drops repeats, so a size of nine means nine different entries. A null would still
    // count as one of them, which is why it is ruled out separately. The three marks below are
    // checked the same way.
    const std::set<GameObject*> bars(energy->EnergyBars.begin(), energy->EnergyBars.end());
    EXPECT_EQ(bars.size(), 9u);
    EXPECT_EQ(bars.count(nullptr), 0u);
    ASSERT_NE(energy->energyBar, nullptr);
    EXPECT_TRUE(energy->energyBar->filled);
    ASSERT_FALSE(energy->energiesTxt.empty());
    for (UIText* t : energy->energiesTxt) {
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->text, "Energies left  9");
    }
    const std::set<GameObject*> marks(energy->EnergyGOs.begin(), energy->EnergyGOs.end());
    EXPECT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks.count(nullptr), 0u);
    EXPECT_NE(energy->EnergyGOs[2]->get<UIText>(), nullptr) << "the countdown carries its text";
    ASSERT_NE(energy->popUp, nullptr);
    EXPECT_FALSE(energy->popUp->activeInHierarchy());
    EXPECT_FALSE(energy->EnergyGOs[0]->activeInHierarchy());

    // Out of the way of the ride's controls; on the screens where a ride is paid for.
    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    // The first bar speaks for the whole display. A frame has to pass after each change of screen
    // before its visibility is read.
    GameObject* bar = energy->EnergyBars.front();
    frames(1);
    EXPECT_FALSE(bar->activeInHierarchy()) << "during the ride";
    // The two outcome screens come first and the ride's own screens after them, so the bar must
    // appear and also go away again.
    for (const char* screen : {"LevelCompleted", "GameOverMenu", "PausedScreen", "GameOnScreen"}) {
        ui->Show_Only_Menu(screen);
        frames(1);
        const bool outcome =
            std::string(screen) == "LevelCompleted" || std::string(screen) == "GameOverMenu";
        EXPECT_EQ(bar->activeInHierarchy(), outcome) << screen;
    }
}

// Next on the completion screen and Retry on the failure screen each cost a bar; Home is on
// both; the last level's completion screen has no Next.
TEST_P(LevelSceneContentsTest, OutcomeScreensChargeTheirRides) {
    struct Case {
        const char* screen;
        const char* button;
        int loads; // -1: the button is not there
    };
    // The last level has no scene to go on to, so its Next row expects no button. In scene 3, Next
    // must load scene 4 and Retry scene 3.
    const bool last = level() == kLastLevelScene;
    const Case cases[] = {
        {"LevelCompleted", "NextButton", last ? -1 : level() + 1},
        {"LevelCompleted", "RetryButton", -1},
        {"GameOverMenu", "RetryButton", level()},
        {"GameOverMenu", "NextButton", -1},
        {"LevelCompleted", "HomeButton", kMenuScene},
        {"GameOverMenu", "HomeButton", kMenuScene},
    };
    // Home only needs a scene to arrive in, so the menu's index gets one with a single object. The
    // test then looks at the scene index and the stored bars, not at the menu's contents.
    engine->registerScene(kMenuScene, [](Engine& e) { e.create("Menu"); });
    load(level());
    EXPECT_EQ(named("LastBullText").size(), last ? 1u : 0u) << "the last bull is announced";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " " + c.button);
        // A click leaves the level, so each case starts from a fresh load. The bars are read after
        // it, which makes anything stored during loading part of the starting count.
        load(level());
        const int bars = store.getInt(keys::EnergyBars);
        UIManager* ui = UIManager::Instance();
        ASSERT_NE(ui, nullptr);
        ui->Show_Only_Menu(c.screen);
        GameObject* screen = named(c.screen).front();
        // Searched below its own screen, because RetryButton, NextButton and HomeButton are names
        // that more than one screen may use.
        GameObject* button = screen->findChild(c.button);
        if (c.loads < 0) {
            EXPECT_EQ(button, nullptr);
            continue;
        }
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->get<UIButton>(), nullptr);
        EXPECT_TRUE(button->get<UIButton>()->click());
        frames(3);
        EXPECT_EQ(engine->activeSceneIndex(), c.loads);
        // Only a ride is paid for: with nine bars stored, Next or Retry leaves eight, while Home
        // leaves nine.
        EXPECT_EQ(store.getInt(keys::EnergyBars), c.loads == kMenuScene ? bars : bars - 1);
    }
}

// The name generator puts the build index in the test name, so a failure in scene 3 ends in
// Scene3. By default gtest would number it by position, as 2.
INSTANTIATE_TEST_SUITE_P(LevelSceneContents, LevelSceneContentsTest,
                         ::testing::ValuesIn(kLevelScenes),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Scene" + std::to_string(info.param);
                         });

using LevelSceneContentsTutorialTest = SceneContents;

// The tutorial is a ride with a bull, a health bar and hints but without an energy display, so it
// is checked apart from the levels.
TEST_F(LevelSceneContentsTutorialTest, HoldsTheTutorialRideAndItsThreeHints) {
    load(kTutorialScene);
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    EXPECT_TRUE(gm->isTotorial);
    EXPECT_EQ(all<Bull>().size(), 1u);
    EXPECT_NE(Bull::Instance(), nullptr);

    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    const std::set<GameObject*> distinct(ui->tutorials.begin(), ui->tutorials.end());
    EXPECT_EQ(distinct.size(), 3u) << "the hints must be three different overlays";
    EXPECT_EQ(distinct.count(nullptr), 0u) << "a hint is missing";
    // The ride opens on the first hint.
    for (std::size_t i = 0; i < ui->tutorials.size(); ++i) {
        // A missing hint has been reported just above; skipping it here lets the remaining hints
        // still be checked.
        if (ui->tutorials[i]) {
            EXPECT_EQ(ui->tutorials[i]->activeInHierarchy(), i == 0) << "hint " << i + 1;
        }
    }

    ASSERT_NE(ui->healthBar, nullptr);
    EXPECT_FLOAT_EQ(ui->healthBar->fillAmount(), 1.0f);
    EXPECT_TRUE(all<TimeSpanEnergyBars>().empty()) << "the tutorial's ride costs nothing";
}

} // namespace
} // namespace bullride
