/*
 * Two components that rewrite screen texts as the game updates. One copies the number off the end
 * of a source text, the other watches for the update in which a ride stops being live and writes
 * its sentence once.
 */
#include "scenes/StatLine.h"

#include "ride/GameManager.h"
#include "ride/TimeController.h"
#include "widgets/UIText.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace bullride {

std::string StatLine::trailingNumber(const std::string& text) {
    std::size_t end = text.size();
    std::size_t start = end;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(text[start - 1])))
        --start;
    // A minus sign counts only with digits after it: "Total -5" gives "-5", "Total -" gives
    // nothing.
    if (start > 0 && text[start - 1] == '-' && start < end)
        --start;
    return text.substr(start, end - start);
}

void StatLine::update(float /*dt*/) {
    if (!source || !value)
        return;
    const std::string n = trailingNumber(source->text);
    // Without a number the unit is dropped too, leaving the row blank.
    const std::string shown = n.empty() ? std::string() : n + unit;
    if (value->text != shown)
        value->text = shown;
}

std::string RideLengthLine::describe(float ridden, float length) {
    char text[64];
    ridden = std::max(0.0f, std::min(ridden, length));
    std::snprintf(text, sizeof text, "You rode %.1f s of %.0f s", ridden, std::round(length));
    return text;
}

void RideLengthLine::update(float /*dt*/) {
    const TimeController* clock = TimeController::instance;
    if (!clock)
        return;
    const bool live = GameManager::gameStart;
    // A fall is reported from this last live reading, not from the clock as it stands afterwards.
    if (live)
        ridden_ = clock->timer;
    if (wasLive_ && !live) {
        // The ride just ended: a finish has run the clock out.
        const bool finished = clock->timer >= clock->timeToComplete;
        const std::string line =
            describe(finished ? clock->timeToComplete : ridden_, clock->timeToComplete);
        if (UIText* t = finished ? onFinish : onFall)
            t->text = line;
    }
    wasLive_ = live;
}

} // namespace bullride
