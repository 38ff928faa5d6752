/*
 * Shows the banner when progress cannot be saved, then times it until it hides and the component
 * disables itself.
 */
#include "menus/UnsavedProgressNotice.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"

#include <string>

namespace bullride {

UnsavedProgressNotice::UnsavedProgressNotice() {
    expose("Dismiss", &UnsavedProgressNotice::Dismiss);
}

void UnsavedProgressNotice::start() {
    Engine& e = engine();
    if (!banner || e.store().savesProgress() || e.toldThisRun(kToldName)) {
        hide();
        return;
    }
    banner->setActive(true);
}

void UnsavedProgressNotice::update(float /*dt*/) {
    Engine& e = engine();
    onScreen_ += e.unscaledDeltaTime();
    // With the defaults this marks at 2 s and hides at 6 s; a showFor below readAfter could hide
    // the banner unmarked.
    if (onScreen_ >= readAfter)
        e.markToldThisRun(std::string(kToldName));
    if (onScreen_ >= showFor)
        hide();
}

// hide() disables the component, so a late call marks nothing.
void UnsavedProgressNotice::Dismiss() {
    if (!enabled())
        return;
    engine().markToldThisRun(std::string(kToldName));
    hide();
}

void UnsavedProgressNotice::hide() {
    if (banner)
        banner->setActive(false);
    setEnabled(false);
}

} // namespace bullride
