#pragma once

#include "engine/Component.h"

#include <functional>

namespace bullride {

// Calls `action` every `interval` seconds of scaled time while its object is active: a
// picture that blinks, a hint that pulses. It keeps its own count rather than a pending
// timed call, so cancelling another component's calls never stops it.
class RepeatingCall : public Component {
    BULLRIDE_COMPONENT(RepeatingCall)
public:
    float interval = 0.5f;
    std::function<void()> action;

    void update(float dt) override;

private:
    float elapsed_ = 0.0f;
};

} // namespace bullride
