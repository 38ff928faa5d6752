/*
 * Finds where to cut a rounded rectangle around its plain middle, by scaling its edges to pixels,
 * rounding them inward and scaling back.
 */
#include "render/RoundedRim.h"

#include "render/UiLayout.h"

#include <cmath>

namespace bullride::render {

std::optional<RimCuts> rimCuts(const ScreenRect& r, float radiusPixels, int viewportWidth,
                               int viewportHeight) {
    // Negated, so a NaN radius is turned away too.
    if (!(radiusPixels >= 2.0f) || viewportWidth <= 0 || viewportHeight <= 0)
        return std::nullopt;
    const float sx = static_cast<float>(viewportWidth) / kReferenceWidth;
    const float sy = static_cast<float>(viewportHeight) / kReferenceHeight;
    // A left edge at pixel 10 with radius 8 gives ceil(18.5), a cut at 19.
    const float left = std::ceil(r.x * sx + radiusPixels + 0.5f);
    const float right = std::floor((r.x + r.width) * sx - radiusPixels - 0.5f);
    const float bottom = std::ceil(r.y * sy + 1.5f);
    const float top = std::floor((r.y + r.height) * sy - 1.5f);
    if (!(right - left >= 16.0f && top - bottom >= 8.0f))
        return std::nullopt;
    return RimCuts{left / sx, right / sx, bottom / sy, top / sy};
}

} // namespace bullride::render
