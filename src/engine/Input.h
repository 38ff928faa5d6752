#pragma once

#include <set>

namespace bullride {

enum class Key { Space, S, Escape, G, Enter };

// Keys pressed down in the current frame; the front end fills it, the engine clears it.
class Input {
public:
    void pressKey(Key k) { pressed_.insert(k); }
    bool keyPressedThisFrame(Key k) const { return pressed_.count(k) > 0; }
    void endFrame() { pressed_.clear(); }

private:
    std::set<Key> pressed_;
};

} // namespace bullride
