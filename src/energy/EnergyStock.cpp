#include "energy/EnergyStock.h"

#include "base/Log.h"
#include "dates/CurrentCulture.h"
#include "dates/DateText.h"
#include "dates/WallClock.h"
#include "engine/Engine.h"
#include "services/KeyValueStore.h"
#include "state/SavedKeys.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace bullride {

namespace {

// No stored text is this: a read that returns it found an int or nothing.
constexpr std::string_view kNotText = "\x01not text\x01";

std::string quotedText(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

void storeFillTime(Engine& e, LocalTime t) {
    e.store().setText(keys::LastEnergyFillTime, formatGeneralDateTime(t, e.culture()));
}

// The device culture first, then the others in the game's order. A text written in another
// culture (the device's date format changed between runs) is stored again in the device's.
std::optional<LocalTime> readWithAnyCulture(Engine& e, std::string_view text) {
    const Culture& device = e.culture();
    if (auto t = parseGeneralDateTime(text, device))
        return t;
    for (const Culture* c : knownCultures()) {
        if (c == &device || c->name == device.name)
            continue;
        if (auto t = parseGeneralDateTime(text, *c)) {
            e.log().warning("LastEnergyFillTime " + quotedText(text) + " was written as " +
                            c->name + "; stored again as " + device.name);
            storeFillTime(e, *t);
            return t;
        }
    }
    return std::nullopt;
}

// What "EnergyBars" holds. An int is never read as text: the store would warn of it.
struct StoredCount {
    std::optional<int> number;
    std::optional<std::string> text; // neither: missing
};

StoredCount storedCount(const KeyValueStore& store) {
    constexpr int kOne = std::numeric_limits<int>::min();
    constexpr int kOther = std::numeric_limits<int>::max();
    const int one = store.getInt(keys::EnergyBars, kOne);
    if (one != kOne || store.getInt(keys::EnergyBars, kOther) != kOther)
        return {one, std::nullopt};
    std::string text = store.getText(keys::EnergyBars, kNotText);
    if (text == kNotText)
        return {};
    return {std::nullopt, std::move(text)};
}

void announce(Engine& e, int before, int after,
              EnergyChanged::Why why = EnergyChanged::Why::Change) {
    if (before != after)
        e.events().publish(EnergyChanged{before, after, why});
}

} // namespace

int EnergyStock::peek(const Engine& engine, int whenMissing) {
    return engine.store().getInt(keys::EnergyBars, whenMissing);
}

int EnergyStock::count(int whenMissing) {
    KeyValueStore& store = engine_.store();
    const StoredCount held = storedCount(store);
    if (const std::optional<std::string>& text = held.text) {
        // A text would read as whatever default each reader brings: read as missing once, as
        // the start step would, and stored so every reader agrees.
        engine_.log().warning("EnergyBars " + quotedText(*text) + " is not a number; read as " +
                              std::to_string(limits_.full) + " and stored");
        store.setInt(keys::EnergyBars, limits_.full);
        engine_.events().publish(EnergyChanged{whenMissing, limits_.full});
        return limits_.full;
    }
    if (!held.number)
        return whenMissing;
    const int stored = *held.number;
    if (stored < 0)
        // Left below 0 it would hold the refill for ever.
        return repaired(0, "is below 0", stored);
    if (stored > limits_.most)
        // More than the scene has bars for: every ride would be free.
        return repaired(limits_.most, "is above the most of " + std::to_string(limits_.most),
                        stored);
    return stored;
}

int EnergyStock::repaired(int count, std::string_view why, int stored) {
    engine_.log().warning("EnergyBars " + std::to_string(stored) + " " + std::string(why) +
                          "; read as " + std::to_string(count));
    engine_.store().setInt(keys::EnergyBars, count);
    announce(engine_, stored, count);
    return count;
}

void EnergyStock::set(int count) {
    store(count, EnergyChanged::Why::Change);
}

void EnergyStock::store(int count, EnergyChanged::Why why) {
    const int before = peek(engine_, count);
    engine_.store().setInt(keys::EnergyBars, count);
    announce(engine_, before, count, why);
}

void EnergyStock::charge(int buildIndex) {
    const int before = count(limits_.full);
    engine_.store().setInt(keys::EnergyBars, before - 1);
    engine_.store().setInt(keys::ChargedRide, saturatingAdd(buildIndex, 1));
    announce(engine_, before, before - 1);
}

bool EnergyStock::reward(int n, int bound) {
    const int before = count(keys::EnergyBarsCounted);
    if (before >= bound || n <= 0)
        return false;
    set(static_cast<int>(std::min<std::int64_t>(std::int64_t{before} + n, bound)));
    return true;
}

void EnergyStock::refill(int count, LocalTime fill) {
    set(count);
    setFillTime(fill);
}

void EnergyStock::firstFill(int count, LocalTime fill) {
    store(count, EnergyChanged::Why::FirstFill);
    setFillTime(fill);
}

bool EnergyStock::firstRun() const {
    return engine_.store().getText(keys::LastEnergyFillTime).empty();
}

void EnergyStock::setFillTime(LocalTime t) {
    storeFillTime(engine_, t);
}

LocalTime EnergyStock::fillTime() {
    // A text nothing reads, or one later than now (the clock was set back), restarts the
    // timing at now; waiting for the clock to pass the old time could hold the refill for days.
    const std::string text = engine_.store().getText(keys::LastEnergyFillTime);
    const LocalTime now = engine_.clock().now();
    const std::optional<LocalTime> read = readWithAnyCulture(engine_, text);
    if (!read) {
        engine_.log().warning("LastEnergyFillTime " + quotedText(text) +
                              " cannot be read; the next energy bar is timed from now");
        storeFillTime(engine_, now);
        return now;
    }
    if (*read > now) {
        engine_.log().warning("LastEnergyFillTime " + quotedText(text) +
                              " is later than now; the next energy bar is timed from now");
        storeFillTime(engine_, now);
        return now;
    }
    return *read;
}

void EnergyStock::sceneStarted(int buildIndex) {
    KeyValueStore& store = engine_.store();
    const int charged = keys::read(store, keys::ChargedRide);
    if (charged == 0)
        return;
    store.setInt(keys::ChargedRide, 0);
    if (charged - 1 == buildIndex)
        return;
    // The game stopped after the charge and before its level had a frame.
    const int before = count(limits_.full);
    const int after = std::min(saturatingAdd(before, 1), std::max(before, limits_.full));
    engine_.log().warning("EnergyBars: the ride charged for scene " + std::to_string(charged - 1) +
                          " never began; its bar is paid back");
    store.setInt(keys::EnergyBars, after);
    announce(engine_, before, after);
}

} // namespace bullride
