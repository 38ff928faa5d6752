#pragma once

#include "engine/Component.h"

#include <string>

namespace bullride {

// A development aid: G saves a numbered capture of the screen at twice its size, after asking
// the window for the 640 x 1136 phone resolution the store pictures are made at.
class takeScreenShot : public Component {
    BULLRIDE_COMPONENT(takeScreenShot)
public:
    // The screen size text ("640X1136") of the last capture.
    std::string resolution;

    void update(float dt) override;

    static constexpr int kRequestWidth = 640;
    static constexpr int kRequestHeight = 1136;
    static constexpr int kSuperSize = 2;
};

} // namespace bullride
