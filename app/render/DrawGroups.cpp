/*
 * Sorts a frame's rectangles into draw groups: rectangles with the same key share a draw wherever
 * the picture allows it. groupDraws takes the rectangles in drawing order, looks back through the
 * groups made so far with rectanglesTouch, and adds each one to an earlier group or opens a new
 * one. The groups are then flattened into one index list with a size per group, so the caller
 * walks order, sizes and keys together.
 */
#include "render/DrawGroups.h"

#include <algorithm>

namespace bullride::render {

// The margin widens the test by one unit: a rectangle ending at x = 10 touches one starting at
// 10.5 (10.5 < 11) but not one starting at 11.
bool rectanglesTouch(const ScreenRect& a, const ScreenRect& b) {
    constexpr float kMargin = 1.0f;
    return a.x < b.x + b.width + kMargin && b.x < a.x + a.width + kMargin &&
           a.y < b.y + b.height + kMargin && b.y < a.y + a.height + kMargin;
}

DrawGroups groupDraws(const std::vector<std::uint64_t>& keys,
                      const std::vector<ScreenRect>& areas) {
    // If the lists differ in length, the surplus entries are left out of the result.
    const std::size_t n = std::min(keys.size(), areas.size());
    std::vector<std::vector<std::size_t>> groups;
    DrawGroups out;
    for (std::size_t q = 0; q < n; ++q) {
        // It goes after the last group holding anything it touches...
        std::size_t from = groups.size();
        // Walks back from the newest group and stops at the first one with a member that touches
        // this rectangle; going further would draw it under something it must cover.
        while (from > 0 && std::none_of(groups[from - 1].begin(), groups[from - 1].end(),
                                        [&](std::size_t other) {
                                            return rectanglesTouch(areas[other], areas[q]);
                                        }))
            --from;
        // The touched group itself may still take it, since a group draws its members in the order
        // they were added. With keys A, B, A, the third joins the first group if it does not touch
        // the second (order 0, 2, 1, sizes 2, 1); otherwise it opens a third group.
        from = from > 0 ? from - 1 : 0;
        // ...into the first group from there on that draws the same way, or a new one.
        std::size_t into = groups.size();
        for (std::size_t g = from; g < groups.size(); ++g)
            if (out.keys[g] == keys[q]) {
                into = g;
                break;
            }
        if (into == groups.size()) {
            // Groups and out.keys grow together, so one index serves both.
            groups.emplace_back();
            out.keys.push_back(keys[q]);
        }
        groups[into].push_back(q);
    }
    out.order.reserve(n);
    for (const auto& g : groups) {
        out.order.insert(out.order.end(), g.begin(), g.end());
        out.sizes.push_back(g.size());
    }
    return out;
}

} // namespace bullride::render
