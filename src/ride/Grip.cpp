/*
 * Bounds the grip level, testing for NaN first because std::clamp would pass it through.
 */
#include "ride/Grip.h"

#include <algorithm>
#include <cmath>

namespace bullride {

void Grip::set(float level) {
    level_ = std::isnan(level) ? 0.0f : std::clamp(level, 0.0f, 1.0f);
}

} // namespace bullride
