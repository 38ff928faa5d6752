#pragma once

#include "headless/CommandLine.h"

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

struct BalanceRow {
    int level;
    float rideSeconds;
    float damage;
    std::array<double, 3> completedShare; // per bot, 0..1
};

// Rides every level `rides` times with each bot; riders alternate between the girl and the boy.
std::vector<BalanceRow> measureBalance(int rides, std::uint64_t seed);
std::string formatBalanceTable(const std::vector<BalanceRow>& rows);

int runBalance(const CommandLine& cl);

} // namespace bullride
