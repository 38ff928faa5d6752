/*
 * Shapes progress into motion: applyEase pins the ends to exactly 0 and 1 and picks a curve
 * between them, while smoothStep clamps progress and blends two values.
 */
#include "engine/Easing.h"

namespace bullride {

namespace {
float outBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
        return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
} // namespace

float applyEase(Ease ease, float t) {
    if (t <= 0.0f)
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    switch (ease) {
    case Ease::Linear:
        return t;
    // The bounce reversed in time and value: at 0.5 outBounce's second arc gives about 0.766, so
    // this returns about 0.234.
    case Ease::InBounce:
        return 1.0f - outBounce(1.0f - t);
    }
    return t;
}

float smoothStep(float a, float b, float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const float f = t * t * (3.0f - 2.0f * t);
    return b * f + a * (1.0f - f);
}

} // namespace bullride
