/*
 * Runs a five-bar energy display on top of the saved count and fill time. Starting loads both and
 * credits whole hours spent away; after that each frame checks the stored count, updates the
 * countdown and adds a bar when the wait has passed. The drawing reads the store, not the energy
 * field, so a new count must be stored before UpdateEnergyBars is called.
 */
#include "energy/EnergyBarsClass.h"

#include "base/Log.h"
#include "dates/WallClock.h"
#include "energy/EnergyClock.h"
#include "energy/EnergyStock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "state/SavedKeys.h"
#include "widgets/SceneRefs.h"
#include "widgets/UIText.h"

#include <string>

namespace bullride {

namespace {

constexpr int kRefillMinutes = 60;

} // namespace

EnergyStock EnergyBarsClass::stock() {
    // Its own full stock of five; the count itself is bounded by the scene's charging
    // component, not by this display.
    return EnergyStock(engine(), {kMaxEnergies});
}

EnergyBarsClass::EnergyBarsClass() {
    expose("UpdateEnergyBars", &EnergyBarsClass::UpdateEnergyBars);
}

void EnergyBarsClass::start() {
    engine().setTimeScale(1.0f);
    EnergyStock bars = stock();
    // This comes before fillTime, which would otherwise find an empty text, warn and restart the
    // timing.
    if (bars.firstRun()) {
        engine().log().info("LastEnergyFillTime: ");
        energy = kMaxEnergies;
        bars.firstFill(energy, engine().clock().now());
        UpdateEnergyBars();
    }
    energy = bars.count(keys::EnergyBarsCounted);
    lastEnergyFill = bars.fillTime();
    catchUp(engine().clock().now());
    UpdateEnergyBars();
}

void EnergyBarsClass::catchUp(LocalTime now) {
    const std::int64_t away = wholeMinutes(now.ticks - lastEnergyFill.ticks);
    if (away < 2)
        return;
    const std::int64_t hours = away / kRefillMinutes;
    // Hours are added only when they all fit, so the sum stays within five. With energy 2 and 150
    // minutes away, hours is 2, energy becomes 4 and the fill time moves on by 120 minutes.
    if (hours >= 1 && hours <= kMaxEnergies && energy <= kMaxEnergies - hours) {
        energy += static_cast<int>(hours);
        mintuesBetweenFills = static_cast<int>(kRefillMinutes * (hours + 1) - away);
        lastEnergyFill.ticks += hours * kRefillMinutes * kTicksPerMinute;
        stock().setFillTime(lastEnergyFill);
    } else if (away >= kMaxEnergies * kRefillMinutes) {
        energy = kMaxEnergies;
    }
    stock().set(energy);
}

void EnergyBarsClass::update(float /*dt*/) {
    // Read afresh because a ride may be charged through another EnergyStock; a full stock needs
    // neither countdown nor refill.
    const int stored = stock().count(keys::EnergyBarsCounted);
    if (stored >= kMaxEnergies)
        return;
    setShown(EnergyGOs[2], true);
    const LocalTime now = engine().clock().now();
    timeSinceEnergyFill_update = now.ticks - lastEnergyFill.ticks;
    timeDifference_update =
        static_cast<int>(kRefillMinutes - wholeMinutes(timeSinceEnergyFill_update));
    if (GameObject* countdown = EnergyGOs[2])
        if (UIText* text = countdown->getInChildren<UIText>())
            text->text = "00:" + std::to_string(timeDifference_update);
    if (timeSinceEnergyFill_update <= mintuesBetweenFills * kTicksPerMinute)
        return;
    // Counts from the stored value, as the energy field may be out of date after a charge.
    energy = stored + 1;
    lastEnergyFill = now;
    stock().refill(energy, now);
    UpdateEnergyBars();
    mintuesBetweenFills = kRefillMinutes;
}

// At zero only the bars change, and a count above five leaves the display as it was.
void EnergyBarsClass::UpdateEnergyBars() {
    const int count = stock().count(keys::EnergyBarsCounted);
    auto showFirst = [this](int shown) {
        for (std::size_t i = 0; i < EnergyBars.size(); ++i)
            setShown(EnergyBars[i], static_cast<int>(i) < shown);
    };
    if (count == 0)
        showFirst(0);
    if (count >= 1 && count <= 4) {
        showFirst(count);
        setShown(EnergyGOs[1], false);
    }
    if (count == kMaxEnergies) {
        showFirst(static_cast<int>(EnergyBars.size()));
        setShown(EnergyGOs[1], false);
        setShown(EnergyGOs[2], false);
    }
}

} // namespace bullride
