/*
 * Adds up what the balances gain during one scene and writes the sums to the completion card.
 * Balance events feed paid(), which rewrites the lines, and the completion event decides whether
 * the explaining line appears. That decision rests on a flag start() takes from the save before
 * the ride ends.
 */
#include "ride/RidePayLines.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "ride/RideEvents.h"
#include "services/KeyValueStore.h"
#include "state/SavedKeys.h"
#include "state/SceneLayout.h"
#include "state/Wallet.h"
#include "widgets/SceneRefs.h"
#include "widgets/UIText.h"

#include <algorithm>

namespace bullride {

std::string RidePayLines::gainText(int gain) {
    return "+" + std::to_string(gain);
}

void RidePayLines::awake() {
    balances_ = engine().events().subscribe<BalanceChanged>([this](const BalanceChanged& c) {
        // Spending is ignored, so a purchase does not lower a line.
        if (c.after > c.before)
            paid(c.balance, c.after - c.before);
    });
    completion_ =
        engine().events().subscribe<RideCompleted>([this](const RideCompleted&) { completed(); });
}

void RidePayLines::start() {
    // Judged before the ride: the completion marks its own level at once.
    const KeyValueStore& store = engine().store();
    for (int b = kFirstLevelScene; b <= kLastLevelScene; ++b)
        if (store.getInt(keys::isCompleted(b), keys::compositeMissing) != 0)
            completedBefore_ = true;
    setShown(firstCompletionLine, false);
    // A gain of 0 changes no sum but makes the lines read "+0" from the start.
    paid({}, 0);
}

void RidePayLines::paid(std::string_view balance, int gain) {
    const auto add = [gain](int& sum) {
        // Summed as long long and capped at 1 << 30, so the int cannot overflow.
        sum = static_cast<int>(std::min<long long>(static_cast<long long>(sum) + gain, 1 << 30));
    };
    if (balance == keys::Cash.name)
        add(cashGained_);
    else if (balance == keys::Coins.name)
        add(coinsGained_);
    else if (balance == keys::TotlePoints.name)
        add(pointsGained_);
    if (cash)
        cash->text = gainText(cashGained_);
    if (coins)
        coins->text = gainText(coinsGained_);
    if (points)
        points->text = gainText(pointsGained_);
}

void RidePayLines::completed() {
    // The store cannot be asked here, because Level_Completed marks the level before it publishes
    // the event.
    if (!completedBefore_)
        setShown(firstCompletionLine, true);
}

} // namespace bullride
