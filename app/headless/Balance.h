#pragma once

#include "common/CommandLine.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace bullride {

struct BotProfile {
    const char* name;
    int reactionMs;
    double tapsPerSecond;
};

// The three players the levels are tuned for.
const std::array<BotProfile, 3>& balanceBots();

inline constexpr int kRiderCount = 2; // 0 the girl, 1 the boy

struct BalanceRow {
    int level;
    float rideSeconds;
    float damage;
    float minPause;
    float maxPause;
    // Per bot, then per rider, 0..1: the riders drain and refill differently, so an average of
    // the two would hide a level one of them cannot finish.
    std::array<std::array<double, kRiderCount>, 3> completedShare;
};

// Rides every level `rides` times with each bot; riders alternate between the girl and the boy,
// so each rider's share counts half of the rides (the girl takes the odd one out).
std::vector<BalanceRow> measureBalance(int rides, std::uint64_t seed);
std::string formatBalanceTable(const std::vector<BalanceRow>& rows);

int runBalance(const CommandLine& cl);

} // namespace bullride
