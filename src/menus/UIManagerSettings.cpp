#include "menus/UIManager.h"

#include "base/Log.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "menus/SceneLayout.h"
#include "services/KeyValueStore.h"
#include "state/SavedKeys.h"
#include "state/Wallet.h"
#include "widgets/SceneRefs.h"
#include "widgets/UIText.h"

#include <cstddef>
#include <string>

namespace bullride {

void UIManagerSettings::exposeOperations() {
    expose("Sound_State", &UIManagerSettings::Sound_State);
    expose("SoundBtnClicked", &UIManagerSettings::SoundBtnClicked);
    expose("SoundBtn", &UIManagerSettings::SoundBtn);
    expose("Vibraion_State", &UIManagerSettings::Vibraion_State);
    expose("Vib_Btn", &UIManagerSettings::Vib_Btn);
    expose("Update_Cash", &UIManagerSettings::Update_Cash);
    expose("Asign_Cash", &UIManagerSettings::Asign_Cash);
    expose("Update_Cars_Text", &UIManagerSettings::Update_Cars_Text);
}

void UIManagerSettings::Sound_State() {
    AudioSource* music = taggedSource(engine(), "BackGroundMusic");
    const bool menu = engine().activeSceneIndex() == kMenuScene;
    // Level scenes keep the sound button picture they were built with.
    if (soundOn) {
        if (menu)
            setPicture(soundButton, sound_OnState);
        engine().log().info("Called true");
        if (music)
            music->play();
    } else {
        if (menu)
            setPicture(soundButton, sound_OffState);
        if (music)
            music->pause();
    }
}

void UIManagerSettings::SoundBtnClicked() {
    if (soundOn) {
        soundOn = false;
        setPicture(soundButton, sound_OffState);
        ui().Pause_BackGround();
    } else {
        soundOn = true;
        setPicture(soundButton, sound_OnState);
        ui().Play_BackGround();
    }
}

void UIManagerSettings::SoundBtn() {
    SoundBtnClicked();
}

void UIManagerSettings::Vibraion_State() {
    setPicture(vibButton, vibraion_On ? vib_OnState : vib_OffState);
}

void UIManagerSettings::Vib_Btn() {
    vibraion_On = !vibraion_On;
    Vibraion_State();
}

void UIManagerSettings::showCash(int cash, bool keepTarget) {
    const std::string c = std::to_string(cash);
    for (std::size_t i = 0; i < cashTxt.size(); ++i) {
        if (!cashTxt[i] || (i == 0 && keepTarget && targetShown))
            continue;
        cashTxt[i]->text = (i == 2 || i == 3) ? "total cash  " + c : c;
    }
}

void UIManagerSettings::Update_Cash(int _cash) {
    Engine& e = engine();
    KeyValueStore& store = e.store();
    const int c = wallet::add(e, keys::Cash, _cash);
    wallet::add(e, keys::Score, _cash);

    showCash(c, false);

    const int b = e.activeSceneIndex();
    if (b != kMenuScene) {
        int& levelCash = ui().levelCash;
        levelCash = saturatingAdd(levelCash, _cash);

        // The first target flag that is set decides what counts.
        struct Target {
            bool set;
            int shown;
            int required;
        };
        const Target targets[] = {
            {tragetISpoints, levelCash, cashNeedTocrossLevel},
            {zombeeCoun, crushedZombies, ReqCrushedZombies},
            {redHeadZombeeCoun, redHeadZombies, ReqRedHeadZombies},
            {capedZombeeCoun, capedZombies, ReqCapedZombies},
            {dontLetZombee, crushedZombies, ReqCrushedZombies},
            {nonCapedZombeeCoun, nonCapedZombies, ReqCapedZombies},
            {blueShirtZombeeCoun, blueShirtZombies, ReqCapedZombies},
            {dontLetZombeeCapZomie, capedZombies, ReqCrushedZombies},
        };
        for (const Target& t : targets) {
            if (!t.set)
                continue;
            if (!cashTxt.empty() && cashTxt[0]) {
                cashTxt[0]->text = std::to_string(t.shown) + "/" + std::to_string(t.required);
                targetShown = true;
            }
            if (t.shown >= t.required)
                isCompleted = true;
            break;
        }

        // Once reached, every later cash update in this scene completes again.
        if (isCompleted) {
            const int maxLevels = ui().maxLevels;
            if (keys::read(store, keys::Completed_Levels) >= maxLevels && maxLevels >= 1)
                store.setInt(keys::LoadedLevel, e.random().rangeInclusive(1, maxLevels));
            ui().Pause_BackGround();
            ui().Play_Completed();
            e.scheduler().after(
                ui(), 1.0, [this] { completeLevel(engine()); }, "Level_Completed");
            keys::add(store, keys::Completed_Levels, 1);
            store.setInt(keys::PlayingLevel, saturatingAdd(b, 1));
        }
    }

    ui().Asign_Text();
}

void UIManagerSettings::Asign_Cash() {}

void UIManagerSettings::Update_Cars_Text(int cars) {
    writeTexts(cars_text, std::to_string(cars));
}

} // namespace bullride
