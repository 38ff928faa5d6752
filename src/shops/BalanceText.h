#pragma once

#include "base/Event.h"
#include "engine/Component.h"
#include "state/SavedKeys.h"
#include "state/Wallet.h"

namespace bullride {

class UIText;

// Shows a balance ("Coins", "TotlePoints") in its object's text, from its start and at every
// change the wallet announces: whatever spends or pays it, the number is right in that frame.
class BalanceText : public Component {
    BULLRIDE_COMPONENT(BalanceText)
public:
    keys::IntKey balance = keys::Coins;

    void start() override;
    // Also a value written round the wallet (a test script's store): seen by the frame's end.
    void lateUpdate(float /*dt*/) override { show(wallet::read(engine(), balance)); }

private:
    void show(int value);
    Subscription changes_;
    bool written_ = false;
    int shown_ = 0;
};

} // namespace bullride
