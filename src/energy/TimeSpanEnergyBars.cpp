#include "energy/TimeSpanEnergyBars.h"

#include "base/Log.h"
#include "dates/WallClock.h"
#include "energy/EnergyClock.h"
#include "energy/EnergyStock.h"
#include "energy/FreeEnergyOffer.h"
#include "energy/OutOfEnergyGuide.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "state/SavedKeys.h"
#include "widgets/SceneRefs.h"
#include "widgets/UIImage.h"
#include "widgets/UIText.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace bullride {

TimeSpanEnergyBars::TimeSpanEnergyBars() {
    expose("BtnPlayStart", &TimeSpanEnergyBars::BtnPlayStart);
    expose("UpdateEnergyBars", &TimeSpanEnergyBars::UpdateEnergyBars);
    expose("Update_Text", &TimeSpanEnergyBars::Update_Text);
    expose("Show_Pop", &TimeSpanEnergyBars::Show_Pop);
    expose("Hide_PopUp", &TimeSpanEnergyBars::Hide_PopUp);
}

void TimeSpanEnergyBars::awake() {
    becomeInstance();
    // Whatever changes the stock, the bars, the fill and the texts show it in that frame.
    stockShown_ = engine().events().subscribe<EnergyChanged>(
        [this](const EnergyChanged&) { UpdateEnergyBars(); });
}

EnergyStock TimeSpanEnergyBars::stock() {
    const int full = static_cast<int>(EnergyBars.size());
    return EnergyStock(engine(), {full, std::max(full, totalEne)});
}

void TimeSpanEnergyBars::start() {
    maxEnergies = static_cast<int>(EnergyBars.size());
    engine().setTimeScale(1.0f);
    if (mintuesBetweenFills < 1) {
        engine().log().warning("mintuesBetweenFills " + std::to_string(mintuesBetweenFills) +
                               " is below 1; energy bars refill every minute");
        mintuesBetweenFills = 1;
    }
    EnergyStock bars = stock();
    if (bars.firstRun()) {
        // First run: a full stock, timed from now.
        engine().log().info("LastEnergyFillTime: ");
        energy = maxEnergies;
        bars.firstFill(energy, engine().clock().now());
        UpdateEnergyBars();
    }
    bars.sceneStarted(engine().activeSceneIndex());
    energy = storedCount(maxEnergies);
    lastEnergyFill = bars.fillTime();
    catchUp(engine().clock().now());
    UpdateEnergyBars();
}

void TimeSpanEnergyBars::catchUp(LocalTime now) {
    // Bars earned while the game was closed: one per whole interval, the part of an interval
    // already waited kept for the countdown.
    const std::int64_t away = wholeMinutes(now.ticks - lastEnergyFill.ticks);
    if (away < mintuesBetweenFills)
        return;
    const std::int64_t intervals = away / mintuesBetweenFills;
    energy = static_cast<int>(std::min<std::int64_t>(energy + intervals, maxEnergies));
    lastEnergyFill.ticks += intervals * intervalTicks();
    stock().refill(energy, lastEnergyFill);
}

void TimeSpanEnergyBars::update(float /*dt*/) {
    const int stored = storedCount(keys::EnergyBarsCounted);
    if (stored >= maxEnergies)
        return;
    setShown(EnergyGOs[2], true);
    const LocalTime now = engine().clock().now();
    if (now < lastEnergyFill) {
        engine().log().warning("The clock went back before the last energy fill; the next "
                               "energy bar is timed from now");
        lastEnergyFill = now;
        stock().setFillTime(now);
    }
    std::int64_t span = now.ticks - lastEnergyFill.ticks;
    payWholeIntervals(stored, span);
    timeSinceEnergyFill_update = span;
    timeDifference_update =
        static_cast<int>(std::max<std::int64_t>(0, mintuesBetweenFills - 1 - wholeMinutes(span)));
    writeCountdown();
}

void TimeSpanEnergyBars::payWholeIntervals(int stored, std::int64_t& span) {
    // A bar is due once a span is strictly longer than the interval. A scene not stepped for a
    // while (a phone asleep with a level open) is owed every interval that passed; the fill
    // time moves on by whole intervals so the part of the next one already waited still counts.
    const std::int64_t interval = intervalTicks();
    if (span <= interval)
        return;
    const std::int64_t intervals = (span - 1) / interval;
    // Added to the stored count: a charge or a rewarded bar stored earlier stays counted.
    energy = static_cast<int>(std::min<std::int64_t>(stored + intervals, maxEnergies));
    lastEnergyFill.ticks += intervals * interval;
    span -= intervals * interval;
    stock().refill(energy, lastEnergyFill);
    UpdateEnergyBars();
}

void TimeSpanEnergyBars::writeCountdown() {
    GameObject* countdown = EnergyGOs[2];
    UIText* text = countdown ? countdown->getInChildren<UIText>() : nullptr;
    if (!text)
        return;
    char line[48];
    std::snprintf(line, sizeof line, "00:%d:%d", timeDifference_update,
                  59 - secondsField(timeSinceEnergyFill_update));
    // Most frames show the same second again: leave the text alone then.
    if (text->text != line)
        text->text = line;
}

void TimeSpanEnergyBars::UpdateEnergyBars() {
    // One bar object shown per bar in stock, whatever the count.
    const int count = storedCount(keys::EnergyBarsCounted);
    showBars(count);
    if (count >= 1 && count <= 4)
        setShown(EnergyGOs[1], false);
    if (count >= maxEnergies)
        setShown(EnergyGOs[2], false);
    if (energyBar)
        energyBar->setFillAmount(static_cast<float>(storedCount(keys::EnergyBarsShown)) /
                                 static_cast<float>(totalEne));
    Update_Text();
}

void TimeSpanEnergyBars::showBars(int count) {
    for (std::size_t i = 0; i < EnergyBars.size(); ++i)
        setShown(EnergyBars[i], static_cast<int>(i) < count);
}

void TimeSpanEnergyBars::Update_Text() {
    for (UIText* text : energiesTxt) {
        if (!text)
            continue;
        const std::string count = std::to_string(storedCount(keys::EnergyBarsShown));
        text->text =
            isMenuScreen ? count + "/" + std::to_string(totalEne) : "Energies left  " + count;
    }
}

void TimeSpanEnergyBars::BtnPlayStart(int loadLevel) {
    // A second tap while the first ride's scene is loading would pay twice for one ride.
    if (loadStarted_ && engine().loadPending()) {
        engine().log().info("BtnPlayStart: a ride is already loading; nothing charged");
        return;
    }
    if (!engine().hasScene(loadLevel)) {
        engine().log().error("BtnPlayStart: no scene has build index " + std::to_string(loadLevel) +
                             "; nothing charged");
        return;
    }
    EnergyStock bars = stock();
    // The refill clock starts when the first bar is spent from a full stock.
    if (storedCount(keys::EnergyBarsCounted) >= maxEnergies) {
        lastEnergyFill = engine().clock().now();
        bars.setFillTime(lastEnergyFill);
    }
    if (storedCount(keys::EnergyBarsCounted) <= 0) {
        Show_Pop();
        if (isMenuScreen)
            if (FreeEnergyOffer* offer = FreeEnergyOffer::Instance())
                offer->offerFreeEnergy();
        return;
    }
    // Paid here, before the level scene exists; paid back if the level never has a frame.
    bars.charge(loadLevel);
    UpdateEnergyBars();
    setShown(EnergyGOs[0], true);
    engine().loadSceneInBackground(loadLevel);
    loadStarted_ = true;
}

bool TimeSpanEnergyBars::hasBarToCharge() {
    return storedCount(keys::EnergyBarsCounted) > 0;
}

std::string TimeSpanEnergyBars::nextBarIn() const {
    return OutOfEnergyGuide::clockText(timeDifference_update,
                                       59 - secondsField(timeSinceEnergyFill_update));
}

void TimeSpanEnergyBars::Show_Pop() {
    setShown(popUp, true);
    Hide_PopUp(0.5f);
}

void TimeSpanEnergyBars::Hide_PopUp(float wait) {
    engine().scheduler().after(
        *this, wait, [this] { setShown(popUp, false); }, "Hide_PopUp");
}

int TimeSpanEnergyBars::storedCount(int defaultValue) {
    return stock().count(defaultValue);
}

std::int64_t TimeSpanEnergyBars::intervalTicks() const {
    return static_cast<std::int64_t>(mintuesBetweenFills) * kTicksPerMinute;
}

} // namespace bullride
