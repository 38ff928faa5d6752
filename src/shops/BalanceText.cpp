/*
 * Compares the stored balance with the number last written and touches the text only when they
 * differ.
 */
#include "shops/BalanceText.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/UIText.h"

#include <string>

namespace bullride {

void BalanceText::follow() {
    UIText* text = object().get<UIText>();
    if (!text)
        return;
    const int value = keys::read(engine().store(), balance);
    // The flag matters for a first balance of 0, which equals the initial shown_ and would
    // otherwise never be written.
    if (written_ && value == shown_)
        return;
    text->text = std::to_string(value);
    shown_ = value;
    written_ = true;
}

} // namespace bullride
