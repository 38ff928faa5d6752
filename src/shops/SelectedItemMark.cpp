/*
 * Polls the store instead of waiting to be notified, and switches the badge only when its state
 * differs.
 */
#include "shops/SelectedItemMark.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace bullride {

void SelectedItemMark::follow() {
    if (!mark)
        return;
    const bool chosen = keys::read(engine().store(), selection) == item;
    if (mark->activeSelf() != chosen)
        mark->setActive(chosen);
}

} // namespace bullride
