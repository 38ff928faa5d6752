/*
 * Refills a stock of energy bars up to five by wall-clock time, including time spent away from the
 * scene. On start the saved count and fill time are loaded and catchUp credits the hours that
 * passed; after that update adds one bar each time the current wait runs out. The stored count
 * leads: update and UpdateEnergyBars read it afresh on every call, so a change made to it
 * elsewhere is respected.
 */
#include "energy/EnergyBarsClass.h"

#include "energy/EnergyClock.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/SceneRefs.h"
#include "platform/UIText.h"
#include "platform/WallClock.h"
#include "state/SavedKeys.h"

#include <string>

namespace bullride {

namespace {

constexpr int kRefillMinutes = 60;

} // namespace

EnergyBarsClass::EnergyBarsClass() {
    expose("UpdateEnergyBars", &EnergyBarsClass::UpdateEnergyBars);
}

void EnergyBarsClass::start() {
    engine().setTimeScale(1.0f);
    KeyValueStore& store = engine().store();
    const std::string stored = store.getText(keys::LastEnergyFillTime);
    // With no fill time saved, a full stock and the current time are stored first, so the common
    // path below has valid values to read back.
    if (stored.empty()) {
        engine().log().info("LastEnergyFillTime: " + stored);
        energy = kMaxEnergies;
        storeFillTime(engine(), engine().clock().now());
        store.setInt(keys::EnergyBars, energy);
        UpdateEnergyBars();
    }
    energy = store.getInt(keys::EnergyBars, keys::EnergyBarsCounted);
    lastEnergyFill = loadFillTime(engine(), store.getText(keys::LastEnergyFillTime));
    catchUp(engine().clock().now());
    UpdateEnergyBars();
}

void EnergyBarsClass::catchUp(LocalTime now) {
    const std::int64_t away = wholeMinutes(now.ticks - lastEnergyFill.ticks);
    if (away < 2)
        return;
    const std::int64_t hours = away / kRefillMinutes;
    // Hours are credited here only if all of them fit. With 1 bar and 150 minutes away, 2 hours
    // give 3 bars, and the fill time moves on by those same 2 hours, not to now.
    if (hours >= 1 && hours <= kMaxEnergies && energy <= kMaxEnergies - hours) {
        energy += static_cast<int>(hours);
        mintuesBetweenFills = static_cast<int>(kRefillMinutes * (hours + 1) - away);
        lastEnergyFill.ticks += hours * kRefillMinutes * kTicksPerMinute;
        storeFillTime(engine(), lastEnergyFill);
    } else if (away >= kMaxEnergies * kRefillMinutes) {
        // From 300 minutes on the stock is simply full: 2 bars plus 5 hours would not fit above,
        // so they end up here as 5.
        energy = kMaxEnergies;
    }
    engine().store().setInt(keys::EnergyBars, energy);
}

void EnergyBarsClass::update(float /*dt*/) {
    KeyValueStore& store = engine().store();
    const int stored = store.getInt(keys::EnergyBars, keys::EnergyBarsCounted);
    if (stored < 0 || stored >= kMaxEnergies)
        return;
    setShown(EnergyGOs[2], true);
    const LocalTime now = engine().clock().now();
    timeSinceEnergyFill_update = now.ticks - lastEnergyFill.ticks;
    // Part minutes are dropped before subtracting: 12 and a half minutes after a fill this gives
    // 48, shown as "00:48".
    timeDifference_update =
        static_cast<int>(kRefillMinutes - wholeMinutes(timeSinceEnergyFill_update));
    if (GameObject* countdown = EnergyGOs[2])
        if (UIText* text = countdown->getInChildren<UIText>())
            text->text = "00:" + std::to_string(timeDifference_update);
    if (timeSinceEnergyFill_update <= mintuesBetweenFills * kTicksPerMinute)
        return;
    // Counts on from the stored value, not from the energy field, which may be older.
    energy = stored + 1;
    store.setInt(keys::EnergyBars, energy);
    UpdateEnergyBars();
    lastEnergyFill = now;
    storeFillTime(engine(), now);
    mintuesBetweenFills = kRefillMinutes;
}

void EnergyBarsClass::UpdateEnergyBars() {
    const int count = engine().store().getInt(keys::EnergyBars, keys::EnergyBarsCounted);
    // Shows the bars with an index below the given number and hides the rest: 3 shows 0, 1 and 2.
    // A count outside 0 to 5 reaches none of the calls below and leaves the display unchanged.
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
