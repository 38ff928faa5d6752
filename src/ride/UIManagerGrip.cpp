/*
 * Turns presses of the two ride buttons into grip changes and rider clips, and drains or restores
 * the grip every frame. The handlers pass a common gate, which stops them outside a live ride
 * unless the scene is the tutorial. Pressing one button disables the other until release, so
 * holding and refilling exclude each other. Grip changes after the start go through setGrip(),
 * which keeps the bar in step with the rule value. In the tutorial the same handlers also switch
 * the hints.
 */
#include "ride/UIManagerGrip.h"

#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "ride/GameManager.h"
#include "ride/Player.h"
#include "services/KeyValueStore.h"
#include "state/SavedKeys.h"
#include "state/SceneLayout.h"
#include "widgets/SceneRefs.h"
#include "widgets/UIImage.h"

#include <string>

namespace bullride {

namespace {

constexpr int kGirl = static_cast<int>(PLAYR_GENDER::girl);
constexpr int kBoy = static_cast<int>(PLAYR_GENDER::boy);

// Speeds are shares of a full grip and are multiplied by the rates below. Holding costs the girl
// 0.13 * 1.5 = 0.195 a second, so a full grip lasts about 5.1 s; the boy loses 0.225 a second and
// lasts about 4.4 s.
constexpr float kGirlDrainSpeed = 0.13f;
constexpr float kBoyDrainSpeed = 0.15f;
constexpr float kGripDrain = 1.5f;   // times the drain speed, per second while gripping
constexpr float kThrownDrain = 1.5f; // extra, per second once the rider is thrown
constexpr float kRecovery = 0.25f;   // times the drain speed, per second while idle
// Added once per tap, not per second: from empty, the girl needs 13 taps to fill the bar and the
// boy 20.
constexpr float kGirlRefill = 0.08f;
constexpr float kBoyRefill = 0.05f;

} // namespace

void UIManagerGrip::exposeOperations() {
    expose("Holder_Btn_Down", &UIManagerGrip::Holder_Btn_Down);
    expose("Holder_Btn_Up", &UIManagerGrip::Holder_Btn_Up);
    expose("Increase_Bar", &UIManagerGrip::Increase_Bar);
    expose("StaminaBtn_Up", &UIManagerGrip::StaminaBtn_Up);
    expose("Decrease_Bar", &UIManagerGrip::Decrease_Bar);
    expose("Show_Tutorial1", &UIManagerGrip::Show_Tutorial1);
    expose("Show_Tutorial2", &UIManagerGrip::Show_Tutorial2);
    expose("Show_Tutorial3", &UIManagerGrip::Show_Tutorial3);
    expose("Hide_Tutorial", &UIManagerGrip::Hide_Tutorial);
    expose("show_Totorial1_Screen", &UIManagerGrip::show_Totorial1_Screen);
    expose("show_Totorial2_Screen", &UIManagerGrip::show_Totorial2_Screen);
    expose("Hide_Totorial1_2_Screen", &UIManagerGrip::Hide_Totorial1_2_Screen);
}

bool UIManagerGrip::inTutorial() {
    const GameManager* gm = GameManager::Instance();
    return gm != nullptr && gm->isTotorial;
}

int UIManagerGrip::riderType() const {
    if (player == nullptr)
        return -1;
    // Looked up on each call, so a rider handed over later by GameManager is picked up without any
    // refresh.
    const Player* p = player->getInChildren<Player>();
    return p ? p->playerType : -1;
}

Animation* UIManagerGrip::riderAnimation() const {
    return player ? player->getInChildren<Animation>() : nullptr;
}

UIManagerGrip::Gate UIManagerGrip::gate() const {
    // The tutorial path wins whatever the ride flag says: the tutorial never raises it.
    if (inTutorial())
        return Gate::Tutorial;
    return GameManager::gameStart ? Gate::Live : Gate::Stop;
}

void UIManagerGrip::playRiderClip(const char* girlClip, const char* boyClip) {
    Animation* animation = riderAnimation();
    if (animation == nullptr)
        return;
    // Any other type, including the -1 of a missing Player component, plays nothing.
    const int type = riderType();
    if (type == kGirl)
        animation->play(girlClip);
    else if (type == kBoy)
        animation->play(boyClip);
}

void UIManagerGrip::Holder_Btn_Down() {
    if (buttonBlocked(holderbtn))
        return;
    // Played before the gate, so the rider still moves when no ride is live, though the grip is
    // left alone.
    playRiderClip("holdgirl", "hold");
    const Gate g = gate();
    if (g == Gate::Stop)
        return;
    if (g == Gate::Tutorial)
        Hide_Tutorial();
    setInteractable(staminaBtn, false);
    holerBtnDown = true;
    // Only sets the flag; updateHealthBar() does the draining, frame by frame, until the flag
    // drops.
    decreaseHealth = true;
}

void UIManagerGrip::Holder_Btn_Up() {
    // Letting go always ends a grip: in the tutorial a stamina press can disable the holder
    // button under the finger, and the bar must not drain on with nothing held.
    if (!holerBtnDown && buttonBlocked(holderbtn))
        return;
    playRiderClip("Idlegirl", "Idleman");
    const Gate g = gate();
    if (g == Gate::Stop)
        return;
    // The hold hint returns on release, unless the refill hint is up, which it would replace.
    if (g == Gate::Tutorial && !showing(tutorials[1]))
        Show_Tutorial1();
    setInteractable(staminaBtn, true);
    holerBtnDown = false;
    decreaseHealth = false;
}

void UIManagerGrip::Increase_Bar() {
    if (buttonBlocked(staminaBtn))
        return;
    const Gate g = gate();
    if (g == Gate::Stop)
        return;
    if (g == Gate::Tutorial)
        Hide_Tutorial();
    // Locks the holder button for the length of the press; StaminaBtn_Up() unlocks it.
    setInteractable(holderbtn, false);

    const int type = riderType();
    if (Animation* animation = riderAnimation()) {
        const char* clip = type == kGirl ? "StirUpgirl" : (type == kBoy ? "StirUp" : nullptr);
        // A rider that already rests in the stamina clip is not restarted.
        if (clip != nullptr && animation->defaultClip != clip)
            animation->play(clip);
    }

    // Without a bar there is no refill, but the clip above has already played.
    if (healthBar == nullptr)
        return;
    if (type == kBoy)
        setGrip(grip.level() + kBoyRefill);
    else if (type == kGirl)
        setGrip(grip.level() + kGirlRefill);
}

void UIManagerGrip::StaminaBtn_Up() {
    if (buttonBlocked(staminaBtn))
        return;
    const Gate g = gate();
    if (g == Gate::Stop)
        return;
    // Must come before the holder button is enabled below: this call runs Increase_Bar(), which
    // disables that button again.
    if (g == Gate::Tutorial)
        Show_Tutorial3();
    setInteractable(holderbtn, true);
    playRiderClip("Idlegirl", "Idleman");
}

void UIManagerGrip::Decrease_Bar(bool healthCOndition) {
    decreaseHealth = healthCOndition;
}

void UIManagerGrip::showGripHints(bool hold, bool refill) {
    setShown(tutorials[0], hold);
    setShown(tutorials[1], refill);
}

void UIManagerGrip::Show_Tutorial1() {
    showGripHints(true, false);
}

void UIManagerGrip::Show_Tutorial2() {
    showGripHints(false, true);
}

void UIManagerGrip::Show_Tutorial3() {
    // The release of a stamina tap in the tutorial refills a second time.
    Increase_Bar();
    // Increase_Bar() hides the first two hints only if it gets past its checks, so they are
    // cleared here in any case.
    showGripHints(false, false);
    setShown(tutorials[2], true);
}

void UIManagerGrip::Hide_Tutorial() {
    showGripHints(false, false);
}

void UIManagerGrip::show_Totorial1_Screen() {
    setShown(totorial1, true);
}

void UIManagerGrip::show_Totorial2_Screen() {
    setShown(totorial1, false);
    setShown(totorial2, true);
}

void UIManagerGrip::Hide_Totorial1_2_Screen() {
    // Stored so that the save remembers the tutorial screens were seen through to the end.
    engine().store().setInt(keys::TotorialShown, 1);
    setShown(totorial1, false);
    setShown(totorial2, false);
}

void UIManagerGrip::updateHealthBar(float dt) {
    if (engine().activeSceneIndex() == kMenuScene)
        return;
    // A missing or unknown rider drains at the girl's speed.
    const float s = riderType() == kBoy ? kBoyDrainSpeed : kGirlDrainSpeed;
    decreaseSpeed = s;
    if (healthBar == nullptr)
        return;

    // Drain and recovery run whether or not a ride is live; only the handlers are gated.
    if (bulked)
        setGrip(grip.level() - kThrownDrain * s * dt);
    // The thrown drain above is added to whichever branch runs. For the boy, thrown while gripping
    // costs 0.225 + 0.225 = 0.45 a second; thrown with the grip released costs 0.225 - 0.0375 =
    // 0.1875. A grip at 0 does not recover by itself, so only a refill lifts it.
    if (decreaseHealth)
        setGrip(grip.level() - kGripDrain * s * dt);
    else if (grip.level() > 0.0f)
        setGrip(grip.level() + kRecovery * s * dt);

    // Waits for the first hint to be gone, which Holder_Btn_Down() sees to, and stays quiet once
    // the closing hint is up. The flag keeps the hint from returning on every frame the bar stays
    // empty.
    if (inTutorial() && grip.level() <= 0.0f && !showing(tutorials[2]) && !showing(tutorials[0]) &&
        !once) {
        Show_Tutorial2();
        once = true;
        // The grip being held has disabled this button, and the hint asks for it to be pressed.
        setInteractable(staminaBtn, true);
    }
}

void UIManagerGrip::startGrip() {
    // A scene without a bar starts with a full grip.
    grip.set(healthBar ? healthBar->fillAmount() : 1.0f);
}

void UIManagerGrip::setGrip(float level) {
    grip.set(level);
    // Reads the level back instead of using the argument, so the bar shows the clamped value.
    if (healthBar)
        healthBar->setFillAmount(grip.level());
}

void UIManagerGrip::takeGrip(float share, float& before, float& after) {
    before = grip.level();
    // The share is a part of a full bar, not of what is left. A grip of 0.2 hit by 0.3 ends at 0,
    // so before and after then differ by less than the share.
    setGrip(before - share);
    after = grip.level();
}

} // namespace bullride
