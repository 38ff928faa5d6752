#pragma once

namespace bullride {

enum class Ease { Linear, InBounce };

// Maps progress 0..1 to the curve's value 0..1.
float applyEase(Ease ease, float t);

// From a to b by the smooth curve 3t^2 - 2t^3 of t limited to 0..1.
float smoothStep(float a, float b, float t);

} // namespace bullride
