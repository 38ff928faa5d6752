/*
 * Keeps a text widget in step with one balance, read at the start and on each announced change,
 * and rewrites it only when the number differs.
 */
#include "shops/BalanceText.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "state/Wallet.h"
#include "widgets/UIText.h"

#include <string>

namespace bullride {

void BalanceText::start() {
    show(wallet::read(engine(), balance));
    changes_ = engine().events().subscribe<BalanceChanged>([this](const BalanceChanged& change) {
        if (change.balance == balance.name)
            show(change.after);
    });
}

void BalanceText::show(int value) {
    UIText* text = object().get<UIText>();
    // written_ lets a first value of 0 through, since shown_ starts at 0.
    if (!text || (written_ && value == shown_))
        return;
    text->text = std::to_string(value);
    shown_ = value;
    written_ = true;
}

} // namespace bullride
