/*
 * Checks how rimCuts picks the middle of a rounded rectangle, the part that can be drawn without
 * working out the rounded outline. One test recomputes the outline's coverage on the CPU and
 * demands full colour at the pixel centres of that middle; the other pins the inputs for which
 * there is no middle. Rectangles and cuts are in layout units while the radius is in viewport
 * pixels, so the pixels per unit must be applied between them.
 */
#include "render/RoundedRim.h"
#include "render/UiLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace bullride::render {
namespace {

// What the shaped UI program gives a pixel centre (in the viewport's pixels) of a rounded
// rectangle: its coverage, 1 for the full colour.
float shapedCoverage(const ScreenRect& r, float radius, float pixelsPerUnit, float px, float py) {
    const float lx = (px / pixelsPerUnit - r.x) / r.width;
    const float ly = (py / pixelsPerUnit - r.y) / r.height;
    const float w = r.width * pixelsPerUnit, h = r.height * pixelsPerUnit;
    // How far the point lies past the straight part of a side, measured from the centre: with a
    // width of 380 and a radius of 24 the straight part ends at 166, so a point 180 out gives 14.
    // Only where both values are positive does the corner's arc decide.
    const float qx = std::abs((lx - 0.5f) * w) - (w * 0.5f - radius);
    const float qy = std::abs((ly - 0.5f) * h) - (h * 0.5f - radius);
    const float d = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) +
                    std::min(std::max(qx, qy), 0.0f) - radius;
    // d is negative inside the shape, so coverage is 1 from half a pixel inside the outline, 0.5
    // on it and 0 from half a pixel outside.
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

TEST(RoundedRim, TheMiddleIsCutOnPixelBoundariesWhereTheShapeIsWhole) {
    struct Case {
        ScreenRect r;
        float radius; // in layout units
        int scale;    // the viewport's pixels to a layout unit
    };
    const Case cases[] = {
        {{80, 241, 380, 116}, 24, 1},       {{80.3f, 240.6f, 379.5f, 116.2f}, 24, 1},
        {{346.7f, 30.25f, 168, 80}, 18, 1}, {{24, 725, 492, 98}, 12, 2},
        {{60.5f, 260.5f, 420, 412}, 30, 1}, {{10.1f, 10.9f, 60, 40}, 2.5f, 2},
    };
    for (const Case& c : cases) {
        const float ppu = static_cast<float>(c.scale);
        const float radius = c.radius * ppu;
        const auto cut = rimCuts(c.r, radius, static_cast<int>(kReferenceWidth) * c.scale,
                                 static_cast<int>(kReferenceHeight) * c.scale);
        // The cuts are dereferenced below, so a missing result has to end the test here.
        ASSERT_TRUE(cut.has_value()) << c.r.x;
        EXPECT_GT(cut->left, c.r.x);
        EXPECT_LT(cut->right, c.r.x + c.r.width);
        EXPECT_GT(cut->bottom, c.r.y);
        EXPECT_LT(cut->top, c.r.y + c.r.height);
        for (float edge : {cut->left, cut->right, cut->bottom, cut->top})
            EXPECT_NEAR(edge * ppu, std::round(edge * ppu), 1e-3f) << c.r.x;
        for (float px = cut->left * ppu + 0.5f; px < cut->right * ppu; px += 1.0f)
            for (float py = cut->bottom * ppu + 0.5f; py < cut->top * ppu; py += 1.0f)
                ASSERT_EQ(shapedCoverage(c.r, radius, ppu, px, py), 1.0f)
                    << c.r.x << " at " << px << "," << py;
    }
}

TEST(RoundedRim, SmallOrSquareCornersStayWhole) {
    const int w = static_cast<int>(kReferenceWidth), h = static_cast<int>(kReferenceHeight);
    EXPECT_FALSE(rimCuts({10, 10, 200, 100}, 1.5f, w, h));  // corners too small to cut round
    EXPECT_FALSE(rimCuts({10, 10, 40, 100}, 12.0f, w, h));  // too narrow for a middle
    EXPECT_FALSE(rimCuts({10, 10, 200, 10}, 4.0f, w, h));   // too low
    EXPECT_FALSE(rimCuts({10, 10, 200, 100}, 12.0f, 0, h)); // no viewport
    // The same box as in the first refusal, now with a radius of 12, shows that the size of the
    // corners alone decided that case.
    EXPECT_TRUE(rimCuts({10, 10, 200, 100}, 12.0f, w, h));
}

} // namespace
} // namespace bullride::render
