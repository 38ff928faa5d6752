// A finish's card comes up from below the screen and settles, and the confetti falls over the
// screen the same way at the same moment, thinning out to nothing.
#include "render/WinBeat.h"

#include <gtest/gtest.h>

namespace bullride::testing {
namespace {

using namespace bullride::render;

TEST(WinBeat, TheCardRisesFromBelowTheScreenAndSettlesInPlace) {
    EXPECT_GE(winSlideOffset(0.0f), kReferenceHeight) << "starts out of sight";
    float last = winSlideOffset(0.0f);
    for (float t = 0.05f; t < kWinSlideSeconds + 0.2f; t += 0.05f) {
        const float now = winSlideOffset(t);
        EXPECT_LE(now, last) << t;
        EXPECT_LT(last - now, kReferenceHeight * 0.25f) << "no jump, " << t;
        last = now;
    }
    EXPECT_EQ(winSlideOffset(kWinSlideSeconds), 0.0f);
    EXPECT_EQ(winSlideOffset(10.0f), 0.0f);
}

TEST(WinBeat, ConfettiFallsOverTheScreenThenIsGone) {
    UiOverlay a, b, late;
    confettiOverScreen(a, 2.3f);
    confettiOverScreen(b, 2.3f);
    confettiOverScreen(late, kWinConfettiSeconds + 0.1f);
    ASSERT_GT(a.items.size(), 30u);
    ASSERT_EQ(a.items.size(), b.items.size());
    bool high = false, low = false;
    for (std::size_t i = 0; i < a.items.size(); ++i) {
        EXPECT_EQ(a.items[i].area.x, b.items[i].area.x);
        EXPECT_EQ(a.items[i].area.y, b.items[i].area.y);
        high = high || a.items[i].area.y > kReferenceHeight * 0.75f;
        low = low || a.items[i].area.y < kReferenceHeight * 0.5f;
    }
    EXPECT_TRUE(high && low) << "above the card and over it";
    EXPECT_TRUE(late.items.empty());
}

} // namespace
} // namespace bullride::testing
