#include "headless/Balance.h"

#include "headless/Autoplay.h"
#include "headless/GameHost.h"
#include "menus/UIManager.h"
#include "platform/KeyValueStore.h"
#include "ride/GameManager.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelTable.h"
#include "state/SavedKeys.h"

#include <cstdio>
#include <iostream>

namespace bullride {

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
    host.store().setInt(keys::isCompleted(row.buildIndex), 0);
    host.random().reseed(seed);
    engine.loadSceneImmediately(row.buildIndex);
    AutoplayBot player(engine, bot.reactionMs, bot.tapsPerSecond, seed ^ 0x9e3779b97f4a7c15ull);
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
        BalanceRow out{level.buildIndex, level.stamina, level.buckDamage, {0, 0, 0}};
        for (std::size_t b = 0; b < balanceBots().size(); ++b) {
            int done = 0;
            for (int i = 0; i < rides; ++i) {
                std::uint64_t rideSeed = seed * 1000003ull +
                                         static_cast<std::uint64_t>(i) * 7919ull +
                                         static_cast<std::uint64_t>(level.buildIndex);
                done += ride(host, level, balanceBots()[b], i % 2, rideSeed) ? 1 : 0;
            }
            out.completedShare[b] = static_cast<double>(done) / rides;
        }
        rows.push_back(out);
    }
    UIManager::resetRunStatics();
    return rows;
}

std::string formatBalanceTable(const std::vector<BalanceRow>& rows) {
    std::string out = "| level | ride (s) | damage (%) |";
    for (const BotProfile& b : balanceBots()) {
        char h[64];
        std::snprintf(h, sizeof h, " %s %d ms / %g taps |", b.name, b.reactionMs, b.tapsPerSecond);
        out += h;
    }
    out += "\n|---|---|---|---|---|---|\n";
    for (const BalanceRow& r : rows) {
        char line[160];
        std::snprintf(line, sizeof line, "| %d | %.0f | %.0f | %.0f%% | %.0f%% | %.0f%% |\n",
                      r.level, r.rideSeconds, r.damage, 100 * r.completedShare[0],
                      100 * r.completedShare[1], 100 * r.completedShare[2]);
        out += line;
    }
    return out;
}

int runBalance(const CommandLine& cl) {
    auto rows = measureBalance(cl.rides, cl.host.seed);
    std::cout << formatBalanceTable(rows);
    return 0;
}

} // namespace bullride
