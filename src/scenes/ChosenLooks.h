#pragma once

#include "engine/Component.h"
#include "scenes/ShopTable.h"

namespace bullride {

class Engine;
class KeyValueStore;

// The shop items a ride is dressed in: the bull shop's selected item gives the bull its coat
// and horns, the rider shop's the outfit of both riders. Looks only: the ride's rules never
// change with them.
struct ChosenLooks {
    int bullItem = 0;
    int riderItem = 0;
    const BullShopItem& bull() const;
    const RiderShopItem& rider() const;
    bool operator==(const ChosenLooks&) const = default;
};

// The items stored under "Bull_Selected" and "Player_Selected". A stored number that names no
// item is item 0, with a warning.
ChosenLooks chosenLooks(const Engine& e);
// The same without a word: for what looks again and again.
ChosenLooks storedLooks(const KeyValueStore& store);

// Kept on a ride scene: the items it was dressed in.
class RideLooks : public Component {
    BULLRIDE_COMPONENT(RideLooks)
public:
    ChosenLooks looks;
};

} // namespace bullride
