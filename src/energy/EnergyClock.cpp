/*
 * Saves the time of the last energy fill as text and reads it back even if the device's date
 * format has changed since. loadFillTime never returns a time later than the now it read, so a
 * span measured from that moment does not start out negative.
 */
#include "energy/EnergyClock.h"

#include "platform/CurrentCulture.h"
#include "platform/DateText.h"
#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/WallClock.h"
#include "state/SavedKeys.h"

#include <optional>

namespace bullride {

namespace {

std::string quotedText(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// The device culture first, then the others in the game's order.
std::optional<LocalTime> readWithAnyCulture(Engine& e, std::string_view text) {
    const Culture& device = e.culture();
    if (auto t = parseGeneralDateTime(text, device))
        return t;
    for (const Culture* c : knownCultures()) {
        // The device culture has already failed on this text; the name is compared as well because
        // the list may hold it as a separate object.
        if (c == &device || c->name == device.name)
            continue;
        // The first culture that can read the text wins, so the list's order decides texts that
        // several could read with day and month swapped.
        if (auto t = parseGeneralDateTime(text, *c)) {
            e.log().warning("LastEnergyFillTime " + quotedText(text) + " was written as " +
                            c->name + "; stored again as " + device.name);
            storeFillTime(e, *t);
            return t;
        }
    }
    return std::nullopt;
}

} // namespace

void storeFillTime(Engine& e, LocalTime t) {
    e.store().setText(keys::LastEnergyFillTime, formatGeneralDateTime(t, e.culture()));
}

LocalTime loadFillTime(Engine& e, std::string_view text) {
    // Read once, so the comparison, the stored time and the returned time agree.
    const LocalTime now = e.clock().now();
    const std::optional<LocalTime> read = readWithAnyCulture(e, text);
    if (!read) {
        e.log().warning("LastEnergyFillTime " + quotedText(text) +
                        " cannot be read; the next energy bar is timed from now");
        storeFillTime(e, now);
        return now;
    }
    if (*read > now) {
        // Waiting for the clock to pass the old time could hold the refill for days.
        e.log().warning("LastEnergyFillTime " + quotedText(text) +
                        " is later than now; the next energy bar is timed from now");
        storeFillTime(e, now);
        return now;
    }
    return *read;
}

} // namespace bullride
