/*
 * Registers scene builders with a fresh engine, and a load runs the matching builder, which
 * refills the handles that tests read. The menu and level builders both begin with addUi, which
 * forgets the previous scene's handles and makes the UIManager with its screens, texts and sounds,
 * and then add their own objects. In a level the two ride buttons are wired to the UIManager, so
 * pressing one in a test drives the same methods as play would. The rider settings are read while
 * a level is built and must be set before load, whereas saved values live in the store and carry
 * over from scene to scene.
 */
#pragma once

#include "support/EngineFixture.h"
#include "support/RecordingAudio.h"

#include "energy/TimeSpanEnergyBars.h"
#include "engine/Animation.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "ride/Bull.h"
#include "ride/GameManager.h"
#include "ride/Player.h"
#include "state/SavedKeys.h"
#include "uimanager/UIManager.h"
#include "widgets/UIButton.h"
#include "widgets/UIImage.h"
#include "widgets/UIText.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bullride::testing {

// Small scenes around one UIManager: a menu at build index 0, level scenes at 1 to 9 (with a
// GameManager, a dormant Bull, a rider, the two ride buttons and the health bar) and the
// tutorial at 10. The menu and the levels charge their rides with nine energy bars; the
// tutorial has none. The handles below point into the scene loaded last.
class UiFixture : public EngineFixture {
protected:
    // Resets the static run state first, because it outlives a single test and would leak from one
    // into the next.
    UiFixture() {
        GameManager::gameStart = true;
        UIManager::resetRunStatics();
        // The engine is rebuilt around the recording sink before any scene is registered, since
        // registrations belong to the engine they were made on.
        rebuildEngine(&sink);
        engine->registerScene(0, [this](Engine& e) { buildMenu(e); });
        for (int b = 1; b <= 9; ++b)
            engine->registerScene(b, [this](Engine& e) { buildLevel(e, false); });
        engine->registerScene(10, [this](Engine& e) { buildLevel(e, true); });
        // The menu goes to the tutorial on a first start; most tests are past that.
        store.setInt(keys::TutorialShown, 1);
    }
    // The sink is a member of this class and the engine of the base, so without an explicit reset
    // the sink would be destroyed first and the sources would call into a dead object.
    ~UiFixture() override {
        // Audio sources say goodbye to the sink as the scene goes.
        engine.reset();
    }

    // Settings of the next level scene built.
    int riderType = static_cast<int>(PLAYR_GENDER::boy);
    // Copied into the rider's Animation as its default clip when a level is built; changing it
    // later leaves the current scene as it is.
    std::string riderDefaultClip;

    // A failed ASSERT returns from this helper alone, so the calling test carries on with whatever
    // handles it had.
    void load(int buildIndex) { ASSERT_TRUE(engine->loadSceneImmediately(buildIndex)); }
    // Nothing saved but the tutorial having been seen.
    void freshInstall() {
        // Replaces the whole store, so values a test saved earlier are gone as well.
        store = MemoryStore();
        store.setInt(keys::TutorialShown, 1);
    }
    // Tells a key that was never saved from one saved with the value getInt would give for a
    // missing key.
    std::optional<int> stored(std::string_view key) const {
        return store.contains(key) ? std::optional<int>(store.getInt(key)) : std::nullopt;
    }
    // A scene with nothing in it, to see where a load went.
    void registerEmpty(int buildIndex) {
        // Only ui is cleared here. The other handles keep pointing at the scene that was left and
        // must not be used after such a load.
        engine->registerScene(buildIndex, [this](Engine& e) {
            e.create("Empty");
            ui = nullptr;
        });
    }

    // Handles into the current scene.
    UIManager* ui = nullptr;
    // Keyed by screen name and filled from the list the builder hands to addUi.
    std::map<std::string, GameObject*> screens;
    UIImage* bar = nullptr;
    UIButton* holder = nullptr;
    UIButton* stamina = nullptr;
    GameObject* riderObject = nullptr;
    Animation* riderAnimation = nullptr;
    AudioSource* music = nullptr;
    GameObject* overObject = nullptr;
    UIButton* videoEnergy = nullptr;
    std::vector<GameObject*> tutorials;
    std::vector<UIImage*> environmentPages;
    std::vector<UIImage*> levelPages;
    std::vector<UIImage*> riderPages;
    std::vector<GameObject*> riderModels;
    GameObject* unlockButton = nullptr;
    UIButton* selectButton = nullptr;
    TimeSpanEnergyBars* energy = nullptr;
    GameObject* energyNotice = nullptr;
    // Counted by the menu and level builders, so a test can tell a reload of the same scene from
    // no load at all. Scenes from registerEmpty are not counted.
    std::map<int, int> builds; // build index -> times built

    // Pictures every scene shares.
    PictureRef envLocked = makePicture("envLocked");
    // One open picture for each of the menu's three environment pages, in the same order.
    std::vector<PictureRef> envOpen{makePicture("env0"), makePicture("env1"), makePicture("env2")};
    PictureRef levelLocked = makePicture("levelLocked");
    PictureRef levelOpen = makePicture("levelOpen");
    PictureRef soundOnPic = makePicture("soundOn");
    PictureRef soundOffPic = makePicture("soundOff");
    PictureRef vibOnPic = makePicture("vibOn");
    PictureRef vibOffPic = makePicture("vibOff");

    // Throws for a name the current scene does not have, so a misspelt screen cannot pass as a
    // hidden one.
    bool shown(const std::string& screen) const { return screens.at(screen)->activeSelf(); }
    // The names of the screens that are showing, in allScreens order.
    std::vector<std::string> shownScreens() const {
        // Reads the UIManager's own list rather than the map, which would give alphabetical order;
        // null entries are skipped.
        std::vector<std::string> out;
        for (GameObject* s : ui->allScreens)
            if (s && s->activeSelf())
                out.push_back(s->name());
        return out;
    }
    // Creates a text on an object of its own and appends it to one of the UIManager's lists, so
    // the order of calls fixes the index that textOf takes.
    static UIText* newText(Engine& e, const std::string& name, std::vector<UIText*>& into) {
        UIText* t = e.create(name).add<UIText>();
        into.push_back(t);
        return t;
    }
    static std::string textOf(const std::vector<UIText*>& texts, std::size_t i = 0) {
        return texts.at(i)->text;
    }

    RecordingAudio sink;

private:
    // The part common to menu and levels. Handles that just one kind of scene fills are cleared
    // first, so after moving from a level to the menu bar is null rather than dangling. The first
    // name in screenNames becomes the screen that is showing, so the list must not be empty.
    UIManager& addUi(Engine& e, const std::vector<std::string>& screenNames) {
        screens.clear();
        tutorials.clear();
        environmentPages.clear();
        levelPages.clear();
        riderPages.clear();
        riderModels.clear();
        bar = nullptr;
        holder = stamina = nullptr;
        riderObject = nullptr;
        riderAnimation = nullptr;
        videoEnergy = nullptr;
        unlockButton = nullptr;
        selectButton = nullptr;
        energy = nullptr;
        energyNotice = nullptr;

        ui = e.create("UI").add<UIManager>();
        for (const auto& name : screenNames) {
            GameObject& s = e.create(name);
            // The scene opens on its first screen.
            s.setActive(name == screenNames.front());
            screens[name] = &s;
            ui->allScreens.push_back(&s);
        }
        ui->environmentLocked = envLocked;
        ui->environmentUnLocked = envOpen;
        ui->levelsLocked = levelLocked;
        // A single open picture stands for all levels, unlike the environments, which have one
        // each.
        ui->levelsUnLocked = {levelOpen};
        ui->sound_OnState = soundOnPic;
        ui->sound_OffState = soundOffPic;
        ui->vib_OnState = vibOnPic;
        ui->vib_OffState = vibOffPic;
        ui->soundButton = e.create("SoundButton").add<UIImage>();
        ui->vibButton = e.create("VibButton").add<UIImage>();

        // The second argument is the tag, so this object can be found by tag as well as by name.
        GameObject& m = e.create("Music", "BackGroundMusic");
        music = m.add<AudioSource>();
        music->clip = makeClip("theme", 60.0f);
        music->loop = true;
        overObject = &e.create("OverSounds", "Over");
        overObject->add<AudioSource>();

        newText(e, "CashText", ui->cashtext);
        newText(e, "TimeSpend", ui->timeSpendToCompleteTxt);
        // Two texts share this list, which lets a test see whether both are updated or just the
        // first.
        newText(e, "TimesPlayed", ui->timesPlayedTxt);
        newText(e, "TimesPlayed2", ui->timesPlayedTxt);
        newText(e, "Points", ui->pointsTxt);
        newText(e, "CashEarned", ui->cashEarnedTxt);
        newText(e, "Energy", ui->energyText);
        newText(e, "TotalCash", ui->totalCash);
        newText(e, "ScoreText", ui->scoreTxt);
        newText(e, "LevelScore", ui->levelScoreTxt);
        for (int i = 0; i < 5; ++i)
            newText(e, "CashTxt" + std::to_string(i), ui->cashTxt);
        newText(e, "Cars", ui->cars_text);
        return *ui;
    }

    // Builds the scene at index 0: eleven screens, three environment pages, nine level pages, two
    // riders and the energy bars.
    void buildMenu(Engine& e) {
        ++builds[0];
        UIManager& u =
            addUi(e, {"MenuScreen", "ShopMenu", "CharacterSelectionMenu", "EnvSelection",
                      "WatchVideoToGetFreeEnergy", "ExitConfirmationMenu", "BullSelectionMenu",
                      "Env1BullSelectionMenu", "Env2BullSelectionMenu", "Env3BullSelectionMenu",
                      "LoadingScreen"});
        for (int i = 0; i < 3; ++i) {
            GameObject& page = e.create("Env" + std::to_string(i));
            environmentPages.push_back(page.add<UIImage>());
            u.environments.push_back(&page);
        }
        for (int i = 0; i < 9; ++i) {
            GameObject& page = e.create("Level" + std::to_string(i));
            levelPages.push_back(page.add<UIImage>());
            u.levels.push_back(&page);
        }
        // Page and model are added in step, so index i means the same rider in both lists.
        for (int i = 0; i < 2; ++i) {
            GameObject& page = e.create("RiderPage" + std::to_string(i));
            riderPages.push_back(page.add<UIImage>());
            u.charactersPages.push_back(&page);
            GameObject& model = e.create("RiderModel" + std::to_string(i));
            riderModels.push_back(&model);
            u.players.push_back(&model);
        }
        // The handle is the object while the list takes the same object, so its visibility can be
        // checked directly.
        unlockButton = &e.create("UnlockBtn");
        unlockButton->add<UIButton>();
        u.unlockBtn.push_back(unlockButton);
        GameObject& select = e.create("SelectBtn");
        selectButton = select.add<UIButton>();
        u.charSel_selBtnp = &select;
        // These point at screens addUi has just made; the names must match the list above, because
        // operator[] would quietly add a null for an unknown one.
        u.menuScreen = screens["MenuScreen"];
        u.exitScreen = screens["ExitConfirmationMenu"];
        addEnergy(e, true);
    }

    // Nine bars and a notice that starts hidden, so a notice seen showing was brought up by the
    // code under test.
    void addEnergy(Engine& e, bool menu) {
        energy = e.create("EnergyBars").add<TimeSpanEnergyBars>();
        energy->isMenuScreen = menu;
        for (int i = 0; i < 9; ++i)
            energy->EnergyBars.push_back(&e.create("EnergyBar" + std::to_string(i)));
        energyNotice = &e.create("NoEnergyNotice");
        energyNotice->setActive(false);
        energy->popUp = energyNotice;
    }

    // One builder serves levels 1 to 9 and the tutorial. The flag sets isTotorial and decides
    // whether energy bars are added.
    void buildLevel(Engine& e, bool tutorial) {
        // The nine levels share this code, so the active scene index tells which one to count; the
        // tutorial is counted under 10.
        ++builds[tutorial ? 10 : e.activeSceneIndex()];
        UIManager& u = addUi(e, {"GameOnScreen", "PausedScreen", "Paused", "LevelCompleted",
                                 "GameOverMenu", "ExitConfirmationMenu"});
        GameManager* gm = e.create("GameManager").add<GameManager>();
        gm->isTotorial = tutorial;
        // The bull is only here to be asked for its reward.
        Bull* bull = e.create("Bull").add<Bull>();
        bull->reward = 50;
        // Disabled so that the bull takes no part in the ride while its reward can still be read.
        bull->setEnabled(false);

        bar = e.create("HealthBar").add<UIImage>();
        bar->filled = true;
        u.healthBar = bar;

        GameObject& h = e.create("HolderBtn");
        holder = h.add<UIButton>();
        u.holderbtn = &h;
        GameObject& s = e.create("StaminaBtn");
        stamina = s.add<UIButton>();
        u.staminaBtn = &s;
        // The lambdas hold a reference to this scene's UIManager, which is sound because button
        // and manager belong to the same scene.
        holder->onPress.push_back([&u] { u.Holder_Btn_Down(); });
        holder->onRelease.push_back([&u] { u.Holder_Btn_Up(); });
        stamina->onPress.push_back([&u] { u.Increase_Bar(); });
        stamina->onRelease.push_back([&u] { u.StaminaBtn_Up(); });

        riderObject = &e.create("Rider", "Player");
        // Read once here, so a new riderType shows from the next level load.
        riderObject->add<Player>()->playerType = riderType;
        GameObject& model = e.create("RiderModel", "", riderObject);
        riderAnimation = model.add<Animation>();
        // Clips for both kinds of rider are present whatever riderType says, so a wrong choice
        // shows up as the wrong clip and not as a missing one.
        for (const char* clip : {"hold", "StirUp", "Idleman", "holdgirl", "StirUpgirl", "Idlegirl"})
            riderAnimation->addClip(clip);
        riderAnimation->defaultClip = riderDefaultClip;

        GameObject& v = e.create("VideoEnergyBtn");
        videoEnergy = v.add<UIButton>();
        u.videoEnergyBtn = &v;

        // All three start hidden and go into numbered slots of the UIManager, so tutorials[i] here
        // is the same object as slot i there.
        for (int i = 0; i < 3; ++i) {
            GameObject& t = e.create("Tutorial" + std::to_string(i));
            t.setActive(false);
            tutorials.push_back(&t);
            u.tutorials[static_cast<std::size_t>(i)] = &t;
        }
        // The tutorial leaves energy null, so tests there must not touch it.
        if (!tutorial)
            addEnergy(e, false);
    }
};

} // namespace bullride::testing
