#pragma once

#include "ride/Grip.h"
#include "widgets/UIManagerGroup.h"

#include <array>

namespace bullride {

class Animation;
class GameObject;
class UIImage;

// UIManager's grip and stamina controls: the two ride buttons, the health bar they drain and
// refill, and the tutorial's hints over them.
class UIManagerGrip : public UIManagerGroup<UIManagerGrip> {
public:
    // Settings.
    std::array<GameObject*, 3> tutorials{nullptr, nullptr, nullptr};
    GameObject* staminaBtn = nullptr;
    GameObject* holderbtn = nullptr;
    UIImage* healthBar = nullptr; // shows the grip
    GameObject* totorial1 = nullptr;
    GameObject* totorial2 = nullptr;
    // The bar's drain rate; each frame of a level scene sets it from the rider.
    float decreaseSpeed = 0.25f;

    // Run-time state.
    // The rider's grip, from the bar's fill when the scene starts.
    Grip grip;
    bool bulked = false;       // the rider has been thrown: the bar drains on its own
    bool holerBtnDown = false; // a grip is held
    bool decreaseHealth = false;
    bool once = false; // the tutorial's empty-bar hint has been shown
    // The rider of a level scene: the first active object tagged "Player" at start, or the one
    // the ride controller hands over.
    GameObject* player = nullptr;

    void Holder_Btn_Down();
    void Holder_Btn_Up();
    void Increase_Bar();
    void StaminaBtn_Up();
    void Decrease_Bar(bool healthCOndition);
    void Show_Tutorial1();
    void Show_Tutorial2();
    void Show_Tutorial3();
    void Hide_Tutorial();
    void show_Totorial1_Screen();
    void show_Totorial2_Screen();
    void Hide_Totorial1_2_Screen();

    // Sets the grip; the bar shows it at once.
    void setGrip(float level);
    // A landing's share of the grip; the grip before and after.
    void takeGrip(float share, float& before, float& after);

protected:
    void exposeOperations();
    // The health bar's per-frame drain and recovery, and the tutorial's empty-bar hint.
    void updateHealthBar(float dt);
    // The grip starts at what the scene's bar shows.
    void startGrip();

private:
    // The gate of the grip and stamina handlers.
    enum class Gate { Stop, Live, Tutorial };
    Gate gate() const;
    // The scene's GameManager says it is the tutorial; false in scenes without one.
    static bool inTutorial();
    // The rider's PLAYR_GENDER, or -1 without a rider.
    int riderType() const;
    Animation* riderAnimation() const;
    void playRiderClip(const char* girlClip, const char* boyClip);
    // The first two tutorial hints: hold the grip, and refill an empty bar. The third, the
    // tutorial's end, is left as it is.
    void showGripHints(bool hold, bool refill);
};

} // namespace bullride
