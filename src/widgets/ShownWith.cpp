/*
 * Compares the target's own active flag with whether some watched object is active in its
 * hierarchy, and writes only on a difference.
 */
#include "widgets/ShownWith.h"

#include "engine/GameObject.h"

#include <algorithm>

namespace bullride {

void ShownWith::follow() {
    if (!target)
        return;
    const bool any = std::any_of(watched.begin(), watched.end(),
                                 [](const GameObject* o) { return o && o->activeInHierarchy(); });
    if (target->activeSelf() != any)
        target->setActive(any);
}

} // namespace bullride
