#pragma once

#include "base/Event.h"
#include "dates/Calendar.h"
#include "energy/EnergyStock.h"
#include "engine/Component.h"
#include "engine/SingleInstance.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace bullride {

class GameObject;
class UIImage;
class UIText;

// Energy bars: every charged ride start takes one, and they refill one at a time with
// wall-clock time, also while the game is closed, up to one per bar object. The count and the
// moment the next bar is timed from live in the store, so every scene starts from them afresh.
// One sits in the menu and one in each level scene; it also keeps the energy display current.
class TimeSpanEnergyBars : public Component, public SingleInstance<TimeSpanEnergyBars> {
    BULLRIDE_COMPONENT(TimeSpanEnergyBars)
public:
    TimeSpanEnergyBars();

    // --- settings ---
    // The menu's instance writes "9/9" and offers the watch-video screen when the stock is
    // empty; a level's writes "Energies left  9".
    bool isMenuScreen = true;
    GameObject* popUp = nullptr; // the notice shown for 0.5 s when a ride is refused
    std::vector<UIText*> energiesTxt;
    int totalEne = 9; // denominator of the fill image and the menu text; bound of rewarded bars
    UIImage* energyBar = nullptr;
    std::vector<GameObject*> EnergyBars; // one per bar; their number is the maximum count
    // 0 shown when a ride is charged, 1 hidden at a count of 1 to 4, 2 the countdown (a text).
    std::array<GameObject*, 3> EnergyGOs{nullptr, nullptr, nullptr};
    int mintuesBetweenFills = 1; // the refill interval

    // --- run-time state ---
    int energy = 0;
    LocalTime lastEnergyFill;
    std::int64_t timeSinceEnergyFill_update = 0; // ticks, now - lastEnergyFill
    int timeDifference_update = 0;               // the minutes the countdown shows
    int maxEnergies = 0;

    void awake() override;
    void start() override;
    void update(float dt) override;

    // Charges one bar and loads the scene, or refuses with the notice.
    void BtnPlayStart(int loadLevel);
    // Whether a charged start would find a bar to take now.
    bool hasBarToCharge();
    // The countdown to the next bar as "0:42", as the last update measured it.
    std::string nextBarIn() const;
    void UpdateEnergyBars();
    void Update_Text();
    void Show_Pop();
    void Hide_PopUp(float wait);

    // The stock as this scene's bars bound it: a full stock is one per bar object; a count
    // reads at most the larger of that and totalEne.
    EnergyStock stock();

private:
    // The stock's count (repaired where it cannot stand).
    int storedCount(int defaultValue);
    void catchUp(LocalTime now);
    // Pays every whole interval that has passed, and takes them off the span.
    void payWholeIntervals(int stored, std::int64_t& span);
    void writeCountdown();
    void showBars(int count);
    std::int64_t intervalTicks() const;

    // A charged load this component started and the engine has not finished.
    bool loadStarted_ = false;
    Subscription stockShown_;
};

} // namespace bullride
