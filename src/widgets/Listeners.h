#pragma once

namespace bullride {

// Calls every set listener in turn. A listener may add listeners, so a copy is called.
template <class Listeners, class... Args>
void callListeners(const Listeners& listeners, const Args&... args) {
    auto copy = listeners;
    for (auto& l : copy)
        if (l)
            l(args...);
}

} // namespace bullride
