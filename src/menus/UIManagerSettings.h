#pragma once

#include "engine/Picture.h"
#include "widgets/UIManagerGroup.h"

#include <vector>

namespace bullride {

class UIImage;
class UIManagerOutcome;
class UIManagerSounds;
class UIText;

// UIManager's sound and vibration settings with their buttons, and the cash update, which
// counts towards a level scene's target.
class UIManagerSettings : public UIManagerGroup<UIManagerSettings> {
public:
    // One value per process, on at every start of the application; never saved.
    static inline bool vibraion_On = true;

    PictureRef vib_OffState;
    PictureRef vib_OnState;
    UIImage* vibButton = nullptr;
    std::vector<UIText*> cars_text;
    std::vector<UIText*> cashTxt;
    PictureRef sound_OffState;
    PictureRef sound_OnState;
    UIImage* soundButton = nullptr;

    // Run-time state: text 0 of cashTxt shows a level target's count, not the cash.
    bool targetShown = false;

    // Every text of cashTxt shows the cash: "total cash  " and the number at positions 2 and
    // 3, the number alone elsewhere; with keepTarget, a target's count at text 0 stays.
    void showCash(int cash, bool keepTarget);
    // Text 0 of cashTxt shows a level target's count against what it requires.
    void showTargetCount(int shown, int required);

    void Sound_State();
    void SoundBtnClicked();
    void SoundBtn();
    void Vibraion_State();
    void Vib_Btn();
    void Update_Cash(int _cash);
    void Asign_Cash();
    void Update_Cars_Text(int cars);

protected:
    void exposeOperations();

    // What the settings ask of the groups below them.
    virtual UIManagerSounds& soundsGroup() = 0;
    virtual UIManagerOutcome& outcomeGroup() = 0;
};

} // namespace bullride
