#pragma once

#include "platform/Component.h"
#include "state/SavedKeys.h"

namespace bullride {

class UIText;

// Shows a stored balance ("Coins", "TotlePoints") in its object's text, kept up to date at the
// end of every frame while it is shown: whatever spends or pays it, the number is right.
class BalanceText : public Component {
    BULLRIDE_COMPONENT(BalanceText)
public:
    keys::IntKey balance = keys::Coins;

    void start() override { follow(); }
    void lateUpdate(float /*dt*/) override { follow(); }

private:
    void follow();
    bool written_ = false;
    int shown_ = 0;
};

} // namespace bullride
