/*
 * Reads the two saved shop selections from the key-value store, replaces numbers outside the
 * shop's range with 0, and uses the results as indices into the shop tables.
 */
#include "scenes/ChosenLooks.h"

#include "base/Log.h"
#include "engine/Engine.h"
#include "services/KeyValueStore.h"
#include "state/SavedKeys.h"

#include <string>

namespace bullride {

namespace {
bool namesAnItem(int item) {
    return item >= 0 && item < kShopItems;
}

int chosenItem(const Engine& e, keys::IntKey key) {
    const int item = keys::read(e.store(), key);
    if (namesAnItem(item))
        return item;
    e.log().warning("Stored " + std::string(key.name) + " " + std::to_string(item) +
                    " names no shop item; the ride shows item 0");
    return 0;
}

int storedItem(const KeyValueStore& store, keys::IntKey key) {
    const int item = keys::read(store, key);
    return namesAnItem(item) ? item : 0;
}
} // namespace

// The index is not checked here: chosenLooks() and storedLooks() have already brought it into 0 to
// kShopItems - 1, and a ChosenLooks filled by other code must keep to that range.
const BullShopItem& ChosenLooks::bull() const {
    return bullShopItems()[static_cast<std::size_t>(bullItem)];
}

const RiderShopItem& ChosenLooks::rider() const {
    return riderShopItems()[static_cast<std::size_t>(riderItem)];
}

ChosenLooks chosenLooks(const Engine& e) {
    return {chosenItem(e, keys::Bull_Selected), chosenItem(e, keys::Player_Selected)};
}

ChosenLooks storedLooks(const KeyValueStore& store) {
    return {storedItem(store, keys::Bull_Selected), storedItem(store, keys::Player_Selected)};
}

} // namespace bullride
