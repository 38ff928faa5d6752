/*
 * Checks how groupDraws gathers rectangles with equal keys into shared draws without letting one
 * pass another that it overlaps, and how PointerIndex stores and finds values by address. In a
 * DrawGroups, order lists the input indices in drawing order, sizes cuts that list into
 * consecutive runs, and keys holds the key of each run. Fixed layouts pin exact results, and
 * random ones check only the rules.
 */
#include "render/DrawGroups.h"
#include "render/PointerIndex.h"

#include <gtest/gtest.h>

#include <random>

namespace bullride::testing {
namespace {

using namespace bullride::render;

using render::DrawGroups;
using render::groupDraws;

// Where each rectangle ends up in the drawing.
std::vector<std::size_t> placeOf(const DrawGroups& g) {
    // Turns the order inside out: {0, 2, 4, 1, 3, 5} becomes {0, 3, 1, 4, 2, 5}, so rectangle 1 is
    // drawn fourth. Each entry of order must be below its size, since it is used as an index.
    std::vector<std::size_t> at(g.order.size());
    for (std::size_t i = 0; i < g.order.size(); ++i)
        at[g.order[i]] = i;
    return at;
}

TEST(DrawGroups, SideBySideButtonsShareOneDrawForTheirFacesAndOneForTheirLabels) {
    // Three buttons side by side: face (flat, key 1), then label (its picture, key 2) on it.
    const std::vector<std::uint64_t> keys{1, 2, 1, 2, 1, 2};
    // Each label lies inside its own face and the faces are 50 apart, so a later face may pass an
    // earlier label.
    const std::vector<ScreenRect> areas{{0, 0, 100, 50},   {10, 10, 80, 30},  {150, 0, 100, 50},
                                        {160, 10, 80, 30}, {300, 0, 100, 50}, {310, 10, 80, 30}};
    const DrawGroups g = groupDraws(keys, areas);
    EXPECT_EQ(g.order, (std::vector<std::size_t>{0, 2, 4, 1, 3, 5}));
    EXPECT_EQ(g.sizes, (std::vector<std::size_t>{3, 3}));
    EXPECT_EQ(g.keys, (std::vector<std::uint64_t>{1, 2}));
}

TEST(DrawGroups, WhatOverlapsStaysInItsOrder) {
    // A card over a label over a face, all in one place: nothing may pass anything.
    const std::vector<std::uint64_t> keys{1, 2, 1};
    const std::vector<ScreenRect> areas{{0, 0, 100, 100}, {10, 10, 50, 50}, {20, 20, 60, 60}};
    const DrawGroups g = groupDraws(keys, areas);
    EXPECT_EQ(g.order, (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(g.sizes, (std::vector<std::size_t>{1, 1, 1}));
    // Rectangles that only touch at an edge count as overlapping.
    const DrawGroups edge =
        groupDraws({1, 2, 1}, {{0, 0, 10, 10}, {10, 0, 10, 10}, {20, 0, 10, 10}});
    // The first and third share a key and lie apart, but both touch the middle one, which keeps
    // them from joining.
    EXPECT_EQ(edge.order, (std::vector<std::size_t>{0, 1, 2}));
}

TEST(DrawGroups, NoOverlappingPairEverSwapsInRandomLayouts) {
    // The fixed seed repeats the same layouts on each run, so a failing round can be found again.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(0.0f, 500.0f), size(1.0f, 120.0f);
    // Only four keys for 40 rectangles, so each layout has keys to gather.
    std::uniform_int_distribution<int> key(0, 3);
    for (int round = 0; round < 200; ++round) {
        std::vector<std::uint64_t> keys;
        std::vector<ScreenRect> areas;
        for (int i = 0; i < 40; ++i) {
            keys.push_back(static_cast<std::uint64_t>(key(random)));
            // A braced list is evaluated from left to right, which keeps the sequence of random
            // numbers fixed.
            areas.push_back({place(random), place(random), size(random), size(random)});
        }
        const DrawGroups g = groupDraws(keys, areas);
        // Must stop the test here on a mismatch, because the lookups in at below run over all the
        // keys.
        ASSERT_EQ(g.order.size(), keys.size());
        const std::vector<std::size_t> at = placeOf(g);
        for (std::size_t a = 0; a < keys.size(); ++a)
            for (std::size_t b = a + 1; b < keys.size(); ++b) {
                const ScreenRect &p = areas[a], &q = areas[b];
                // Strict comparisons leave out pairs that merely touch; the test above covers
                // those.
                const bool overlap = p.x < q.x + q.width && q.x < p.x + p.width &&
                                     p.y < q.y + q.height && q.y < p.y + p.height;
                if (overlap) {
                    ASSERT_LT(at[a], at[b]) << "round " << round << ": " << a << " and " << b;
                }
            }
        // Every group draws one way only.
        std::size_t first = 0;
        // first is where the current run starts in order: with sizes {3, 3} it is 0, then 3.
        for (std::size_t i = 0; i < g.sizes.size(); ++i) {
            for (std::size_t k = first; k < first + g.sizes[i]; ++k)
                ASSERT_EQ(keys[g.order[k]], g.keys[i]);
            first += g.sizes[i];
        }
        EXPECT_LE(g.sizes.size(), keys.size());
    }
}

TEST(PointerIndex, FindsWhatWasSetAndGrowsPastItsSize) {
    std::vector<int> things(1000);
    // Starts at 4 and takes 1000 entries, so it has to grow while keeping the earlier ones. The
    // vector is never resized, which keeps the addresses valid as keys.
    render::PointerIndex<int> index(4);
    for (std::size_t i = 0; i < things.size(); ++i)
        index.set(&things[i], static_cast<int>(i));
    index.set(&things[10], -10); // set again
    for (std::size_t i = 0; i < things.size(); ++i) {
        const int* v = index.find(&things[i]);
        ASSERT_NE(v, nullptr) << i;
        EXPECT_EQ(*v, i == 10 ? -10 : static_cast<int>(i));
    }
    const int elsewhere = 0;
    EXPECT_EQ(index.find(&elsewhere), nullptr);
    EXPECT_EQ(index.find(nullptr), nullptr);
}

} // namespace
} // namespace bullride::testing
