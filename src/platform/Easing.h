#pragma once

namespace bullride {

enum class Ease { Linear, InBounce };

// Maps progress 0..1 to the curve's value 0..1.
float applyEase(Ease ease, float t);

} // namespace bullride
