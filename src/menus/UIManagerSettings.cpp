/*
 * Keeps the sound and vibration buttons, the cash texts and the car count in step with the values
 * behind them. The sound switch is the static UIManagerSounds::soundOn, which Sound_State applies
 * to the tagged music source and SoundBtnClicked flips. Vibration works the same way around the
 * static vibraion_On. A cash change goes to the wallet first, then to the texts, and then to the
 * outcome group, which counts it towards the target in a level scene.
 */
#include "menus/UIManagerSettings.h"

#include "base/Log.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "ride/UIManagerOutcome.h"
#include "ride/UIManagerSounds.h"
#include "services/KeyValueStore.h"
#include "state/SavedKeys.h"
#include "state/SceneLayout.h"
#include "state/Wallet.h"
#include "widgets/SceneRefs.h"
#include "widgets/UIText.h"

#include <cstddef>
#include <string>

namespace bullride {

void UIManagerSettings::exposeOperations() {
    // The operations are registered under text names, so renaming a method does not change the
    // name that callers must use, odd spelling included.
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
    // The scene decides only whether the button picture is touched; the music is played or paused
    // in either kind of scene, provided a tagged source was found.
    const bool menu = engine().activeSceneIndex() == kMenuScene;
    // Level scenes keep the sound button picture they were built with.
    if (UIManagerSounds::soundOn) {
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
    if (UIManagerSounds::soundOn) {
        UIManagerSounds::soundOn = false;
        setPicture(soundButton, sound_OffState);
        soundsGroup().Pause_BackGround();
    } else {
        UIManagerSounds::soundOn = true;
        setPicture(soundButton, sound_OnState);
        soundsGroup().Play_BackGround();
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
        // Empty slots are skipped. With keepTarget and a count on display, text 0 is skipped too:
        // for cash 250 it keeps "150/500", while text 1 becomes "250" and text 2 "total cash
        // 250".
        if (!cashTxt[i] || (i == 0 && keepTarget && targetShown))
            continue;
        cashTxt[i]->text = (i == 2 || i == 3) ? "total cash  " + c : c;
    }
}

void UIManagerSettings::Update_Cash(int _cash) {
    Engine& e = engine();
    // The value returned by the wallet is what the texts show, so they follow the stored balance
    // and not the amount just added. The same amount also goes to the score.
    const int c = wallet::add(e, keys::Cash, _cash);
    wallet::add(e, keys::Score, _cash);

    showCash(c, false);

    if (e.activeSceneIndex() != kMenuScene)
        outcomeGroup().countTowardsLevelTarget(_cash);

    outcomeGroup().Asign_Text();
}

void UIManagerSettings::showTargetCount(int shown, int required) {
    if (cashTxt.empty() || !cashTxt[0])
        return;
    cashTxt[0]->text = std::to_string(shown) + "/" + std::to_string(required);
    // Set only once the count has really been written; with no text 0 the early return leaves the
    // flag as it was.
    targetShown = true;
}

void UIManagerSettings::Asign_Cash() {}

void UIManagerSettings::Update_Cars_Text(int cars) {
    writeTexts(cars_text, std::to_string(cars));
}

} // namespace bullride
