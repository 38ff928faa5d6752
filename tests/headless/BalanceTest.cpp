#include "headless/Balance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace bullride {
namespace {

const char* riderName(int rider) {
    return rider == 0 ? "girl" : "boy";
}

// The level table must keep the difficulty rising in steps every bot feels, for each rider on
// its own: the riders drain and refill differently, so one can struggle where the other does not.
TEST(BalanceTest, LevelsGetHarderInStepsEveryBotCanFeelOnEitherRider) {
    const int rides = 16; // eight per rider: quick enough under the sanitizers
    const auto rows = measureBalance(rides, 1);
    ASSERT_EQ(rows.size(), 9u);
    const double oneRide = 1.0 / (rides / kRiderCount); // each rider gets half of the rides
    const double steepestStep = 0.4 + oneRide;
    constexpr std::size_t novice = 0, regular = 1, expert = 2;
    for (int r = 0; r < kRiderCount; ++r) {
        const std::string who = std::string(" on the ") + riderName(r);
        EXPECT_GE(rows.front().completedShare[novice][r], 0.9)
            << "the novice must finish level 1" << who;
        EXPECT_GE(rows.back().completedShare[expert][r], 0.3)
            << "the expert must still finish level 9" << who;
        // The girl regular is about as strong as the boy expert, who must still finish level 9
        // now and then, so she only feels the last levels; she must feel them all the same.
        for (std::size_t bot : {novice, regular})
            EXPECT_LT(rows.back().completedShare[bot][r],
                      rows.front().completedShare[bot][r] - oneRide)
                << "bot " << bot << " must feel the levels get harder" << who;
        for (std::size_t bot = 0; bot < 3; ++bot)
            for (std::size_t i = 1; i < rows.size(); ++i) {
                const double before = rows[i - 1].completedShare[bot][r];
                const double now = rows[i].completedShare[bot][r];
                EXPECT_LE(now, before + oneRide)
                    << "level " << rows[i].level << " is easier than the one before for bot " << bot
                    << who;
                EXPECT_LE(before - now, steepestStep)
                    << "level " << rows[i].level << " is a cliff for bot " << bot << who;
            }
    }
    EXPECT_LT(
        std::min(rows.back().completedShare[expert][0], rows.back().completedShare[expert][1]), 1.0)
        << "level 9 must challenge the expert";
    for (std::size_t i = 1; i < rows.size(); ++i) {
        EXPECT_GE(rows[i].rideSeconds, rows[i - 1].rideSeconds);
        EXPECT_GE(rows[i].damage, rows[i - 1].damage);
    }
}

TEST(BalanceTest, TheTableShowsEveryBotOnEachRider) {
    std::vector<BalanceRow> rows{
        {1, 15.0f, 30.0f, 2.0f, 3.0f, {{{1.0, 0.95}, {0.5, 0.25}, {0.125, 0.0}}}}};
    const std::string table = formatBalanceTable(rows);
    EXPECT_NE(table.find("novice 450 ms / 4 taps: girl / boy"), std::string::npos) << table;
    EXPECT_NE(table.find("| 1 | 15 | 30 | 2-3 | 100% / 95% | 50% / 25% | 12% / 0% |"),
              std::string::npos)
        << table;
    // A header, its rule and one line per level, every line with the same columns.
    EXPECT_NE(table.find("|---|---|---|---|---|---|---|\n"), std::string::npos) << table;
}

} // namespace
} // namespace bullride
