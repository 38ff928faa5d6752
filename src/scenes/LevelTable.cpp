#include "scenes/LevelTable.h"

namespace bullride {

namespace {
constexpr auto cw = ROTATION_DIRECTION::clockWise;
constexpr auto acw = ROTATION_DIRECTION::antiClockWise;

// Tuned with `bullride --balance`: longer rides, harder landings and shorter pauses as the
// levels go on. From level 2 the pause varies widely, so a ride's luck spreads the outcomes
// and each level is a step, not a wall; the README's table shows what the bots reach.
constexpr std::array<LevelRow, kLevelCount> kLevels{{
    // index arena bull  ride  reward damage minTH maxTH  spin
    {1, 0, 0, 15.0f, 50, 30.0f, 2.0f, 3.0f, cw},
    {2, 0, 1, 17.0f, 60, 36.0f, 0.8f, 2.8f, acw},
    {3, 0, 2, 19.0f, 70, 42.0f, 0.8f, 2.8f, cw},
    {4, 1, 1, 21.0f, 85, 45.0f, 0.8f, 2.8f, acw},
    {5, 1, 2, 23.0f, 100, 45.0f, 0.4f, 2.4f, cw},
    {6, 1, 3, 25.0f, 115, 48.0f, 0.4f, 2.4f, acw},
    {7, 2, 0, 27.0f, 135, 51.0f, 0.4f, 2.4f, cw},
    {8, 2, 3, 30.0f, 155, 54.0f, 0.4f, 2.4f, acw},
    {9, 2, 1, 33.0f, 180, 58.0f, 0.6f, 1.6f, cw},
}};

// Row i is the level scene of the i-th bull page: three pages to an arena.
constexpr bool rowsFollowTheSceneLayout() {
    for (int i = 0; i < kLevelCount; ++i) {
        const LevelRow& row = kLevels[static_cast<std::size_t>(i)];
        if (row.arena != i / kBullsPerEnvironment ||
            row.buildIndex != levelIndex(row.arena, i % kBullsPerEnvironment))
            return false;
    }
    return true;
}
static_assert(rowsFollowTheSceneLayout());
} // namespace

const std::array<LevelRow, kLevelCount>& levelTable() {
    return kLevels;
}

const LevelRow* levelRow(int buildIndex) {
    for (const LevelRow& row : kLevels)
        if (row.buildIndex == buildIndex)
            return &row;
    return nullptr;
}

} // namespace bullride
