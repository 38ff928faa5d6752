#pragma once

#include "support/EngineFixture.h"

#include "adverts/AdsCallerManager.h"
#include "energy/TimeSpanEnergyBars.h"
#include "engine/GameObject.h"
#include "ride/GameManager.h"
#include "scenes/AdvertOffers.h"
#include "scenes/GameScenes.h"
#include "scenes/SceneKit.h"
#include "services/SimulatedAdvertService.h"
#include "state/SavedKeys.h"
#include "state/SceneLayout.h"
#include "uimanager/UIManager.h"
#include "widgets/UIButton.h"
#include "widgets/UIText.h"

#include <string>
#include <vector>

namespace bullride::testing {

// The game's level scenes and a small menu at build index 0, each with its advert component and
// the two cash offers, on an Android device with the network up. The run's simulated service is
// stepped: play() moves it on with the frames, as a headless run does, so its thread answers
// the same way every time. Every call the game makes on it is kept in `calls`.
class AdvertFixture : public EngineFixture {
protected:
    AdvertFixture() {
        UIManager::resetRunStatics();
        GameManager::gameStart = false;
        app.setPlatform(PlatformKind::Android);
        registerGameScenes(*engine);
        engine->registerScene(kMenuScene, [](Engine& e) { buildMenu(e); });
        store.setInt(keys::TutorialShown, 1);
        ads.onCall = [this](const std::string& call) { calls.push_back(call); };
    }
    ~AdvertFixture() override { ads.onCall = nullptr; }

    // Frames of 1/60 s; the wall clock and the service move with them.
    void play(double seconds) {
        const int n = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < n; ++i) {
            engine->step(1.0 / 60.0);
            services.frameDone(1.0 / 60.0);
        }
    }
    void load(int buildIndex) { ASSERT_TRUE(engine->loadSceneImmediately(buildIndex)); }
    // A scene, and the primary video its advert component asked for at start, loaded.
    void loadWithVideo(int buildIndex) {
        load(buildIndex);
        play(1.6);
    }
    UIManager& ui() { return *UIManager::Instance(); }
    AdsCallerManager& caller() { return *AdsCallerManager::Instance(*engine); }
    int energy() const { return store.getInt(keys::EnergyBars, 0); }
    int cash() const { return store.getInt(keys::Cash, 0); }
    bool screenShown(const std::string& name) const {
        for (GameObject* s : UIManager::Instance()->allScreens)
            if (s && s->name() == name)
                return s->activeSelf();
        return false;
    }
    GameObject* named(const std::string& name) const { return engine->findByName(name, false); }
    bool clickable(const std::string& name) const {
        GameObject* o = named(name);
        return o && o->activeInHierarchy() && o->get<UIButton>()->interactable;
    }
    void click(const std::string& name) {
        GameObject* o = engine->findByName(name, true);
        ASSERT_NE(o, nullptr) << name << " is not showing";
        o->get<UIButton>()->click();
    }
    int countCalls(const std::string& prefix) const {
        int n = 0;
        for (const auto& c : calls)
            n += c.rfind(prefix, 0) == 0;
        return n;
    }
    SimulatedAdvertService& ads = services.adverts();
    std::vector<std::string> calls;

private:
    static void buildMenu(Engine& e) {
        GameObject& canvas = kit::canvas(e);
        auto* ui = e.create("UIManager").add<UIManager>();
        std::vector<GameObject*> screens;
        for (const char* name : {"MenuScreen", "ShopMenu", "CharacterSelectionMenu", "EnvSelection",
                                 "WatchVideoToGetFreeEnergy", "ExitConfirmationMenu"})
            screens.push_back(&kit::screen(e, canvas, name, screens.empty()));
        ui->allScreens = kit::screensWithOffers(e, canvas, screens);
        auto* energy = e.create("EnergyBars").add<TimeSpanEnergyBars>();
        for (int i = 0; i < 9; ++i)
            energy->EnergyBars.push_back(&e.create("EnergyBar" + std::to_string(i)));
        energy->energiesTxt.push_back(e.create("EnergyText").add<UIText>());
        buildCashOffers(e, *ui);
        buildAdvertComponent(e);
    }
};

} // namespace bullride::testing
