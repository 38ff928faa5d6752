#pragma once

#include <algorithm>

namespace bullride {

inline constexpr float kPi = 3.14159265f;
inline constexpr float kTau = 2.0f * kPi;

// The smooth curve 3t^2 - 2t^3 of t limited to 0..1: eases in and out of a motion.
inline float smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

} // namespace bullride
