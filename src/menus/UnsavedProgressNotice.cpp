/*
 * Shows one banner for two separate troubles, with showing_ telling which is up. A run that cannot
 * be saved is checked once in start, and its banner is then timed by update; at all other times
 * update watches for commits that keep failing. Both kinds go through show and hide, which keep
 * showing_ and the banner object in step.
 */
#include "menus/UnsavedProgressNotice.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "services/KeyValueStore.h"
#include "widgets/UIText.h"

#include <string>

namespace bullride {

namespace {

struct Words {
    const char* title;
    const char* detail;
};

Words wordsFor(SaveHealth health) {
    switch (health) {
    case SaveHealth::Retrying:
        return {"Progress is not being saved",
                "The game keeps trying. Free some space on the device."};
    case SaveHealth::HeldElsewhere:
        return {"Progress cannot be saved", "The game is open twice: what you earn here is lost."};
    case SaveHealth::Saving:
    case SaveHealth::NotThisRun:
        break;
    }
    // Also the answer for Saving and NotThisRun, which leave the switch without words of their
    // own.
    return {"Progress cannot be saved", "What you earn now is lost when the game closes."};
}

bool nothingSavedThisRun(SaveHealth health) {
    return health == SaveHealth::NotThisRun || health == SaveHealth::HeldElsewhere;
}

} // namespace

UnsavedProgressNotice::UnsavedProgressNotice() {
    expose("Dismiss", &UnsavedProgressNotice::Dismiss);
}

void UnsavedProgressNotice::start() {
    Engine& e = engine();
    if (!banner) {
        // Disabled for good reason: show uses the banner without testing it, and start and update
        // are the ways to reach it.
        setEnabled(false);
        return;
    }
    hide();
    if (nothingSavedThisRun(e.store().saveHealth()) && !e.toldThisRun(kToldName))
        show(Showing::NothingSavedThisRun);
}

void UnsavedProgressNotice::update(float /*dt*/) {
    Engine& e = engine();
    if (showing_ != Showing::NothingSavedThisRun) {
        watchTheCommits();
        return;
    }
    onScreen_ += e.unscaledDeltaTime();
    // With the default times the notice counts as told from second 2 and hides at second 6;
    // leaving the scene at second 1 leaves it untold.
    if (onScreen_ >= readAfter)
        e.markToldThisRun(std::string(kToldName));
    if (onScreen_ >= showFor)
        hide();
}

void UnsavedProgressNotice::watchTheCommits() {
    Engine& e = engine();
    const bool failing = e.store().saveHealth() == SaveHealth::Retrying;
    if (!failing) {
        // Forgets an earlier tap once saving no longer fails, so the next run of failures is not
        // held back by it.
        hiddenUntil_ = 0.0;
        if (showing_ == Showing::SavingFails)
            hide();
        return;
    }
    // All three must hold: no banner up, failures lasting long enough, and the quiet time after a
    // tap over. A tap at 100 seconds with backAfter 30 keeps it away until 130.
    if (showing_ == Showing::Nothing && e.savingFailedFor() >= failingAfter &&
        e.unscaledTime() >= hiddenUntil_)
        show(Showing::SavingFails);
}

void UnsavedProgressNotice::Dismiss() {
    if (showing_ == Showing::Nothing)
        return;
    // A tap counts as having read the notice, even before readAfter has passed.
    if (showing_ == Showing::NothingSavedThisRun)
        engine().markToldThisRun(std::string(kToldName));
    else
        hiddenUntil_ = engine().unscaledTime() + backAfter;
    hide();
}

void UnsavedProgressNotice::show(Showing what) {
    // The words follow the store's health at this moment, not the kind passed in.
    const Words words = wordsFor(engine().store().saveHealth());
    if (title)
        title->text = words.title;
    if (detail)
        detail->text = words.detail;
    showing_ = what;
    onScreen_ = 0.0f;
    banner->setActive(true);
}

void UnsavedProgressNotice::hide() {
    showing_ = Showing::Nothing;
    if (banner)
        banner->setActive(false);
}

} // namespace bullride
