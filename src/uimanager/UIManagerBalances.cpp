/*
 * Refreshes the cash, score and energy texts from published change events, using the new value
 * each event carries instead of reading the store again.
 */
#include "uimanager/UIManager.h"

#include "energy/EnergyStock.h"
#include "engine/Engine.h"
#include "state/SavedKeys.h"
#include "state/Wallet.h"

namespace bullride {

void UIManager::followBalances() {
    balancesShown_ =
        engine().events().subscribe<BalanceChanged>([this](const BalanceChanged& change) {
            // Changes of Coins and TotlePoints arrive here too and match neither branch, so they
            // write no text.
            if (change.balance == keys::Cash.name) {
                UIManagerOutcome::showCash(change.after);
                // A level target's count stays on text 0 until the next cash update.
                UIManagerSettings::showCash(change.after, true);
            } else if (change.balance == keys::Score.name) {
                showScore(change.after);
            }
        });
    energyShown_ = engine().events().subscribe<EnergyChanged>(
        [this](const EnergyChanged& change) { showEnergy(change.after); });
}

} // namespace bullride
