/*
 * Scans the engine's objects in order; a tagged object whose camera is missing or disabled is
 * passed over.
 */
#include "engine/Camera.h"

#include "engine/Engine.h"

namespace bullride {

Camera* mainCamera(const Engine& engine) {
    for (GameObject* o : engine.objects()) {
        if (o->tag() != kMainCameraTag || !o->activeInHierarchy())
            continue;
        Camera* cam = o->get<Camera>();
        if (cam && cam->enabled())
            return cam;
    }
    return nullptr;
}

} // namespace bullride
