#include "menus/takeScreenShot.h"

#include "base/Log.h"
#include "engine/Display.h"
#include "engine/Engine.h"
#include "services/KeyValueStore.h"
#include "state/SavedKeys.h"

namespace bullride {

void takeScreenShot::update(float /*dt*/) {
    Engine& e = engine();
    if (!e.input().keyPressedThisFrame(Key::G))
        return;
    e.log().info("takeScreenShot: G pressed, capturing the screen");
    Display* display = e.display();
    if (display)
        display->requestResolution(kRequestWidth, kRequestHeight, false);
    // The size as it is now; the request above may only take effect later.
    const int w = display ? display->width() : e.screen().width;
    const int h = display ? display->height() : e.screen().height;
    resolution = std::to_string(w) + "X" + std::to_string(h);

    // Taken as stored, even negative: the name is still a plain file name.
    const int n = keys::read(e.store(), keys::number);
    const std::string file = "ScreenShot-" + resolution + "-" + std::to_string(n) + ".png";
    if (display)
        display->captureScreen(file, kSuperSize);
    else
        e.log().warning("takeScreenShot: no display to capture " + file);
    // Raised even when the capture fails, so a later one never overwrites an earlier one.
    keys::add(e.store(), keys::number, 1);
}

} // namespace bullride
