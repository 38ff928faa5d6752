/*
 * Measures how hard the levels are by letting bots ride them in simulated time, and prints the
 * shares completed as a table. One host serves all the rides, so each ride first resets the saved
 * rider, the completion mark and the random source, then loads its scene and runs frames until the
 * game stops or time is up. Outcomes are read from the store and the UI manager, then counted per
 * bot and rider.
 */
#include "headless/Balance.h"

#include "common/Autoplay.h"
#include "headless/GameHost.h"
#include "ride/GameManager.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelTable.h"
#include "services/KeyValueStore.h"
#include "state/SavedKeys.h"
#include "uimanager/UIManager.h"

#include <cstdio>
#include <iostream>

namespace bullride {

// The order here is the order of completedShare and of the table's columns, and the count must
// match the 3 in BalanceRow.
const std::array<BotProfile, 3>& balanceBots() {
    static const std::array<BotProfile, 3> bots{{
        {"novice", 450, 4.0},
        {"regular", 300, 6.0},
        {"expert", 180, 9.0},
    }};
    return bots;
}

namespace {
constexpr double kDt = 1.0 / 60.0;

// One ride to its outcome; true when the level was completed.
bool ride(GameHost& host, const LevelRow& row, const BotProfile& bot, int rider,
          std::uint64_t seed) {
    Engine& engine = host.engine();
    host.store().setInt(keys::playerSel, rider);
    // Cleared first, or a completion saved by an earlier ride would count for this one.
    host.store().setInt(keys::isCompleted(row.buildIndex), 0);
    host.random().reseed(seed);
    engine.loadSceneImmediately(row.buildIndex);
    // The altered seed keeps the bot's random draws from starting on the same seed as the game's.
    AutoplayBot player(engine, bot.reactionMs, bot.tapsPerSecond, seed ^ 0x9e3779b97f4a7c15ull);
    // One second beyond the ride's length bounds the loop: a stamina of 30 allows about 1860
    // frames.
    const long frames = static_cast<long>((row.stamina + 1.0f) / kDt);
    for (long i = 0; i < frames && GameManager::gameStart; ++i) {
        player.beforeFrame(kDt);
        host.step(kDt);
    }
    UIManager* ui = UIManager::Instance();
    return ui && !ui->bulked && host.store().getInt(keys::isCompleted(row.buildIndex)) == 1;
}
} // namespace

std::vector<BalanceRow> measureBalance(int rides, std::uint64_t seed) {
    HostOptions options;
    options.seed = seed;
    GameHost host(options);
    registerGameScenes(host.engine());
    UIManager::soundOn = false; // nobody listens
    std::vector<BalanceRow> rows;
    for (const LevelRow& level : levelTable()) {
        BalanceRow out{level.buildIndex, level.stamina, level.buckDamage,
                       level.minTH,      level.maxTH,   {}};
        for (std::size_t b = 0; b < balanceBots().size(); ++b) {
            std::array<int, kRiderCount> done{};
            std::array<int, kRiderCount> ridden{};
            for (int i = 0; i < rides; ++i) {
                // The bot is left out, so all three face the same seeds. Seed 1, ride 2, level 3
                // gives 1000003 + 15838 + 3 = 1015844.
                std::uint64_t rideSeed = seed * 1000003ull +
                                         static_cast<std::uint64_t>(i) * 7919ull +
                                         static_cast<std::uint64_t>(level.buildIndex);
                const int rider = i % kRiderCount;
                ++ridden[rider];
                done[rider] += ride(host, level, balanceBots()[b], rider, rideSeed) ? 1 : 0;
            }
            // With a single ride the second rider has none, and the test gives 0 instead of
            // dividing by zero.
            for (int r = 0; r < kRiderCount; ++r)
                out.completedShare[b][r] =
                    ridden[r] > 0 ? static_cast<double>(done[r]) / ridden[r] : 0.0;
        }
        rows.push_back(out);
    }
    // UIManager's statics outlive this host, and soundOn was changed above.
    UIManager::resetRunStatics();
    return rows;
}

std::string formatBalanceTable(const std::vector<BalanceRow>& rows) {
    std::string out = "| level | ride (s) | damage (%) | pause (s) |";
    std::string rule = "|---|---|---|---|";
    for (const BotProfile& b : balanceBots()) {
        char h[96];
        std::snprintf(h, sizeof h, " %s %d ms / %g taps: girl / boy |", b.name, b.reactionMs,
                      b.tapsPerSecond);
        out += h;
        // Each bot adds one cell to both the heading and the rule, which must agree for the table
        // to be valid Markdown.
        rule += "---|";
    }
    out += "\n" + rule + "\n";
    for (const BalanceRow& r : rows) {
        char line[96];
        std::snprintf(line, sizeof line, "| %d | %.0f | %.0f | %g-%g |", r.level, r.rideSeconds,
                      r.damage, r.minPause, r.maxPause);
        out += line;
        for (const auto& share : r.completedShare) {
            char cell[48];
            // Shares are fractions, so 0.25 prints as 25%.
            std::snprintf(cell, sizeof cell, " %.0f%% / %.0f%% |", 100 * share[0], 100 * share[1]);
            out += cell;
        }
        out += "\n";
    }
    return out;
}

int runBalance(const CommandLine& cl) {
    auto rows = measureBalance(cl.rides, cl.host.seed);
    std::cout << formatBalanceTable(rows);
    return 0;
}

} // namespace bullride
