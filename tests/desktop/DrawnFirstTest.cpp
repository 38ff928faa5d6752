/*
 * Runs a table of layouts through drawableFirst, which tells for each rectangle whether it can be
 * drawn ahead of the others. A rectangle stays behind if it is not wanted, or if it touches
 * something drawn before it that stays behind or a model drawn before it. The suite at the end
 * feeds each DrawnFirstCase to the one parameterised test.
 */
#include "render/DrawnFirst.h"

#include <gtest/gtest.h>

#include <ostream>

namespace bullride::testing {
namespace {

using render::drawableFirst;
using render::StageSpot;

// One layout and its expected answer. The entries of wanted, areas and first match by index, in
// drawing order; the answer has one entry per rectangle, even when wanted is longer.
struct DrawnFirstCase {
    const char* what;
    std::vector<bool> wanted;
    std::vector<ScreenRect> areas;
    // The number in a spot places the model among the rectangles: 1 puts it after rectangle 0 and
    // before rectangle 1, and 2 puts it after both of two rectangles.
    std::vector<StageSpot> stages;
    std::vector<bool> first;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type.
void PrintTo(const DrawnFirstCase& c, std::ostream* os) {
    *os << c.what;
}

class DrawnFirst : public ::testing::TestWithParam<DrawnFirstCase> {};

TEST_P(DrawnFirst, OnlyWhatTouchesNothingLeftBehindBeforeItGoesFirst) {
    const DrawnFirstCase& c = GetParam();
    // Compares whole vectors, so a wrong length fails as well as a wrong entry.
    EXPECT_EQ(drawableFirst(c.wanted, c.areas, c.stages), c.first) << c.what;
}

// The card ends at x = 300. A gap of 0.5 still counts as touching it, while a gap of 2 does not.
const ScreenRect kCard{100, 100, 200, 200}, kOnCard{150, 150, 50, 50}, kAway{400, 400, 50, 50},
    kBesideCard{300.5f, 100, 50, 50}, kApartFromCard{302, 100, 50, 50};

// Staying behind spreads along a chain: in the fourth case the card lies over the mover and stays,
// so the rectangle beside the card stays too, although it is nowhere near the mover itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawnFirst,
    ::testing::Values(DrawnFirstCase{"all standing: all go",
                                     {true, true, true},
                                     {kCard, kOnCard, kAway},
                                     {},
                                     {true, true, true}},
                      DrawnFirstCase{"over a moving card: stays; away from it: goes",
                                     {false, true, true},
                                     {kCard, kOnCard, kAway},
                                     {},
                                     {false, false, true}},
                      DrawnFirstCase{"under a moving card, drawn before it: goes",
                                     {true, false},
                                     {kOnCard, kCard},
                                     {},
                                     {true, false}},
                      DrawnFirstCase{"over what stays because it lies over a mover: stays",
                                     {false, true, true},
                                     {kOnCard, kCard, kBesideCard},
                                     {},
                                     {false, false, false}},
                      DrawnFirstCase{"touching a mover's edge: stays",
                                     {false, true},
                                     {kCard, kBesideCard},
                                     {},
                                     {false, false}},
                      DrawnFirstCase{"more than a pixel apart from a mover: goes",
                                     {false, true},
                                     {kCard, kApartFromCard},
                                     {},
                                     {false, true}},
                      DrawnFirstCase{"over a model drawn before it: stays",
                                     {true, true, true},
                                     {kCard, kOnCard, kAway},
                                     {{1, kCard}},
                                     {true, false, true}},
                      DrawnFirstCase{"under a model drawn after it: goes",
                                     {true, true},
                                     {kCard, kOnCard},
                                     {{2, kCard}},
                                     {true, true}},
                      DrawnFirstCase{"more wanted than rectangles: only the rectangles",
                                     {true, true, true},
                                     {kCard},
                                     {},
                                     {true}}));

} // namespace
} // namespace bullride::testing
