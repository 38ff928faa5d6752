#include "headless/Balance.h"

#include <gtest/gtest.h>

namespace bullride {
namespace {

// The level table must keep the difficulty rising smoothly for the three bots.
TEST(BalanceTest, LevelsGetHarderInStepsEveryBotCanFeel) {
    const int rides = 24;
    const auto rows = measureBalance(rides, 1);
    ASSERT_EQ(rows.size(), 9u);
    const double oneRide = 1.0 / rides;
    EXPECT_GE(rows.front().completedShare[0], 0.9) << "the novice must finish level 1";
    EXPECT_GE(rows.back().completedShare[2], 0.3) << "the expert must still finish level 9";
    EXPECT_LT(rows.back().completedShare[2], 1.0) << "level 9 must challenge the expert";
    for (std::size_t bot = 0; bot < 3; ++bot)
        for (std::size_t i = 1; i < rows.size(); ++i)
            EXPECT_LE(rows[i].completedShare[bot], rows[i - 1].completedShare[bot] + oneRide)
                << "level " << rows[i].level << " is easier than the one before for bot " << bot;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        EXPECT_GE(rows[i].rideSeconds, rows[i - 1].rideSeconds);
        EXPECT_GE(rows[i].damage, rows[i - 1].damage);
    }
}

TEST(BalanceTest, TheTableNamesEveryLevelAndBot) {
    std::vector<BalanceRow> rows{{1, 15.0f, 30.0f, {1.0, 0.5, 0.25}}};
    const std::string table = formatBalanceTable(rows);
    EXPECT_NE(table.find("novice 450 ms / 4 taps"), std::string::npos);
    EXPECT_NE(table.find("| 1 | 15 | 30 | 100% | 50% | 25% |"), std::string::npos) << table;
}

} // namespace
} // namespace bullride
