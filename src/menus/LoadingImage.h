#pragma once

#include "engine/Component.h"

namespace bullride {

class UIImage;

// Fills its own image's bar while shown: empty to full in 2.5 s of game time, and never back.
class LoadingImage : public Component {
    BULLRIDE_COMPONENT(LoadingImage)
public:
    UIImage* img = nullptr;

    static constexpr float kFillPerSecond = 0.4f;

    void start() override;
    void update(float dt) override;
};

} // namespace bullride
