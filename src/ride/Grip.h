#pragma once

namespace bullride {

// The rider's grip: a level from 0 (gone) to 1 (full) that gripping drains, stamina taps
// refill and each landing takes a share of. The rules read and change it here; the grip bar
// only shows it.
class Grip {
public:
    float level() const { return level_; }
    // Clamped to 0..1; a level that is not a number is none left.
    void set(float level);
    void add(float delta) { set(level_ + delta); }

private:
    float level_ = 1.0f;
};

} // namespace bullride
