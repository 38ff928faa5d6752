/*
 * Stores a fill amount after forcing it into 0..1.
 */
#include "widgets/UIImage.h"

#include <cmath>

namespace bullride {

void UIImage::setFillAmount(float f) {
    // NaN fails both comparisons below and would be stored as it is.
    if (std::isnan(f))
        f = 0.0f;
    fill_ = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
}

} // namespace bullride
