#pragma once

#include "state/SavedKeys.h"

#include <string>
#include <string_view>

namespace bullride {

// Where a shop hands over after a selection: the bull shop to the rider selection panel, the
// rider shop to the environment selection panel. The bull selection panel is hidden either way.
enum class ShopHandover { playerSelection, envSelection };

// Everything the bull shop and the rider shop do differently; the rest is ShopManager.
struct ShopKind {
    // "Bull" + i + "_Unlock" or "Player" + i + "_Unlock": 1 once item i is bought.
    std::string (*unlockKey)(int item);
    // The selected item.
    keys::IntKey selectionKey;
    ShopHandover handover;
    // Written at start, followed by the stored selection; empty for none.
    std::string_view startLog;
    // Written by every unlock refresh, followed by the stored selection; empty for none.
    std::string_view refreshLog;
};

inline const ShopKind kBullShop{&keys::bullUnlock,
                                keys::Bull_Selected,
                                ShopHandover::playerSelection,
                                "PLAYER SELECTED IS",
                                {}};
inline const ShopKind kPlayerShop{
    &keys::playerUnlock, keys::Player_Selected, ShopHandover::envSelection, {}, "Slelec"};

} // namespace bullride
