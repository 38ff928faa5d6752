/*
 * Decides which wanted rectangles can be painted ahead of the rest of the frame. One pass in
 * drawing order keeps a list of the areas that stay behind, stages and refused rectangles alike,
 * and a rectangle passes only if it touches none of them.
 */
#include "render/DrawnFirst.h"

#include "render/DrawGroups.h"

#include <algorithm>

namespace bullride::render {

std::vector<bool> drawableFirst(const std::vector<bool>& wanted,
                                const std::vector<ScreenRect>& areas,
                                const std::vector<StageSpot>& stages) {
    const std::size_t n = std::min(wanted.size(), areas.size());
    std::vector<bool> first(n, false);
    std::vector<ScreenRect> behind; // what is drawn in its place, so far
    std::size_t stage = 0;
    for (std::size_t q = 0; q < n; ++q) {
        // Stages are taken with a single forward index, so they must be sorted by `before`; a
        // stage with before = 2 counts against rectangle 2 and those after it.
        for (; stage < stages.size() && stages[stage].before <= q; ++stage)
            behind.push_back(stages[stage].area);
        first[q] = wanted[q] &&
                   std::none_of(behind.begin(), behind.end(),
                                [&](const ScreenRect& b) { return rectanglesTouch(b, areas[q]); });
        // A refused rectangle blocks later ones in turn. Accepted ones need not be listed: they
        // keep their order among themselves. If 0 and 2 are wanted, 1 is not, and 2 touches 1,
        // only 0 goes first.
        if (!first[q])
            behind.push_back(areas[q]);
    }
    return first;
}

} // namespace bullride::render
