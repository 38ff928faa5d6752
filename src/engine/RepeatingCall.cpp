#include "engine/RepeatingCall.h"

namespace bullride {

void RepeatingCall::update(float dt) {
    if (!action || interval <= 0.0f)
        return;
    elapsed_ += dt;
    // A long frame makes up the calls it covered, as a clock would.
    while (elapsed_ >= interval) {
        elapsed_ -= interval;
        action();
    }
}

} // namespace bullride
