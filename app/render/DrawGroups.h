#pragma once

#include "widgets/UIRect.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bullride::render {

// Whether two rectangles of the layout may share a pixel; touching counts, since a
// rectangle's edge pixels may be shared.
bool rectanglesTouch(const ScreenRect& a, const ScreenRect& b);

// Rectangles to draw in order, each needing its own GL state (a key: its picture and
// program), gathered into as few draws as keep the picture the same: a rectangle moves ahead
// of others only past ones it does not touch, so whatever overlaps is still drawn in its
// order. A software rasteriser pays more for each draw than for a few dozen rectangles.
struct DrawGroups {
    std::vector<std::size_t> order; // the rectangles' indices, group after group
    std::vector<std::size_t> sizes; // how many of `order` each group draws
    std::vector<std::uint64_t> keys;
};
DrawGroups groupDraws(const std::vector<std::uint64_t>& keys, const std::vector<ScreenRect>& areas);

} // namespace bullride::render
