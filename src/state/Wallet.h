#pragma once

#include "state/SavedKeys.h"

#include <cstdint>
#include <string_view>

namespace bullride {

class Engine;

// A balance moved: which one, and its value before and after. Published on the engine's
// events for every change of "Cash", "Score", "Coins" or "TotlePoints", so a display can
// show the new value in the frame of the change and a front end can count it up.
struct BalanceChanged {
    std::string_view balance; // the saved key's name
    int before = 0;
    int after = 0;
};

// The one writer of the player's balances. Each is an int key read with its default; a change
// is stored at once and announced when it moved the value.
namespace wallet {

// The balances the wallet owns.
inline constexpr keys::IntKey kBalances[] = {keys::Cash, keys::Score, keys::Coins,
                                             keys::TotlePoints};

int read(const Engine& engine, keys::IntKey balance);
// Adds delta (negative takes away), clamped to the int range; returns the new value.
int add(Engine& engine, keys::IntKey balance, std::int64_t delta);
// Takes price off when the balance covers it; false, and nothing taken, when it does not.
bool spend(Engine& engine, keys::IntKey balance, int price);

} // namespace wallet

} // namespace bullride
