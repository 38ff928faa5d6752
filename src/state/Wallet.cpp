/*
 * Moves a balance through the saved store and publishes the values before and after only when the
 * stored result differs. Spending is a check against the balance followed by a negative add.
 */
#include "state/Wallet.h"

#include "engine/Engine.h"
#include "services/KeyValueStore.h"

namespace bullride::wallet {

int read(const Engine& engine, keys::IntKey balance) {
    return keys::read(engine.store(), balance);
}

int add(Engine& engine, keys::IntKey balance, std::int64_t delta) {
    const int before = read(engine, balance);
    const int after = keys::add(engine.store(), balance, delta);
    if (after != before)
        engine.events().publish(BalanceChanged{balance.name, before, after});
    return after;
}

bool spend(Engine& engine, keys::IntKey balance, int price) {
    if (read(engine, balance) < price)
        return false;
    // Widened before it is negated, because the lowest int has no positive counterpart in int.
    add(engine, balance, -static_cast<std::int64_t>(price));
    return true;
}

} // namespace bullride::wallet
