#include "headless/ShopRunnerExtensions.h"

#include "headless/ScenarioRunner.h"
#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "scenes/ChosenLooks.h"
#include "scenes/ShopTable.h"
#include "shops/ShopKind.h"
#include "state/SavedKeys.h"

#include <string>
#include <vector>

namespace bullride {

namespace {
using Words = std::vector<std::string>;

// "Bull 1,0,1,0,0 Bull_Selected 2": each item's open flag as the shop loads it (item 0 needs
// no key), then the stored selection.
std::string unlocksOf(const KeyValueStore& store, const ShopKind& kind, const char* prefix) {
    std::string flags = "1";
    for (int i = 1; i < kShopItems; ++i)
        flags += "," + std::to_string(store.getInt(kind.unlockKey(i), keys::compositeMissing));
    return std::string(prefix) + " " + flags + " " + std::string(kind.selectionKey.name) + " " +
           std::to_string(keys::read(store, kind.selectionKey));
}
} // namespace

void extendRunnerForShops(ScenarioRunner& runner) {
    const KeyValueStore& store = runner.host().store();
    runner.addPrinter("balances", [&store](const Words& w, std::string& error) {
        if (!w.empty())
            error = "usage: print balances";
        return "balances Coins " + std::to_string(keys::read(store, keys::Coins)) +
               " TotlePoints " + std::to_string(keys::read(store, keys::TotlePoints));
    });
    runner.addPrinter("unlocks", [&store](const Words& w, std::string& error) {
        if (!w.empty())
            error = "usage: print unlocks";
        return "unlocks " + unlocksOf(store, kBullShop, "Bull") + " " +
               unlocksOf(store, kPlayerShop, "Player");
    });
    Engine& engine = runner.host().engine();
    runner.addPrinter("look", [&engine](const Words& w, std::string& error) -> std::string {
        const RideLooks* dressed = engine.findComponent<RideLooks>(true);
        if (!w.empty() || !dressed) {
            error = w.empty() ? "this scene has no ride" : "usage: print look";
            return {};
        }
        const ChosenLooks& l = dressed->looks;
        return "look bull " + std::to_string(l.bullItem) + " " + quoted(l.bull().name) + " rider " +
               std::to_string(l.riderItem) + " " + quoted(l.rider().name);
    });
}

} // namespace bullride
