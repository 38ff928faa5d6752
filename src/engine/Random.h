#pragma once

#include <cstdint>
#include <random>

namespace bullride {

// The game's one source of chance; seeded so that every run and test can be replayed.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}

    void reseed(std::uint64_t seed) { engine_.seed(seed); }

    // A whole number from lo to hi, both ends included.
    int rangeInclusive(int lo, int hi);
    // A whole number from lo up to but not including hi; lo when the range is empty.
    int rangeExclusive(int lo, int hi);
    // A real number between lo and hi; either end may come out.
    float rangeReal(float lo, float hi);
    // True with probability one half.
    bool coinFlip() { return rangeInclusive(0, 1) == 1; }

private:
    std::uint64_t below(std::uint64_t bound); // uniform in [0, bound)
    std::mt19937_64 engine_;
};

} // namespace bullride
