#pragma once

#include "support/EngineFixture.h"

#include "dates/DateText.h"
#include "energy/TimeSpanEnergyBars.h"
#include "engine/GameObject.h"
#include "services/KeyValueStore.h"
#include "state/SavedKeys.h"
#include "uimanager/UIManager.h"
#include "widgets/UIImage.h"
#include "widgets/UIText.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bullride::testing {

// Scenes around one TimeSpanEnergyBars on the settable wall clock: the menu at build index 0
// (isMenuScreen) and level scenes at 1 to 9, each with a UIManager and its screens. The wall
// clock moves only when a test moves it. The handles point into the scene loaded last.
class EnergyFixture : public EngineFixture {
protected:
    EnergyFixture() {
        UIManager::resetRunStatics();
        // The menu goes to the tutorial on a first start; these tests are past that.
        store.setInt(keys::TutorialShown, 1);
        registerScenes();
    }

    // Settings of the next scene built.
    int barCount = 9;
    int interval = 1;
    int totalEne = 9;

    // Rebuilds the engine speaking another culture (the device's date format changed).
    void useCulture(const Culture& culture) {
        Services s = engine->services();
        s.culture = &culture;
        engine = std::make_unique<Engine>(s);
        registerScenes();
    }

    void load(int buildIndex) { ASSERT_TRUE(engine->loadSceneImmediately(buildIndex)); }
    // Moves the wall clock on, then steps one frame.
    void after(double secondsOnTheClock) {
        clock.advanceSeconds(secondsOnTheClock);
        engine->step(1.0 / 60.0);
    }
    LocalTime minutesFromStart(double minutes) const { return addSeconds(start, minutes * 60.0); }

    // A save from an earlier run: count bars and a fill time, in the en-US pattern.
    void savedBefore(int count, LocalTime fill, const Culture& writer = Culture::enUS()) {
        store.setInt(keys::EnergyBars, count);
        store.setText(keys::LastEnergyFillTime, formatGeneralDateTime(fill, writer));
    }
    int count() const { return store.getInt(keys::EnergyBars, -100); }
    std::string fillText() const { return store.getText(keys::LastEnergyFillTime); }
    std::string fillTextAt(LocalTime t) const {
        return formatGeneralDateTime(t, engine->culture());
    }
    int shownBars() const {
        int n = 0;
        for (GameObject* b : bars)
            n += b->activeSelf() ? 1 : 0;
        return n;
    }
    bool screenShown(const std::string& name) const { return screens.at(name)->activeSelf(); }

    const LocalTime start = clock.now();

    // Handles into the current scene.
    TimeSpanEnergyBars* energy = nullptr;
    UIManager* ui = nullptr;
    std::vector<GameObject*> bars;
    UIImage* fill = nullptr;
    UIText* countText = nullptr;
    GameObject* rideStart = nullptr;
    GameObject* lowMark = nullptr;
    GameObject* countdown = nullptr;
    UIText* countdownText = nullptr;
    GameObject* notice = nullptr;
    std::map<std::string, GameObject*> screens;
    std::map<int, int> builds; // build index -> times built

private:
    void registerScenes() {
        for (int b = 0; b <= 9; ++b)
            engine->registerScene(b, [this, b](Engine& e) { build(e, b); });
    }

    void build(Engine& e, int buildIndex) {
        ++builds[buildIndex];
        const bool menu = buildIndex == 0;
        screens.clear();
        bars.clear();
        ui = e.create("UI").add<UIManager>();
        const std::vector<std::string> names =
            menu ? std::vector<std::string>{"EnvSelection", "WatchVideoToGetFreeEnergy"}
                 : std::vector<std::string>{"LevelCompleted", "GameOverMenu"};
        for (const auto& name : names) {
            GameObject& s = e.create(name);
            s.setActive(name == names.front());
            screens[name] = &s;
            ui->allScreens.push_back(&s);
        }
        energy = e.create("Energy").add<TimeSpanEnergyBars>();
        energy->isMenuScreen = menu;
        energy->mintuesBetweenFills = interval;
        energy->totalEne = totalEne;
        for (int i = 0; i < barCount; ++i) {
            bars.push_back(&e.create("Bar" + std::to_string(i)));
            energy->EnergyBars.push_back(bars.back());
        }
        fill = e.create("EnergyFill").add<UIImage>();
        energy->energyBar = fill;
        countText = e.create("EnergyText").add<UIText>();
        energy->energiesTxt.push_back(countText);
        rideStart = &e.create("RideStart");
        rideStart->setActive(false);
        lowMark = &e.create("LowMark");
        countdown = &e.create("Countdown");
        countdownText = e.create("CountdownText", "", countdown).add<UIText>();
        energy->EnergyGOs = {rideStart, lowMark, countdown};
        notice = &e.create("NoEnergyNotice");
        notice->setActive(false);
        energy->popUp = notice;
    }
};

} // namespace bullride::testing
