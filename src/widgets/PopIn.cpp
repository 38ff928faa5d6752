#include "widgets/PopIn.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

#include <algorithm>

namespace bullride {

void PopIn::awake() {
    size_ = object().transform().localScale;
}

void PopIn::shown() {
    elapsed_ = 0.0f;
    object().transform().localScale = size_ * from;
}

void PopIn::update(float /*dt*/) {
    if (elapsed_ >= seconds)
        return;
    elapsed_ += engine().unscaledDeltaTime();
    const float t = seconds > 0.0f ? std::min(elapsed_ / seconds, 1.0f) : 1.0f;
    // Ease out with a little overshoot, as a thing set down with a bounce.
    const float c = 1.7f;
    const float u = t - 1.0f;
    const float eased = 1.0f + (c + 1.0f) * u * u * u + c * u * u;
    object().transform().localScale = size_ * (from + (1.0f - from) * eased);
}

} // namespace bullride
