#pragma once

#include "widgets/UIRect.h"

#include <optional>

namespace bullride::render {

// A rounded rectangle's middle is whole: the shaped program gives it the full colour, the same
// as the plain one, which skips the corner test that the shaped one pays for on every pixel.
// Only the rim needs it. The cuts, in the layout's units, lie on pixel boundaries of a viewport
// `viewportWidth` x `viewportHeight` showing the layout, where no pixel's centre does, so the
// parts draw each pixel of the rectangle once. The middle starts half a pixel past the rounded
// corners' reach (across the sides) and past the edge's smoothing (along the top and bottom).
struct RimCuts {
    float left, right, bottom, top;
};
// nullopt for a rectangle drawn whole: a small one (its parts would cost more than they save)
// or one with corners too small to cut round.
std::optional<RimCuts> rimCuts(const ScreenRect& r, float radiusPixels, int viewportWidth,
                               int viewportHeight);

} // namespace bullride::render
