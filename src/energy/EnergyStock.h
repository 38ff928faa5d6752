#pragma once

#include "dates/Calendar.h"

#include <limits>
#include <string_view>

namespace bullride {

class Engine;

// The stock moved: its count before and after. Published on the engine's events for every
// change of "EnergyBars", whatever made it (a charge, a refill, a video, a repair), so every
// display shows the new count in the frame of the change.
struct EnergyChanged {
    int before = 0;
    int after = 0;
    // Why it moved: a save's first start fills the stock, which pays nothing (no count-up
    // for it); anything else is a change a player sees happen.
    enum class Why { Change, FirstFill } why = Why::Change;
};

// What the scene's energy component allows.
struct EnergyLimits {
    // A full stock: what the start step gives, and what a count that is not a number reads as.
    int full = 9;
    // The largest count a read gives; a stored count above it reads as it, with a warning.
    int most = std::numeric_limits<int>::max();
};

// The energy stock: the one reader and writer of "EnergyBars" and "LastEnergyFillTime".
// Every charge, reward, refill and repair goes through here and is announced as EnergyChanged.
//
// A charged start also writes "ChargedRide" (the build index + 1 of the ride paid for), which
// the level's first frame clears. A start in any other scene finds it still set when the game
// stopped between the charge and that first frame, and pays the bar back.
class EnergyStock {
public:
    EnergyStock(Engine& engine, EnergyLimits limits) : engine_(engine), limits_(limits) {}

    const EnergyLimits& limits() const { return limits_; }

    // The count, with `whenMissing` while nothing is stored. A stored count is repaired where
    // it cannot stand: below 0 reads as 0, not a number as a full stock, above the most as the
    // most; each is stored back with a warning.
    int count(int whenMissing);
    // The count as stored, without repairs, for printers and for scenes without a stock.
    static int peek(const Engine& engine, int whenMissing);

    // Stores the count as it is (a start step's full stock, a catch-up).
    void set(int count);
    // Takes one bar from the count read with a full stock for a missing one, for the ride of
    // scene `buildIndex`; the pay-back mark goes in the same frame.
    void charge(int buildIndex);
    // Adds n bars while the count is below `bound`; the sum never passes it. True when paid.
    bool reward(int n, int bound);
    // A refill at a moment: the count becomes `count` and the next bar is timed from `fill`.
    void refill(int count, LocalTime fill);
    // A save's first start: a full stock of `count`, timed from `fill`, announced as the first
    // fill rather than a payment.
    void firstFill(int count, LocalTime fill);

    // True on a first run: no fill time was ever stored.
    bool firstRun() const;
    // The fill time the stock is timed from (see loadFillTime).
    LocalTime fillTime();
    void setFillTime(LocalTime t);

    // The scene `buildIndex` has started: its ride began if it is the one charged for, else a
    // charge whose ride never began is paid back.
    void sceneStarted(int buildIndex);

private:
    int repaired(int count, std::string_view why, int stored);
    void store(int count, EnergyChanged::Why why);

    Engine& engine_;
    EnergyLimits limits_;
};

} // namespace bullride
