/*
 * Adds read-only print forms for the shops and for what they sell. The balances and unlocks forms
 * read the saved store, so they answer in any scene; shop reads the live manager of one shop, and
 * look reads the RideLooks component of the current scene. Saved and live state are separate
 * sources, so a script can compare what a shop holds in memory with what has been stored.
 */
#include "headless/ShopRunnerExtensions.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "headless/ScenarioRunner.h"
#include "scenes/ChosenLooks.h"
#include "scenes/ShopTable.h"
#include "services/KeyValueStore.h"
#include "shops/BullShopManager.h"
#include "shops/PlayerShopManager.h"
#include "shops/ShopKind.h"
#include "state/SavedKeys.h"
#include "widgets/SceneRefs.h"
#include "widgets/UIText.h"

#include <string>
#include <vector>

namespace bullride {

namespace {
using Words = std::vector<std::string>;

// "Bull 1,0,1,0,0 Bull_Selected 2": each item's open flag as the shop loads it (item 0 needs
// no key), then the stored selection.
std::string unlocksOf(const KeyValueStore& store, const ShopKind& kind, const char* prefix) {
    // Item 0 is written as open without asking the store, so the loop starts at 1. Stored numbers
    // are printed as they are, not reduced to 0 or 1.
    std::string flags = "1";
    for (int i = 1; i < kShopItems; ++i)
        flags += "," + std::to_string(store.getInt(kind.unlockKey(i), keys::compositeMissing));
    return std::string(prefix) + " " + flags + " " + std::string(kind.selectionKey.name) + " " +
           std::to_string(keys::read(store, kind.selectionKey));
}

std::string shownOrHidden(const GameObject* o) {
    return showing(o) ? "shown" : "hidden";
}

// "shop bull item 2 locked buy shown select hidden message none": the item in view, whether
// the shop counts it open, its two buttons and the message box.
std::string shopLine(const char* which, const ShopManager& shop) {
    const int i = shop.index;
    // An index outside patUnlocks prints as locked instead of reading past the vector: with five
    // entries, index 5 fails the size test. A flag counts as open only when it is exactly 1.
    const bool open = i >= 0 && static_cast<std::size_t>(i) < shop.patUnlocks.size() &&
                      shop.patUnlocks[static_cast<std::size_t>(i)] == 1;
    const UIText* text = shop.popUpMessage ? shop.popUpMessage->getInChildren<UIText>() : nullptr;
    // A hidden box prints none even if it still holds an old text. A real message is quoted, so
    // one that reads none can be told apart.
    const std::string message =
        showing(shop.popUpMessage) && text ? quoted(text->text) : std::string("none");
    return std::string("shop ") + which + " item " + std::to_string(i) +
           (open ? " open" : " locked") + " buy " + shownOrHidden(elementAt(shop.unlockBtns, i)) +
           " select " + shownOrHidden(elementAt(shop.nextBtns, i)) + " message " + message;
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
    runner.addPrinter("shop", [](const Words& w, std::string& error) -> std::string {
        const bool bull = w.size() == 1 && w[0] == "bull";
        const bool rider = w.size() == 1 && w[0] == "rider";
        // The two managers are different classes, so one branch is cast to the base to give the
        // whole expression a common type.
        const ShopManager* shop = bull ? static_cast<const ShopManager*>(BullShopManager::instance)
                                  : rider ? PlayerShopManager::instance
                                          : nullptr;
        // The words are judged first, which is why the next branch may use w[0]. A manager that
        // exists but has not started is reported like a missing one.
        if (!bull && !rider)
            error = "usage: print shop bull|rider";
        else if (!shop || !shop->started())
            error = std::string("no ") + w[0] + " shop running in this scene";
        // The shop pointer is followed only when no error was set, which is what rules out null
        // here.
        return error.empty() ? shopLine(w[0].c_str(), *shop) : std::string();
    });
    Engine& engine = runner.host().engine();
    runner.addPrinter("look", [&engine](const Words& w, std::string& error) -> std::string {
        const RideLooks* dressed = engine.findComponent<RideLooks>(true);
        if (!w.empty() || !dressed) {
            // Extra words get the usage text whether or not the scene has a ride.
            error = w.empty() ? "this scene has no ride" : "usage: print look";
            return {};
        }
        const ChosenLooks& l = dressed->looks;
        return "look bull " + std::to_string(l.bullItem) + " " + quoted(l.bull().name) + " rider " +
               std::to_string(l.riderItem) + " " + quoted(l.rider().name);
    });
}

} // namespace bullride
