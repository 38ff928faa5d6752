/*
 * Scales a sprite evenly to cover the main camera's orthographic view. Resize runs once at start
 * and is exposed as an operation, so it can be called again by name.
 */
#include "menus/BackGroundFitToScreen.h"

#include "base/Log.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "widgets/SpriteRenderer.h"

namespace bullride {

BackGroundFitToScreen::BackGroundFitToScreen() {
    expose("Resize", &BackGroundFitToScreen::Resize);
}

void BackGroundFitToScreen::start() {
    Resize();
}

void BackGroundFitToScreen::Resize() {
    const SpriteRenderer* sprite = object().get<SpriteRenderer>();
    if (!sprite)
        return;
    Transform& t = object().transform();
    // Measures from scale 1, so a repeated call does not build on the last result; the early
    // returns below also leave this scale.
    t.localScale = glm::vec3(1.0f);
    const glm::vec2 bounds = sprite->worldSize();
    const Camera* camera = mainCamera(engine());
    const ScreenSize screen = engine().screen();
    // Nothing sound to fit to: the picture keeps its own size.
    if (!camera) {
        engine().log().warning("BackGroundFitToScreen on " + object().name() +
                               ": no main camera to fit to");
        return;
    }
    // Written as a negated comparison so that NaN is rejected too.
    if (!(bounds.x > 0.0f) || !(bounds.y > 0.0f) || screen.width <= 0 || screen.height <= 0) {
        engine().log().warning("BackGroundFitToScreen on " + object().name() +
                               ": an empty sprite or screen, nothing to fit");
        return;
    }
    const float viewHeight = 2.0f * camera->orthographicSize;
    const float viewWidth =
        viewHeight / static_cast<float>(screen.height) * static_cast<float>(screen.width);
    const float sx = viewWidth / bounds.x;
    const float sy = viewHeight / bounds.y;
    // The larger ratio covers both sides. With orthographicSize 5 on a 540 by 960 screen the view
    // is 5.625 by 10; a 4 by 8 sprite gives 1.406 and 1.25, so 1.406 is used and the height
    // overhangs.
    const float s = sx > sy ? sx : sy;
    t.localScale = glm::vec3(s);
}

} // namespace bullride
