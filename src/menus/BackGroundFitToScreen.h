#pragma once

#include "engine/Component.h"

namespace bullride {

// Scales a flat background picture once, keeping its proportions, so that it covers the main
// camera's whole view; the overhanging side is cut off by the screen's edge.
class BackGroundFitToScreen : public Component {
    BULLRIDE_COMPONENT(BackGroundFitToScreen)
public:
    BackGroundFitToScreen();

    void Resize();

    void start() override;
};

} // namespace bullride
