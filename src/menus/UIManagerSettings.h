#pragma once

#include "engine/Picture.h"
#include "menus/UIManagerGroup.h"

#include <vector>

namespace bullride {

class UIImage;
class UIText;

// UIManager's sound and vibration settings with their buttons, and the cash update with its
// level target.
class UIManagerSettings : public UIManagerGroup<UIManagerSettings> {
public:
    // One value per process, on at every start of the application; never saved.
    static inline bool vibraion_On = true;
    static inline bool soundOn = true;

    // Settings: the counters a level target can compare, and what each requires.
    int crushedZombies = 0, redHeadZombies = 0, capedZombies = 0, nonCapedZombies = 0,
        blueShirtZombies = 0;
    int ReqCrushedZombies = 0, ReqRedHeadZombies = 0, ReqCapedZombies = 0;
    // Settings: which level target counts; the first one set wins, none set means no target.
    bool tragetISpoints = false, zombeeCoun = false, redHeadZombeeCoun = false,
         capedZombeeCoun = false, nonCapedZombeeCoun = false, blueShirtZombeeCoun = false,
         dontLetZombee = false, dontLetZombeeCapZomie = false;
    PictureRef vib_OffState;
    PictureRef vib_OnState;
    UIImage* vibButton = nullptr;
    std::vector<UIText*> cars_text;
    // The cash a level with a cash target requires.
    int cashNeedTocrossLevel = 50;
    std::vector<UIText*> cashTxt;
    PictureRef sound_OffState;
    PictureRef sound_OnState;
    UIImage* soundButton = nullptr;

    // Run-time state: the level target has been reached in this scene; it stays set.
    bool isCompleted = false;
    // Text 0 of cashTxt shows a level target's count, not the cash.
    bool targetShown = false;

    // Every text of cashTxt shows the cash: "total cash  " and the number at positions 2 and
    // 3, the number alone elsewhere; with keepTarget, a target's count at text 0 stays.
    void showCash(int cash, bool keepTarget);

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
};

} // namespace bullride
